// These run against our own OLE Automation on Linux and against the system's on Windows.

#include "platform/automation.h"

#include <gmock/gmock.h>

namespace ov::com {
namespace {

// Counts references from 0 and does not delete itself, so it can live on the stack and be checked
// after its last owner is gone.
class Counted final : public IUnknown {
public:
    HResult OV_STDCALL QueryInterface(const Guid&, void**) override { return kNoInterface; }
    uint32_t OV_STDCALL AddRef() override { return ++count; }
    uint32_t OV_STDCALL Release() override { return --count; }

    uint32_t count = 0;
};

std::string TextOf(const DECIMAL& decimal) {
    Bstr text;
    EXPECT_EQ(VarBstrFromDec(&decimal, text.Out()), kOk);
    // Copies unit by unit into narrow characters, which suits the digits, sign and point of a
    // decimal.
    return {text.View().begin(), text.View().end()};
}

TEST(Automation, CopiesOfVariantsOwnTheirContent) {
    // The explicit length keeps the zero in the middle; without it the text would end after its
    // first character.
    constexpr std::u16string_view kText(u"a\0b", 3);
    Counted object;
    {
        const Variant originals[] = {Variant::FromText(kText), Variant::FromBytes({"\0\xFF", 2}),
                                     Variant::FromObject(&object, VarType::Unknown)};
        // The originals are const, so the vector has to copy them. Different pointers with equal
        // content then prove deep copies, while the object is shared and counts one reference for
        // each of its two variants.
        const std::vector<Variant> copies(std::begin(originals), std::end(originals));

        EXPECT_NE(copies[0].bstrVal, originals[0].bstrVal);
        EXPECT_TRUE(copies[0].GetText() == kText);
        EXPECT_EQ(copies[0].bstrVal[kText.size()], 0);
        EXPECT_NE(copies[1].parray->data, originals[1].parray->data);
        EXPECT_EQ(ArrayData(copies[1].parray).GetBytes(), std::string_view("\0\xFF", 2));
        EXPECT_EQ(object.count, 2U);
    }
    EXPECT_EQ(object.count, 0U);
}

TEST(Automation, AnArrayCanBeResizedOrFreedOnlyWhileUnlocked) {
    Variant bytes = Variant::FromBytes("abcd");
    const SAFEARRAYBOUND two{2, 0};
    {
        // Holds the array's lock until the inner block ends. Both refusals must leave the array
        // whole, since it is resized afterwards and still begins with "ab".
        const ArrayData lock(bytes.parray);
        EXPECT_EQ(SafeArrayRedim(bytes.parray, &two), kArrayIsLocked);
        EXPECT_EQ(bytes.Clear(), kArrayIsLocked);
    }
    EXPECT_EQ(SafeArrayRedim(bytes.parray, &two), kOk);
    EXPECT_EQ(ArrayData(bytes.parray).GetBytes(), "ab");
    EXPECT_FALSE(ArrayData(nullptr));
}

TEST(Automation, DecimalsKeepEveryDigitThroughText) {
    // The long cases are the limits of the type: 2 to the power of 96 less 1, and 28 places after
    // the point.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"0", "0"},
        {u" -12.5 ", "-12.5"},
        {u"1.5e3", "1500"},
        {u"79228162514264337593543950335", "79228162514264337593543950335"},
        {u"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
    };
    DECIMAL decimal;
    for (const auto& [text, expected] : cases) {
        ASSERT_EQ(VarDecFromStr(text, &decimal), kOk) << expected;
        EXPECT_EQ(TextOf(decimal), expected);
    }
    // 1250 at scale 2 is 12.50, and the text drops the closing zero.
    EXPECT_EQ(TextOf({.scale = 2, .low = 1250}), "12.5");
    EXPECT_EQ(VarDecFromStr(u"79228162514264337593543950336", &decimal), kOverflow);
    EXPECT_EQ(VarDecFromStr(u"twelve", &decimal), kTypeMismatch);
}

TEST(Automation, VariantsChangeTypeWithinRange) {
    Variant value = Variant::FromText(u"300");
    // 300 does not fit an unsigned byte. Source and target are the same variant, so the failure
    // must leave the text in place for the next conversion.
    EXPECT_EQ(VariantChangeType(&value, &value, VarType::UI1), kOverflow);
    ASSERT_EQ(VariantChangeType(&value, &value, VarType::I2), kOk);
    EXPECT_EQ(value.iVal, 300);
    ASSERT_EQ(VariantChangeType(&value, &value, VarType::Bool), kOk);
    EXPECT_EQ(value.boolVal, kVariantTrue);

    value = Variant::FromDouble(-2.5);
    Variant result;
    ASSERT_EQ(VariantChangeType(&result, &value, VarType::Bstr), kOk);
    EXPECT_TRUE(result.GetText() == u"-2.5");
    ASSERT_EQ(VariantChangeType(&result, &value, VarType::I4), kOk);
    // A half goes to the even neighbour, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(result.lVal, -2);

    value = Variant::Null();
    EXPECT_EQ(VariantChangeType(&result, &value, VarType::I4), kTypeMismatch);
}

TEST(Automation, DatesKeepWholeSecondsOnBothSidesOfDayZero) {
    // The fields are year, month, day of the week, day and hour. Day zero is 30 December 1899, and
    // before it the fraction still counts forward from midnight: -1.25 is day -1, the 29th, plus a
    // quarter of a day, so 6 o'clock.
    const std::pair<SYSTEMTIME, DATE> cases[] = {
        {{1899, 12, 6, 30}, 0},     {{1899, 12, 5, 29, 6}, -1.25},        {{2000, 2, 2, 29, 18}, 36'585.75},
        {{100, 1, 5, 1}, -657'434}, {{9999, 12, 5, 31, 12}, 2'958'465.5},
    };
    for (auto [time, expected] : cases) {
        SYSTEMTIME split;
        ASSERT_TRUE(VariantTimeToSystemTime(expected, &split));
        EXPECT_EQ(split, time);
        // Milliseconds are dropped on the way back, not rounded up into the next second.
        time.milliseconds = 999;
        DATE date = 1;
        ASSERT_TRUE(SystemTimeToVariantTime(&time, &date));
        EXPECT_EQ(date, expected);
    }
    SYSTEMTIME time;
    // In this direction a part of a second is rounded, so 0.7 becomes 1.
    ASSERT_TRUE(VariantTimeToSystemTime(2.5 + 0.7 / 86'400, &time));
    EXPECT_EQ(time.second, 1);
    // The first days outside the range, after the end of 9999 and before the year 100.
    EXPECT_FALSE(VariantTimeToSystemTime(2'958'466, &time));
    EXPECT_FALSE(VariantTimeToSystemTime(-657'435, &time));
}

}  // namespace
}  // namespace ov::com
