/*
 * Does arithmetic and text conversion on 80-bit fixed-point numbers by widening the ten bytes into
 * a larger integer of millionths, working there and narrowing the result. Narrow drops the upper
 * bits silently, so addition compares the round trip, and the parser tests the size after each
 * digit. Doubles pass through decimal text in both directions.
 */
#include "foundation/values/currency.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "foundation/text/number_text.h"
#include "platform/wide_integer.h"

namespace ov {
namespace {

using Millionths = WideInteger<3>;

// One bit fewer than the 80 stored, as the top bit is the sign: a parsed magnitude stays below
// 2^79.
constexpr size_t kMagnitudeBits = 79;
constexpr int64_t kOne = 1'000'000;
constexpr char16_t kFullWidthPlus = 0xFF0B;
constexpr char16_t kFullWidthMinus = 0xFF0D;

Millionths Widen(const Currency& value) {
    return Millionths::FromSignedBytes(value.words.data(), sizeof value);
}

Millionths Widen(int64_t number) {
    return Millionths::FromSignedBytes(&number, sizeof number);
}

Currency Narrow(const Millionths& number) {
    Currency value;
    std::memcpy(value.words.data(), number.limbs.data(), sizeof value);
    return value;
}

}  // namespace

Currency Currency::FromUnits(int64_t units, int scale) {
    Millionths number = Widen(units);
    // Each pass moves the number by one decimal place: 12345 at scale 2 takes four passes and
    // becomes 123,450,000 millionths, which is 123.45.
    for (; scale < kScale; ++scale)
        number.bMultiplyAdd(10);
    return Narrow(number);
}

bool NegateCurrency(Currency& value) {
    Millionths number = Widen(value);
    number.Negate();
    value = Narrow(number);
    return number.bIsZero();
}

bool bAddToCurrency(Currency& value, int32_t amount) {
    Millionths sum = Widen(value);
    sum.Add(Widen(amount * kOne));
    // Widening extends the sign again, so a sum that does not fit comes back different: the
    // largest value plus 1 sets bit 79 and would read as negative.
    if (Widen(Narrow(sum)) != sum)
        return false;
    value = Narrow(sum);
    return true;
}

std::optional<Currency> ParseCurrency(TextView text) {
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    const bool negative = text.starts_with(u'-') || text.starts_with(kFullWidthMinus);
    if (negative || text.starts_with(u'+') || text.starts_with(kFullWidthPlus))
        text.remove_prefix(1);

    Millionths number;
    const auto bAppend = [&](uint32_t digit) {
        return number.bMultiplyAdd(10, digit) && number.bFitsBits(kMagnitudeBits);
    };
    const auto bAtDigit = [&] { return !text.empty() && text.front() >= u'0' && text.front() <= u'9'; };
    const auto nTakeDigit = [&] {
        const uint32_t digit = text.front() - u'0';
        text.remove_prefix(1);
        return digit;
    };

    while (bAtDigit()) {
        if (!bAppend(nTakeDigit()))
            return std::nullopt;
    }
    if (text.starts_with(u'.'))
        text.remove_prefix(1);
    // Runs six times even without decimals, because these digits also scale the number to
    // millionths: "1.5" becomes 1,500,000. A seventh decimal is dropped, not rounded.
    for (int decimals = 0; decimals < Currency::kScale; ++decimals) {
        if (!bAppend(bAtDigit() ? nTakeDigit() : 0))
            return std::nullopt;
    }
    if (negative)
        number.Negate();
    return Narrow(number);
}

std::optional<Currency> CurrencyFromDouble(double number) {
    constexpr size_t kLongest = Currency::kDigits + 2;  // With the sign and the point.
    char digits[kLongest];
    const auto [end, error] =
        std::to_chars(digits, std::end(digits), number, std::chars_format::fixed, Currency::kScale);
    // Infinity turns into text without an error, so it needs its own test. A number that fits the
    // buffer but not the value is refused by the parser.
    if (!std::isfinite(number) || error != std::errc{})
        return std::nullopt;
    char16_t text[kLongest + 1];
    *std::copy(digits, end, text) = 0;
    return ParseCurrency(text);
}

double dCurrencyToDouble(const Currency& value) {
    return dTextToDouble(FormatCurrency(value));
}

CWideString FormatCurrency(const Currency& value) {
    // The wider integer also holds the magnitude of the lowest value, 2^79, which 80 signed bits
    // cannot.
    Millionths magnitude = Widen(value);
    if (value.bIsNegative())
        magnitude.Negate();
    const std::string text = (value.bIsNegative() ? "-" : "") + magnitude.ToText(Currency::kScale);
    return CWideString(std::u16string(text.begin(), text.end()));
}

void WriteCurrencySortKey(uint8_t* key, const Currency& value) {
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof value>>(value);
    std::reverse_copy(bytes.begin(), bytes.end(), key);
    // With the most significant byte first and the sign bit flipped, negative numbers sort below
    // the others: the key of -0.000001 begins with 7F, that of 0 with 80.
    key[0] ^= 0x80;
}

}  // namespace ov
