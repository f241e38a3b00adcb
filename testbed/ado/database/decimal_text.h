// Decimal numbers of any length, as engines write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation.h"

namespace ov::testbed::provider {

class CDecimalText {
public:
    // Takes a sign, a point and an exponent. None for what is no number.
    static std::optional<CDecimalText> Parse(std::string_view text);
    static CDecimalText FromDecimal(const com::DECIMAL& decimal);

    // Rounds half away from zero, or adds zeros.
    void Rescale(int32_t scale);
    // Without leading zeros.
    size_t nGetDigitCount() const { return m_digits.size(); }

    std::string ToText() const;
    // None when a digit other than a trailing zero would be lost.
    std::optional<com::DECIMAL> ToDecimal() const;

private:
    void AddOne();

    bool m_negative = false;
    // Empty for zero.
    std::string m_digits;
    int32_t m_scale = 0;
};

}  // namespace ov::testbed::provider
