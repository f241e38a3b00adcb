#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/wide_integer.h"

namespace ov::testbed {

// An exact number, magnitude / 10^scale. It is wide enough for the product of two numbers of 38 digits.
struct Decimal {
    enum class Rounding { HalfAwayFromZero, TowardZero };

    WideInteger<8> magnitude;
    int scale = 0;
    bool negative = false;

    // From a two's-complement integer, least significant byte first.
    static Decimal FromBytes(const void* bytes, size_t size, int scale);
    // Blanks, a sign, digits with a point, and an exponent. Nothing for any other text, or a huge number.
    static std::optional<Decimal> Parse(std::string_view text);

    bool bIsNegative() const { return negative && !magnitude.bIsZero(); }
    // Counts the zeros between the point and the first digit too.
    int nDigits() const;
    bool bFitsDigits(int digits) const;
    // The shortest exact text.
    std::string ToText() const;

    // False, with the number spoilt, when it grows too long.
    bool bRescale(int wanted, Rounding rounding = Rounding::HalfAwayFromZero);
    // Writes the magnitude with its sign in two's complement. False when that takes more bytes.
    bool bToBytes(void* bytes, size_t size) const;

    // For numbers of at most 38 digits.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend int nCompare(Decimal a, Decimal b);
};

}  // namespace ov::testbed
