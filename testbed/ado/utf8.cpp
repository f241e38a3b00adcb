/*
 * Converts between UTF-16 and UTF-8 by sizing a buffer for the worst case and cutting it to the
 * length written, and compares names with ASCII case folding that leaves other bytes alone.
 */
#include "testbed/ado/utf8.h"

#include <algorithm>

#include "platform/code_page.h"

namespace ov::testbed {
namespace {

constexpr uint32_t kUtf8CodePage = 65001;
// Enough for surrogates too: a pair is two units but takes only 4 bytes.
constexpr size_t kMostBytesPerUnit = 3;

char Upper(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace

std::string ToUtf8(TextView text) {
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    bytes.resize(platform::nWideToMultiByte(kUtf8CodePage, text, bytes));
    return bytes;
}

std::u16string FromUtf8(std::string_view text) {
    // UTF-8 never has fewer bytes than UTF-16 has units: 4 bytes make 2 units.
    std::u16string wide(text.size(), u'\0');
    wide.resize(platform::nMultiByteToWide(kUtf8CodePage, text, wide));
    return wide;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    return upper;
}

bool bEqualAscii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace ov::testbed
