/*
 * Sends typed values out to variants and back, and checks what arrives, which variant type carries
 * it and which error stops it. Imported turns an import into one string, either the value's text
 * or "error" with its code, so that both outcomes are compared alike. Digits and Moment build
 * dates and times that need not be valid, for the exports that must fail. An export either
 * replaces the variant or, on failure, leaves it untouched, and several tests reuse one variant to
 * show this.
 */
#include "foundation/values/variant_conversion.h"

#include <gmock/gmock.h>

#include "testbed/host/services.h"
#include "testbed/values/values.h"

namespace ov::testbed {
namespace {

using com::Variant;
using com::VarType;
using Type = ValueType;

std::string Imported(const com::VARIANT& variant) {
    CTypedValue value;
    const ResultCode result = nVariantToTypedValue(variant, value);
    return bFailed(result) ? "error " + std::to_string(static_cast<int>(result)) : ToString(value);
}

TEST(VariantConversion, ValuesComeBackToTheLastDigitAndMillisecond) {
    const struct {
        Type type;
        TextView text;
        VarType travelsAs;
        int32_t size;
        int32_t precision = 0;
    } cases[] = {
        {Type::Boolean, u"1", VarType::Bool, 0},
        {Type::UInt8, u"255", VarType::UI1, 1},
        {Type::Int8, u"-128", VarType::I1, 1},
        {Type::UInt16, u"65535", VarType::UI2, 2},
        {Type::Int16, u"-32768", VarType::I2, 2},
        {Type::UInt32, u"4294967295", VarType::UI4, 4},
        {Type::Int32, u"-2147483648", VarType::I4, 4},
        {Type::UInt64, u"18446744073709551615", VarType::Decimal, 16, 20},
        {Type::Int64, u"4294967294", VarType::UI4, 4},
        {Type::Int64, u"4294967295", VarType::Decimal, 16, 19},
        {Type::Int64, u"-2147483647", VarType::I4, 4},
        {Type::Int64, u"-2147483648", VarType::Decimal, 16, 19},
        {Type::Int64, u"-9223372036854775808", VarType::Decimal, 16, 19},
        {Type::Float, u"0.1", VarType::R4, 4},
        {Type::Double, u"1e-300", VarType::R8, 8},
        {Type::Currency, u"-1.5", VarType::Cy, 8, 19},
        {Type::Currency, u"922337203685477.5807", VarType::Cy, 8, 19},
        {Type::Currency, u"922337203685478", VarType::Decimal, 16, 18},
        {Type::Currency, u"1.000001", VarType::Decimal, 16, 24},
        {Type::Currency, u"-604462909807314587.353087", VarType::Decimal, 16, 24},
        {Type::Numeric, u"-7.9228162514264337593543950335", VarType::Decimal, 16, 29},
        {Type::Numeric, u"-1234567890123456789012345678.9012345678", VarType::Bstr, 40},
        {Type::RefText, u"\U0001F600", VarType::Bstr, 2},
        {Type::UnicodeString, u"", VarType::Bstr, 0},
        {Type::AnsiBuffer, u"5\u20AC", VarType::Bstr, 2},
        {Type::Char, u"\u00E9", VarType::Bstr, 1},
        {Type::AnsiDate, u"18000101", VarType::Date, 8},
        {Type::WideTime, u"235959999", VarType::Date, 8},
        {Type::DateTime, u"18991229120000700", VarType::Date, 8},
        {Type::Binary, u"\u0100\uFFFF", VarType::ByteArray, 4},
    };
    Variant variant;  // Reused, so that each export has something to release.
    // A value travels in the narrowest form that the export allows. Int64 4294967294 goes as UI4
    // but 4294967295 as Decimal, and -2147483647 as I4 but -2147483648 as Decimal, so the
    // outermost numbers of both ranges are not used. Currency goes as Cy up to
    // 922337203685477.5807 and with four decimals at most, otherwise as Decimal. A numeric too
    // long for a Decimal goes as text, with its size in characters: 40 for the longest one here.
    for (const auto& [type, text, travelsAs, size, precision] : cases) {
        const CTypedValue value = MakeValue(type, text);
        SCOPED_TRACE(value);
        VariantShape shape;
        ASSERT_EQ(nTypedValueToVariant(value, variant, &shape), ResultCode::Ok);
        EXPECT_EQ(variant.vt, travelsAs);
        EXPECT_EQ(std::pair(shape.size, shape.precision), std::pair(size, precision));

        CTypedValue back;
        ASSERT_EQ(nVariantToTypedValue(variant, back), ResultCode::Ok);
        // The variant may have carried another type, as when an Int64 went as UI4, so the value
        // returns to its own type before the texts are compared.
        ASSERT_EQ(back.nChangeType(type), ResultCode::Ok);
        EXPECT_EQ(ToString(back), ToString(value));
    }
}

TEST(VariantConversion, ACurrencyIsRoundedOnlyWhenAsked) {
    const std::pair<TextView, const char*> cases[] = {
        {u"1.00006", "1.0001"}, {u"1.00005", "1"}, {u"-1.00015", "-1.0002"}};
    for (const auto& [exact, rounded] : cases) {
        Variant variant;
        nTypedValueToVariant(MakeCurrency(exact), variant, nullptr, CurrencyExport::Rounded);
        EXPECT_EQ(variant.vt, VarType::Cy);
        // Ties go to the even digit: 1.00005 falls to 1.0000 and -1.00015 goes to -1.0002, while
        // 1.00006 is past the middle and goes up.
        EXPECT_EQ(Imported(variant), rounded);
    }
}

TEST(VariantConversion, WhatHasNoContentIsExportedAsNull) {
    CTypedValue blankDate;
    blankDate.SetAnsiDate("        ");
    for (const CTypedValue& value :
         {CTypedValue(), MakeNull(Type::Int32), MakeBinary(""), MakeDate(u""), blankDate}) {
        // The old text shows that the variant is really overwritten with Null and not just left
        // alone.
        Variant variant = Variant::FromText(u"old");
        EXPECT_EQ(nTypedValueToVariant(value, variant), ResultCode::Ok);
        EXPECT_EQ(variant.vt, VarType::Null);
    }
}

// As the host may hold them, whatever they are.
CTypedValue Digits(Type type, std::string_view characters) {
    CTypedValue value;
    // The wide types hold two-byte characters, so the digits are widened one by one; SetData would
    // take them as raw bytes.
    if (type == Type::WideDate || type == Type::WideTime)
        value.SetWideData(type, std::u16string(characters.begin(), characters.end()));
    else
        value.SetData(type, characters);
    return value;
}

CTypedValue Moment(uint32_t year, uint32_t month, uint32_t day) {
    CTypedValue value;
    // The date word is packed from the three numbers as given, which lets a test ask for the year
    // 0; the time is 0.
    value.SetDateTime({CPackedDateTime::nMakeDateWord(year, month, day), 0});
    return value;
}

TEST(VariantConversion, AFailedExportLeavesTheVariant) {
    CTypedValue flagged(1);
    flagged.AddFlags(kValueHostFlag);
    const std::pair<CTypedValue, ResultCode> cases[] = {
        {flagged, ResultCode::UnsupportedType},
        {Digits(Type::WideDate, "20230230"), ResultCode::SystemCallFailed},
        {MakeDateTime(u""), ResultCode::SystemCallFailed},
        {Digits(Type::AnsiDate, "00991231"), ResultCode::SystemCallFailed},
        // The year 0 has neither months nor days, in digits or in a date-time.
        {Digits(Type::AnsiDate, "00000315"), ResultCode::SystemCallFailed},
        {Digits(Type::WideDate, "00000001"), ResultCode::SystemCallFailed},
        {Digits(Type::AnsiDate, "000001"), ResultCode::SystemCallFailed},
        {Moment(0, 3, 15), ResultCode::SystemCallFailed},
        {Moment(0, 1, 1), ResultCode::SystemCallFailed},
        // Digits alone, which blanks may follow.
        {Digits(Type::AnsiDate, "2024ab01"), ResultCode::BadFormat},
        {Digits(Type::WideDate, " 2024022"), ResultCode::BadFormat},
        {Digits(Type::AnsiTime, "12x000"), ResultCode::BadFormat},
        {Digits(Type::WideTime, "12 00"), ResultCode::BadFormat},
        {Digits(Type::AnsiTime, "-1"), ResultCode::BadFormat},
    };
    Variant variant = Variant::FromInt32(7);
    // Characters that are not digits give BadFormat, while well-formed digits that name no usable
    // day, such as 30 February 2023, give SystemCallFailed. The variant is shared by all the
    // cases, so the 7 read at the end proves that none of them changed it.
    for (const auto& [value, result] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(nTypedValueToVariant(value, variant), result);
    }
    EXPECT_EQ(Imported(variant), "7");
}

// The empty date is the day of a bare time, which the system chooses.
TEST(VariantConversion, TheYear0AloneIsTheEmptyDate) {
    const auto exported = [](const CTypedValue& value) {
        Variant variant;
        EXPECT_EQ(nTypedValueToVariant(value, variant), ResultCode::Ok) << value;
        // -1e9 stands for a variant that is no date, so that such a result cannot equal the day of
        // a bare time.
        return variant.vt == VarType::Date ? variant.date : -1e9;
    };
    // The day is read from an exported midnight and not written down as a number, since the test
    // does not fix it.
    const double bareDay = exported(Digits(Type::AnsiTime, "000000000"));
    for (const char* digits : {"00000000", "0000", "0000    "})
        EXPECT_EQ(exported(Digits(Type::AnsiDate, digits)), bareDay);
    EXPECT_EQ(exported(Digits(Type::WideDate, "00000000")), bareDay);
    // Missing parts take their lowest value: "12" with blanks is 12:00:00.000, and a year alone is
    // its first of January.
    EXPECT_EQ(exported(Digits(Type::WideTime, "12      ")), exported(Digits(Type::AnsiTime, "120000000")));
    EXPECT_EQ(exported(Digits(Type::AnsiDate, "2024    ")), exported(Digits(Type::WideDate, "20240101")));
}

TEST(VariantConversion, ImportsCutFillingAndReportWhatTheyCannotTake) {
    // The text is cut at U+FF00, but not when that is its first character, as the next line shows.
    EXPECT_EQ(Imported(Variant::FromText(u"A\uFF00B")), "A");
    EXPECT_EQ(Imported(Variant::FromText(u"\uFF00B")), "\uFF00B");
    // A null text pointer imports as an empty value, whereas a Null variant imports as null.
    EXPECT_EQ(Imported(Variant::Make(VarType::Bstr, uintptr_t{0})), "<Empty>");
    EXPECT_EQ(Imported(Variant::Null()), "<NULL>");
    EXPECT_EQ(Imported(Variant::FromInt64(1)), "error 109");
    EXPECT_EQ(Imported(Variant::FromDate(1e9)), "error 105");
    EXPECT_EQ(Imported(Variant::Make(VarType::ByteArray, uintptr_t{0})), "error 105");
    // Out of memory comes back as 105, the same code as for the impossible date and the missing
    // array above, so the code alone does not tell them apart.
    TheServices().allocator.FailRequest(1);
    EXPECT_EQ(Imported(Variant::FromBytes("abc")), "error 105");
}

}  // namespace
}  // namespace ov::testbed
