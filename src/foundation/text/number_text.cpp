/*
 * Formats integers with to_chars and reads numbers with from_chars, neither of which looks at the
 * C locale. For reading, PlainNumber first reduces the UTF-16 text to an ASCII prefix that
 * from_chars understands, and from_chars then takes as much of it as forms a number. A number out
 * of range becomes the nearest limit for integers, and zero or infinity for doubles.
 */
#include "foundation/text/number_text.h"

#include <charconv>
#include <limits>

#include "foundation/text/text_helpers.h"

namespace ov {
namespace {

template <class Integer>
CWideString DigitsOf(Integer value) {
    // The longest results, such as -9223372036854775808, have 20 characters.
    char digits[24];
    return CWideString(std::u16string(digits, std::to_chars(digits, std::end(digits), value).ptr));
}

// The ASCII start of a number text, as from_chars wants it: no white space and no plus sign.
std::string PlainNumber(TextView text) {
    text = TrimLeadingWhiteSpace(text);
    std::string plain = text.starts_with(u'-') ? "-" : "";
    if (text.starts_with(u'-') || text.starts_with(u'+'))
        text.remove_prefix(1);
    // This keeps out "inf" and "nan", which from_chars would accept, and a second sign as in
    // "+-5".
    if (text.empty() || !(bIsDigit(text.front()) || text.front() == u'.'))
        return {};
    // " +1.5D3 kg" gives "1.5e3": the blank before "kg" ends the prefix, and the D becomes an e.
    for (const char16_t c : text.substr(0, text.find_first_not_of(u"0123456789.+-eEdD")))
        plain += bIsAsciiLetter(c) ? 'e' : static_cast<char>(c);
    return plain;
}

// Whether a number that no double holds is too large for one, not too small.
bool bIsHuge(const std::string& plain) {
    // "1e400" is huge and "1e-400" is not. Without an exponent, a nonzero digit before the point
    // decides.
    const size_t exponent = plain.find('e');
    if (exponent != kNotFound && exponent + 1 < plain.size())
        return plain[exponent + 1] != '-';
    return plain.find_first_of("123456789") < plain.find('.');
}

}  // namespace

CWideString Int64ToText(int64_t value) {
    return DigitsOf(value);
}

CWideString UInt64ToText(uint64_t value) {
    return DigitsOf(value);
}

int64_t nTextToInt64(TextView text) {
    const std::string plain = PlainNumber(text);
    int64_t value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec ==
        std::errc::result_out_of_range)
        return plain.starts_with('-') ? INT64_MIN : INT64_MAX;
    return value;
}

double dTextToDouble(TextView text) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::string plain = PlainNumber(text);
    double value = 0;
    // from_chars leaves the value alone when it fails, so no number and a number too small both
    // give 0.
    const std::errc error = std::from_chars(plain.data(), plain.data() + plain.size(), value).ec;
    if (error == std::errc::result_out_of_range && bIsHuge(plain))
        return plain.starts_with('-') ? -kInfinity : kInfinity;
    return value;
}

}  // namespace ov
