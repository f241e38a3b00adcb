#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace ov::platform {
namespace {

constexpr uint32_t kSystemDefault = 0;
constexpr uint32_t kSymbol = 42;
constexpr uint32_t kUtf8 = 65001;
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kSymbolPlane = 0xF000;  // where the symbol page's printable bytes land

bool bIsC1Control(char16_t unit) {
    return unit >= 0x80 && unit <= 0x9F;
}

bool bIsSurrogatePair(TextView text) {
    return text.size() >= 2 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00;
}

// One direction of one code page.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : m_handle(iconv_open(to.c_str(), from.c_str())) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (bIsKnown())
            iconv_close(m_handle);
    }

    bool bIsKnown() const { return reinterpret_cast<intptr_t>(m_handle) != -1; }

    // Appends up to the first thing that cannot be converted, and answers the input units used.
    template <class In, class Out>
    size_t nAppend(std::basic_string_view<In> input, std::basic_string<Out>& output) {
        char* in = reinterpret_cast<char*>(const_cast<In*>(input.data()));
        size_t inLeft = input.size() * sizeof(In);
        const auto step = [&](char** source) {
            Out chunk[256];
            char* out = reinterpret_cast<char*>(chunk);
            size_t outLeft = sizeof chunk;
            const bool full =
                iconv(m_handle, source, &inLeft, &out, &outLeft) == size_t(-1) && errno == E2BIG;
            output.append(chunk, (sizeof chunk - outLeft) / sizeof(Out));
            return full;
        };
        while (step(&in)) {
        }
        step(nullptr);  // some code pages hold a letter back in case an accent follows
        return input.size() - inLeft / sizeof(In);
    }

private:
    iconv_t m_handle;
};

struct CodePage {
    explicit CodePage(const std::string& name) : toWide("UTF-16LE", name), fromWide(name, "UTF-16LE") {}

    Converter toWide;
    Converter fromWide;
};

// Null for a code page that the system does not have.
CodePage* pFindCodePage(uint32_t number) {
    thread_local std::map<uint32_t, CodePage> opened;
    auto found = opened.find(number);
    if (found == opened.end()) {
        const uint32_t named = number == kSystemDefault ? 1252 : number;
        found = opened.try_emplace(number, named == kUtf8 ? "UTF-8" : "CP" + std::to_string(named)).first;
    }
    return found->second.toWide.bIsKnown() ? &found->second : nullptr;
}

// The bytes 80 to 9F that a code page leaves undefined stand for the control characters of the same value.
bool bStandsForItself(CodePage& page, char16_t unit) {
    const char byte = static_cast<char>(unit);
    std::u16string wide;
    return bIsC1Control(unit) && page.toWide.nAppend(ByteView(&byte, 1), wide) == 0;
}

std::optional<std::u16string> Decode(uint32_t number, ByteView bytes, InvalidBytes invalid) {
    std::u16string text;
    if (number == kSymbol) {
        for (const unsigned char byte : bytes)
            text += static_cast<char16_t>(byte < ' ' ? byte : kSymbolPlane + byte);
        return text;
    }
    CodePage* page = pFindCodePage(number);
    if (!page)
        return std::nullopt;
    for (;; bytes.remove_prefix(1)) {
        bytes.remove_prefix(page->toWide.nAppend(bytes, text));
        if (bytes.empty())
            return text;
        const char16_t unit = static_cast<unsigned char>(bytes.front());
        const bool defined = number != kUtf8 && bIsC1Control(unit);
        if (!defined && invalid == InvalidBytes::Refuse)
            return std::nullopt;
        text += defined ? unit : kReplacement;
    }
}

struct Encoded {
    std::string bytes;
    bool lossy = false;
};

std::optional<Encoded> Encode(uint32_t number, TextView text) {
    Encoded result;
    if (number == kSymbol) {
        for (const char16_t unit : text) {
            if (unit >= ' ' && (unit < kSymbolPlane + ' ' || unit > kSymbolPlane + 0xFF))
                return std::nullopt;
            result.bytes += static_cast<char>(unit);
        }
        return result;
    }
    CodePage* page = pFindCodePage(number);
    if (!page)
        return std::nullopt;
    for (;; text.remove_prefix(1)) {
        text.remove_prefix(page->fromWide.nAppend(text, result.bytes));
        if (text.empty())
            return result;
        if (number == kUtf8) {
            result.bytes += "\xEF\xBF\xBD";  // a lone surrogate
        } else if (bStandsForItself(*page, text.front())) {
            result.bytes += static_cast<char>(text.front());
        } else {
            result.lossy = true;
            result.bytes += bIsSurrogatePair(text) ? "??" : "?";
            text.remove_prefix(bIsSurrogatePair(text) ? 1 : 0);
        }
    }
}

template <class From, class To>
size_t nDeliver(const From& units, std::span<To> out) {
    std::copy_n(units.begin(), std::min(units.size(), out.size()), out.begin());
    return out.empty() || units.size() <= out.size() ? units.size() : 0;
}

// Most text is ASCII, which the common code pages leave as it is.
template <class View>
bool bNeedsNoConversion(uint32_t codePage, View units) {
    const bool keepsAscii = codePage == kUtf8 || (codePage >= 1250 && codePage <= 1258);
    return keepsAscii &&
           std::all_of(units.begin(), units.end(), [](auto unit) { return (unit & ~0x7F) == 0; });
}

}  // namespace

size_t nMultiByteToWide(uint32_t codePage, ByteView bytes, std::span<char16_t> out, InvalidBytes invalid) {
    if (bNeedsNoConversion(codePage, bytes))
        return nDeliver(bytes, out);
    const auto text = Decode(codePage, bytes, invalid);
    return text ? nDeliver(*text, out) : 0;
}

size_t nWideToMultiByte(uint32_t codePage, TextView text, std::span<char> out) {
    if (bNeedsNoConversion(codePage, text))
        return nDeliver(text, out);
    const auto encoded = Encode(codePage, text);
    return encoded ? nDeliver(encoded->bytes, out) : 0;
}

bool bCodePageHasAll(uint32_t codePage, TextView text) {
    const auto encoded = Encode(codePage, text);
    return encoded && !encoded->lossy;
}

}  // namespace ov::platform
