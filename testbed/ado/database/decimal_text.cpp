/*
 * Keeps a decimal number as a string of digits, a sign and a scale, the count of digits after the
 * point, so that no binary rounding occurs. The digits have no leading zeros, and zero is the
 * empty string; the methods both rely on this and preserve it. Parse and FromDecimal build a
 * number, Rescale changes its scale with rounding, and ToText and ToDecimal write it out.
 */
#include "testbed/ado/database/decimal_text.h"

#include <charconv>

namespace ov::testbed::provider {
namespace {

// Bounds the zeros that Parse may have to append for an exponent.
constexpr int32_t kMaxExponent = 400;
constexpr int kWordBits = 32;

}  // namespace

std::optional<CDecimalText> CDecimalText::Parse(std::string_view text) {
    CDecimalText number;
    number.m_negative = text.starts_with('-');
    size_t at = number.m_negative || text.starts_with('+') ? 1 : 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.' && !sawPoint) {
            sawPoint = true;
            continue;
        }
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        sawDigit = true;
        // Zeros after the point raise the scale even when they are not stored: "0.05" becomes the
        // digit 5 with scale 2.
        number.m_scale += sawPoint;
        if (text[at] != '0' || !number.m_digits.empty())
            number.m_digits += text[at];
    }
    if (at < text.size()) {
        // from_chars takes a minus sign but no plus, so a plus is skipped here.
        text.remove_prefix(text.substr(at + 1).starts_with('+') ? at + 2 : at + 1);
        int32_t exponent = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), exponent);
        if (error != std::errc() || end != text.end() || exponent > kMaxExponent || exponent < -kMaxExponent)
            return std::nullopt;
        number.m_scale -= exponent;
        // The scale must not stay negative. "1.5e3" has digits 15 and scale 1 - 3 = -2, which
        // Rescale(0) turns into 1500.
        if (number.m_scale < 0)
            number.Rescale(0);
    }
    return sawDigit ? std::optional(std::move(number)) : std::nullopt;
}

CDecimalText CDecimalText::FromDecimal(const com::DECIMAL& decimal) {
    CDecimalText number;
    number.m_negative = decimal.sign != 0;
    number.m_scale = decimal.scale;
    uint32_t words[] = {decimal.high, static_cast<uint32_t>(decimal.low >> kWordBits),
                        static_cast<uint32_t>(decimal.low)};
    while ((words[0] | words[1] | words[2]) != 0) {
        uint64_t rest = 0;
        // Long division of the 96-bit number by 10, highest word first. The remainder is the next
        // digit from the right, so digits are inserted at the front.
        for (uint32_t& word : words) {
            rest = rest << kWordBits | word;
            word = static_cast<uint32_t>(rest / 10);
            rest %= 10;
        }
        number.m_digits.insert(number.m_digits.begin(), static_cast<char>('0' + rest));
    }
    return number;
}

void CDecimalText::Rescale(int32_t scale) {
    if (scale >= m_scale) {
        if (!m_digits.empty())
            m_digits.append(scale - m_scale, '0');
    } else if (const size_t dropped = m_scale - scale; dropped > m_digits.size()) {
        m_digits.clear();
    } else {
        // Half rounds away from zero, as the sign is kept apart: 1.25 to one place drops the 5 and
        // gives 1.3. If all digits go, as for 0.5 to none, AddOne makes a 1 from the empty string.
        const bool roundUp = m_digits[m_digits.size() - dropped] >= '5';
        m_digits.erase(m_digits.size() - dropped);
        if (roundUp)
            AddOne();
    }
    m_scale = scale;
}

void CDecimalText::AddOne() {
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
        if (++*digit <= '9')
            return;
        *digit = '0';
    }
    // Reached when all digits were nines: 999 has become 000 and now becomes 1000.
    m_digits.insert(m_digits.begin(), '1');
}

std::string CDecimalText::ToText() const {
    const size_t scale = m_scale;
    std::string text = m_digits;
    if (text.size() <= scale)
        text.insert(0, scale + 1 - text.size(), '0');
    if (scale != 0)
        text.insert(text.size() - scale, 1, '.');
    return m_negative && !m_digits.empty() ? '-' + text : text;
}

std::optional<com::DECIMAL> CDecimalText::ToDecimal() const {
    uint64_t low = 0;
    uint64_t upper = 0;
    bool fits = m_scale <= com::DECIMAL::kMaxScale;
    for (const char digit : m_digits) {
        low = low * 10 + (digit - '0');
        const uint64_t carry = low >> kWordBits;
        // Tested before the multiplication, which would wrap. Here low holds the lowest 32 bits
        // and upper the 64 above them.
        fits = fits && upper <= (UINT64_MAX - carry) / 10;
        upper = upper * 10 + carry;
        low &= UINT32_MAX;
    }
    if (fits) {
        return com::DECIMAL{.scale = static_cast<uint8_t>(m_scale),
                            .sign = m_negative && !m_digits.empty() ? com::DECIMAL::kNegative : uint8_t{0},
                            .high = static_cast<uint32_t>(upper >> kWordBits),
                            .low = upper << kWordBits | low};
    }
    // Only a zero at the end may be dropped, so the value stays exact. Each call drops one place
    // and tries again, until the number fits, a digit other than zero is last, or the scale is 0.
    if (m_scale == 0 || !(m_digits.empty() || m_digits.ends_with('0')))
        return std::nullopt;
    CDecimalText shorter = *this;
    shorter.Rescale(m_scale - 1);
    return shorter.ToDecimal();
}

}  // namespace ov::testbed::provider
