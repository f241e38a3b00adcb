#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/text/wide_string.h"
#include "ov/text_view.h"

namespace ov {

// The host's fixed-point number: millionths, as an 80-bit two's-complement integer.
struct Currency {
    static constexpr int kDigits = 24;
    static constexpr int kScale = 6;

    std::array<uint16_t, 5> words{};  // Least significant first.

    // 604462909807314587.353087
    static constexpr Currency Largest() { return {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}}; }
    // The number units / 10^scale, for a scale of 2 to 6: that always fits.
    static Currency FromUnits(int64_t units, int scale);

    bool bIsNegative() const { return (words.back() & 0x8000) != 0; }
    bool operator==(const Currency&) const = default;
};

static_assert(sizeof(Currency) == 10);

// True when the value is 0.
bool NegateCurrency(Currency& value);

// Adds a whole number. False, with the value unchanged, when the sum does not fit.
bool bAddToCurrency(Currency& value, int32_t amount);

// Reads a sign, digits and up to six decimals, and ignores what follows. Nothing on overflow.
std::optional<Currency> ParseCurrency(TextView text);

// Rounds to six decimals. Nothing when the number does not fit.
std::optional<Currency> CurrencyFromDouble(double number);
double dCurrencyToDouble(const Currency& value);

// The shortest exact text, such as "-0.25".
CWideString FormatCurrency(const Currency& value);

// Writes ten bytes that compare as the numbers do.
void WriteCurrencySortKey(uint8_t* key, const Currency& value);

}  // namespace ov
