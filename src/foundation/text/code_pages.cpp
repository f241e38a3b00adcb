#include "foundation/text/code_pages.h"

#include <algorithm>

#include "foundation/host/host_services.h"
#include "foundation/text/text_helpers.h"
#include "platform/code_page.h"
#include "platform/process.h"

namespace ov {
namespace {

struct CharsetEntry {
    int32_t charset;
    CodePage codePage;
};

constexpr CharsetEntry kCharsets[] = {
    {0, 1252},   {2, 42},     {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 1252}, {65001, kCodePageUtf8},
};

// Code page 1252 differs from the first 256 code points only from 80 to 9F.
constexpr unsigned char kFirstSpecial1252 = 0x80;
constexpr TextView kSpecial1252 =
    u"\u20AC\x0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x008D\u017D\x008F"
    u"\x0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x009D\u017E\u0178";

char16_t nWideOf1252(unsigned char byte) {
    const size_t special = byte - size_t{kFirstSpecial1252};
    return special < kSpecial1252.size() ? kSpecial1252[special] : byte;
}

template <class Unit>
bool bIsAscii(Unit unit) {
    return (unit & ~0x7F) == 0;
}

// The text is decoded whole, because the second byte of a double-byte character may look like ASCII.
// It is encoded run by run, so that a full buffer cuts it only within ASCII.
size_t nRecode(ByteView bytes, CodePage from, CodePage to, std::span<char> out) {
    const CWideString wide = WideFromNarrow(bytes, from);
    size_t count = 0;
    for (TextView rest = wide; !rest.empty() && count < out.size();) {
        const size_t run = std::find_if(rest.begin(), rest.end(), bIsAscii<char16_t>) - rest.begin();
        if (run == 0) {
            out[count++] = static_cast<char>(rest.front());
            rest.remove_prefix(1);
            continue;
        }
        const size_t written = nWideToNarrow(rest.substr(0, run), to, out.subspan(count));
        if (written == 0)
            return 0;
        count += written;
        rest.remove_prefix(run);
    }
    return count;
}

size_t nZeroFilledAfter(size_t count, std::span<char> out) {
    std::fill(out.begin() + static_cast<ptrdiff_t>(count), out.end(), '\0');
    return count;
}

bool bIsNt51OrLater() {
    const platform::SystemVersion version = platform::GetSystemVersion();
    return version.bIsNt && (version.nMajor > 5 || (version.nMajor == 5 && version.nMinor > 0));
}

bool bSurvivesRoundTrip(TextView text, CodePage codePage) {
    std::u16string back(text.size(), u'\0');
    return platform::nMultiByteToWide(codePage, NarrowFromWide(text, codePage), back,
                                      platform::InvalidBytes::Refuse) == text.size() &&
           back == text;
}

}  // namespace

CodePage nCharsetToCodePage(int32_t charset) {
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 0;
}

CWideString WideFromNarrow(ByteView bytes, CodePage codePage) {
    // No code page makes more characters than it has bytes.
    std::u16string text(bytes.size(), u'\0');
    text.resize(nNarrowToWide(bytes, codePage, text));
    return CWideString(std::move(text));
}

std::string NarrowFromWide(TextView text, CodePage codePage) {
    std::string bytes(nWideToNarrow(text, codePage, {}), '\0');
    bytes.resize(nWideToNarrow(text, codePage, bytes));
    return bytes;
}

CWideString HostTextToWide(ByteView bytes) {
    return WideFromNarrow(bytes, nGetHostCodePage());
}

size_t nNarrowToWide(ByteView bytes, CodePage codePage, std::span<char16_t> out) {
    if (codePage != kCodePage1252)
        return platform::nMultiByteToWide(codePage, bytes, out);
    const size_t written = nCp1252ToWide(bytes, out);
    return written == bytes.size() ? written : 0;
}

size_t nWideToNarrow(TextView text, CodePage codePage, std::span<char> out) {
    return platform::nWideToMultiByte(codePage, text, out);
}

size_t nCp1252ToWide(ByteView bytes, std::span<char16_t> out) {
    if (out.empty())
        return bytes.size();
    bytes = bytes.substr(0, out.size());
    std::transform(bytes.begin(), bytes.end(), out.begin(), nWideOf1252);
    return bytes.size();
}

size_t nCopyUtf16Units(TextView text, std::span<char16_t> out) {
    return out.empty() ? text.size() : text.copy(out.data(), out.size());
}

char nWideCharToByte(char16_t character, CodePage codePage) {
    char byte = 0;
    nWideToNarrow({&character, 1}, codePage, {&byte, 1});
    return byte;
}

size_t nUtf8ToCodePage(CodePage codePage, ByteView utf8, std::span<char> out) {
    return nZeroFilledAfter(codePage == kCodePageUtf8 ? nCopyTextTruncated(out, utf8)
                                                      : nRecode(utf8, kCodePageUtf8, codePage, out),
                            out);
}

size_t nCodePageToUtf8(CodePage codePage, ByteView bytes, std::span<char> out) {
    return nZeroFilledAfter(codePage == kCodePageUtf8 ? nCopyTextTruncated(out, UpToTerminator(bytes))
                                                      : nRecode(bytes, codePage, kCodePageUtf8, out),
                            out);
}

bool bTextFitsCodePage(TextView text, CodePage codePage) {
    static const bool systemCanTell = bIsNt51OrLater();
    if (text.empty())
        return true;
    return systemCanTell ? platform::bCodePageHasAll(codePage, text) : bSurvivesRoundTrip(text, codePage);
}

}  // namespace ov
