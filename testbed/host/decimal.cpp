#include "testbed/host/decimal.h"

#include <charconv>
#include <utility>

namespace ov::testbed {
namespace {

using Magnitude = WideInteger<8>;

constexpr size_t kMagnitudeBits = 255;
constexpr int kMostDigits = 76;

constexpr auto kPowersOfTen = [] {
    std::array<Magnitude, kMostDigits + 1> powers{Magnitude(1)};
    for (size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1];
        powers[i].bMultiplyAdd(10);
    }
    return powers;
}();

bool bTakeMinus(std::string_view& text) {
    const bool minus = text.starts_with('-');
    if (minus || text.starts_with('+'))
        text.remove_prefix(1);
    return minus;
}

std::optional<int> ParseExponent(std::string_view text) {
    const bool minus = bTakeMinus(text);
    uint16_t exponent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exponent);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return minus ? -exponent : exponent;
}

// Most numbers are small, and a native integer divides sooner.
std::string TextOfSmall(uint64_t units, int scale) {
    for (; scale > 0 && units % 10 == 0; --scale)
        units /= 10;
    std::string text = std::to_string(units);
    if (scale <= 0)
        return text;
    const auto decimals = static_cast<size_t>(scale);
    if (text.size() <= decimals)
        text.insert(0, decimals + 1 - text.size(), '0');
    text.insert(text.size() - decimals, 1, '.');
    return text;
}

}  // namespace

Decimal Decimal::FromBytes(const void* bytes, size_t size, int scale) {
    Decimal number{Magnitude::FromSignedBytes(bytes, size), scale};
    number.negative = number.magnitude.bIsNegative();
    if (number.negative)
        number.magnitude.Negate();
    return number;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    Decimal number{.negative = bTakeMinus(text)};

    const size_t mark = text.find_first_of("eE");
    bool hasDigits = false;
    bool afterPoint = false;
    for (const char character : text.substr(0, mark)) {
        if (character == '.' && !std::exchange(afterPoint, true))
            continue;
        if (character < '0' || character > '9' || number.magnitude >= kPowersOfTen[kMostDigits - 1])
            return std::nullopt;
        number.magnitude.bMultiplyAdd(10, static_cast<uint32_t>(character - '0'));
        number.scale += afterPoint ? 1 : 0;
        hasDigits = true;
    }
    const std::optional<int> exponent =
        mark == std::string_view::npos ? 0 : ParseExponent(text.substr(mark + 1));
    if (!hasDigits || !exponent)
        return std::nullopt;
    number.scale -= *exponent;
    return number.bRescale(std::clamp(number.scale, 0, kMostDigits)) ? std::optional(number) : std::nullopt;
}

int Decimal::nDigits() const {
    const auto digits =
        std::upper_bound(kPowersOfTen.begin(), kPowersOfTen.end(), magnitude) - kPowersOfTen.begin();
    return std::max({static_cast<int>(digits), scale, 1});
}

bool Decimal::bFitsDigits(int digits) const {
    return digits >= std::max(scale, 1) && (digits > kMostDigits || magnitude < kPowersOfTen[digits]);
}

std::string Decimal::ToText() const {
    std::string text =
        magnitude.bFitsBits(64) ? TextOfSmall(magnitude.nLow64(), scale) : magnitude.ToText(scale);
    if (bIsNegative())
        text.insert(0, 1, '-');
    return text;
}

bool Decimal::bRescale(int wanted, Rounding rounding) {
    for (; scale < wanted; ++scale) {
        if (!magnitude.bMultiplyAdd(10) || !magnitude.bFitsBits(kMagnitudeBits))
            return false;
    }
    uint32_t dropped = 0;
    for (; scale > wanted; --scale)
        dropped = magnitude.nDivide(10);
    if (dropped >= 5 && rounding == Rounding::HalfAwayFromZero)
        magnitude.bMultiplyAdd(1, 1);
    return true;
}

bool Decimal::bToBytes(void* bytes, size_t size) const {
    Magnitude integer = magnitude;
    if (negative)
        integer.Negate();
    std::memcpy(bytes, integer.limbs.data(), size);
    // Two's complement reaches one further below zero than above it.
    return magnitude.bFitsBits(8 * size - 1) || Magnitude::FromSignedBytes(bytes, size) == integer;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal product{.scale = a.scale + b.scale, .negative = a.negative != b.negative};
    for (size_t i = b.magnitude.limbs.size(); i-- > 0;) {
        product.magnitude.bMultiplyAdd(1U << 16);
        product.magnitude.bMultiplyAdd(1U << 16);
        Magnitude part = a.magnitude;
        part.bMultiplyAdd(b.magnitude.limbs[i]);
        product.magnitude.Add(part);
    }
    return product;
}

int nCompare(Decimal a, Decimal b) {
    const int sign = a.bIsNegative() ? -1 : 1;
    if (a.bIsNegative() != b.bIsNegative())
        return sign;
    const int scale = std::max(a.scale, b.scale);
    a.bRescale(scale);
    b.bRescale(scale);
    return a.magnitude == b.magnitude ? 0 : (a.magnitude < b.magnitude ? -sign : sign);
}

}  // namespace ov::testbed
