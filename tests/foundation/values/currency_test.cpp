/*
 * Checks reading, rounding and arithmetic of amounts with six decimals by formatting each result
 * as text. TextOf turns a missing result into "overflow", so failures fit into the same tables as
 * values.
 */
#include "foundation/values/currency.h"

#include <gmock/gmock.h>

#include <limits>

#include "tests/support/printers.h"

namespace ov {
namespace {

CWideString TextOf(const std::optional<Currency>& value) {
    return value ? FormatCurrency(*value) : u"overflow";
}

TEST(Currency, TextsAreReadAsFarAsTheyAreNumbers) {
    // The largest amount is 2^79 - 1 millionths, and one more overflows. Surplus decimals are cut
    // off, not rounded: 12.3456789 gives 12.345678. Reading ends at a second point or an e, and a
    // full-width minus counts as a sign.
    const std::pair<TextView, TextView> cases[] = {
        {u"604462909807314587.353087", u"604462909807314587.353087"},
        {u"-604462909807314587.353087", u"-604462909807314587.353087"},
        {u"604462909807314587.353088", u"overflow"},
        {u"12.3456789", u"12.345678"},
        {u"  -0.25", u"-0.25"},
        {u".000001", u"0.000001"},
        {u"100.", u"100"},
        {u"1e3", u"1"},
        {u"1.2.3", u"1.2"},
        {u"\uFF0D3", u"-3"},
        {u"abc", u"0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextOf(ParseCurrency(text)), expected);
}

TEST(Currency, DoublesAreRoundedToSixDecimals) {
    // Unlike texts, doubles are rounded, so the last digit goes up here.
    EXPECT_EQ(TextOf(CurrencyFromDouble(1.23456789)), u"1.234568");
    EXPECT_EQ(TextOf(CurrencyFromDouble(-6e17)), u"-600000000000000000");
    for (const double huge : {7e17, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(CurrencyFromDouble(huge));
    EXPECT_EQ(dCurrencyToDouble(Currency::FromUnits(-125, 2)), -1.25);
}

TEST(Currency, ArithmeticLosesNoDigit) {
    Currency value = Currency::Largest();
    // The refused addition must leave the value alone; the sum after the next two calls shows that
    // it did.
    EXPECT_FALSE(bAddToCurrency(value, 1));
    EXPECT_TRUE(bAddToCurrency(value, -1));
    EXPECT_FALSE(NegateCurrency(value));
    EXPECT_EQ(TextOf(value), u"-604462909807314586.353087");
    EXPECT_EQ(TextOf(Currency::FromUnits(INT64_MIN, 4)), u"-922337203685477.5808");

    Currency zero;
    // Negation returns true for zero, but false for the amount above, although its sign was
    // changed.
    EXPECT_TRUE(NegateCurrency(zero));
}

}  // namespace
}  // namespace ov
