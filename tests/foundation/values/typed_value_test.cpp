/*
 * Exercises typed values through their whole life: copying, changing type, taking text, numbers
 * and objects from raw data, comparing, calculating and dumping. Most tests build a value with the
 * testbed's Make functions, act on it, and read it back as text or as a type word, which holds the
 * type and the flags together. Some also watch shared state in the test services, such as the
 * number of live numerics or a forced allocation failure. Tests that change such shared state put
 * it back themselves, since later tests run against the same services.
 */
#include "foundation/values/typed_value.h"

#include <gmock/gmock.h>

#include "foundation/text/ref_string.h"
#include "foundation/text/text_bytes.h"
#include "foundation/values/host_entry_points.h"
#include "foundation/values/value_dump.h"
#include "foundation/values/value_operations.h"
#include "platform/process.h"
#include "testbed/host/services.h"
#include "testbed/values/values.h"
#include "tests/support/printers.h"

namespace ov::testbed {
namespace {

using Type = ValueType;

// The text serves twice, as the input of MakeValue and as the expected dump, so an entry must be
// written exactly as DumpTypedValue prints it.
struct Sample {
    Type type;
    TextView text;
};

const Sample kSamples[] = {
    {Type::Boolean, u"1"},
    {Type::UInt8, u"255"},
    {Type::UInt16, u"65535"},
    {Type::UInt32, u"4294967295"},
    {Type::UInt64, u"18446744073709551615"},
    {Type::Int8, u"-128"},
    {Type::Int16, u"-32768"},
    {Type::Int32, u"-2147483648"},
    {Type::Int64, u"-9223372036854775808"},
    {Type::Currency, u"-604462909807314587.353087"},
    {Type::Float, u"0.1"},
    {Type::Double, u"0.30000000000000004"},
    {Type::Numeric, u"-1234567890123456789.0123456789012345678"},
    {Type::RefText, u"\U0001F600 \u03A9"},
    {Type::UnicodeString, u"\u03A9mega"},
    {Type::AnsiString, u"caf\u00E9"},
    {Type::AnsiBuffer, u"\u20AC5"},
    {Type::Char, u"\u00E9"},
    {Type::WideChar, u"\u03A9"},
    {Type::WideDate, u"20240229"},
    {Type::AnsiDate, u"20240229"},
    {Type::WideTime, u"235959999"},
    {Type::AnsiTime, u"235959999"},
    {Type::DateTime, u"20240229235959999"},
    {Type::Opaque8, u"-5"},
};

// Release only lowers the count and frees nothing, so the object can live on the stack or be
// static, and its count can still be read after the last holder is gone.
struct HostObject final : IHostObject {
    void AddRef() override { ++count; }
    void Release() override { --count; }

    int count = 0;
};

// Like HostObject it survives its last release; the count is the referenceCount of the base.
struct CountedObject final : ICountedObject {
    void Reserved0() override {}
    void Release() override { --referenceCount; }
};

TEST(TypedValue, CopiesAndMovesOfEveryTypeKeepContentAndFlags) {
    // The count is taken before the inner scope and compared after it, when the values are
    // destroyed: a numeric that a copy or a move leaked, or released twice, would make the two
    // differ.
    const int64_t numerics = TheServices().numerics.nLiveNumerics();
    {
        CTypedValue copy;  // Reused, so that it changes type each time.
        for (const auto& [type, text] : kSamples) {
            CTypedValue original = MakeValue(type, text);
            original.AddFlags(kValueFlags);
            copy = original;
            // Emptying the original right after the copy shows that the copy does not lean on the
            // original's content.
            original.SetNullKeepType();

            CTypedValue moved = std::move(copy);
            EXPECT_EQ(moved.nGetTypeWord(), static_cast<uint16_t>(type) | kValueFlags);
            // Null is kept as a flag and a null value dumps as <NULL>, so the flags are checked
            // first and cleared before the content is compared.
            moved.ClearFlags();
            EXPECT_EQ(DumpTypedValue(moved), text);
            // Moving the content back makes the next round's assignment replace a live value of
            // another type, which has to be released properly.
            copy = std::move(moved);
        }
    }
    EXPECT_EQ(TheServices().numerics.nLiveNumerics(), numerics);
}

TEST(TypedValue, SettingTheTypeGivesAFreshValueUnlessItIsAlreadyHeld) {
    CTypedValue value(7);
    value.SetType(Type::Int32);
    EXPECT_EQ(ToString(value), "7");
    // Integer is stored as Int32, yet it does not count as the type already held: the 7 gives way
    // to a fresh 0, whereas SetType(Int32) just before kept it.
    value.SetType(Type::Integer);
    EXPECT_EQ(value.eGetType(), Type::Int32);
    EXPECT_EQ(ToString(value), "0");
    value.SetType(Type::WideTime);
    EXPECT_EQ(ToString(value), "000000000");
    value.SetType(Type{200});
    EXPECT_EQ(value.nGetTypeWord(), 0);
}

TEST(TypedValue, ChangingTheTypeKeepsTheFlagsAndAFailureKeepsEverything) {
    CTypedValue value = MakeText(u"300");
    value.AddFlags(kValueHostFlag);
    // 300 is above 255, the highest UInt8, so the change is refused and the value must still be
    // the text it was.
    EXPECT_EQ(value.nChangeType(Type::UInt8), ResultCode::OutOfRange);
    EXPECT_EQ(value.GetWideText(), u"300");
    EXPECT_EQ(value.nChangeType(Type::Int64), ResultCode::Ok);

    int64_t number = 0;
    // The number is an Int64 by now, but the host flag set before the change of type is still
    // there and blocks the read. Null is reported ahead of it. Once the flags are cleared the 300
    // is back, so SetNull marks the value without erasing its number.
    EXPECT_EQ(value.nGetInt64(number), ResultCode::Incompatible);
    value.SetNull();
    EXPECT_EQ(value.nGetInt64(number), ResultCode::IsNull);
    value.ClearFlags();
    EXPECT_EQ(value.nGetInt64(number), ResultCode::Ok);
    EXPECT_EQ(number, 300);
}

TEST(TypedValue, SharedTextIsSharedUntilOneSideChanges) {
    const CRefString text(TextView(u"shared"));
    CTypedValue original;
    original.Prepare(Type::RefTextA).SetFromPointer(&text);
    CTypedValue copy = original;
    // A copy of a RefTextA value is an ordinary RefText. Its data pointer equals that of the
    // source string, which proves that no characters were copied.
    EXPECT_EQ(copy.eGetType(), Type::RefText);
    EXPECT_EQ(copy.pGetData(), text.pGetData());
    copy.SetText(u"other");
    EXPECT_EQ(original.GetWideText(), u"shared");
}

// A host variable is filled row after row. Whatever block its text held, alone or shared, and whatever the
// new text's length, the value ends with exactly the new text, terminated and without flags; a shared block
// keeps its text for its other holders, and a failure leaves no text rather than the old one.
TEST(TypedValue, ATextSetAgainIsTheNewTextWhateverBlockTheValueHeld) {
    const TextView longer = u"a text longer than any that the value held before";
    const struct {
        const char* name;
        TextView before;
        bool shared;
        ByteView data;
        bool outOfMemory;
        TextView after;
    } cases[] = {
        {"the same length", u"alpha", false, BytesOfText(u"omega"), false, u"omega"},
        {"shorter", u"alphabet", false, BytesOfText(u"ada"), false, u"ada"},
        {"longer", u"ada", false, BytesOfText(longer), false, longer},
        {"the same length, shared", u"alpha", true, BytesOfText(u"omega"), false, u"omega"},
        {"shorter, shared", u"alphabet", true, BytesOfText(u"ada"), false, u"ada"},
        {"longer, shared", u"ada", true, BytesOfText(longer), false, longer},
        {"into a value without a block", u"", false, BytesOfText(u"omega"), false, u"omega"},
        {"empty", u"alpha", false, BytesOfText(u""), false, u""},
        {"empty, shared", u"alpha", true, BytesOfText(u""), false, u""},
        {"no data at all", u"alpha", false, ByteView(), false, u""},
        {"an odd last byte", u"alpha", false, ByteView("\x3A\x04\x3B", 3), false, u"\u043A"},
        {"shorter, with no memory to spare", u"alphabet", false, BytesOfText(u"ada"), true, u"ada"},
        {"longer, with no memory", u"ada", false, BytesOfText(longer), true, u""},
        {"shared, with no memory", u"alpha", true, BytesOfText(u"omega"), true, u""},
    };
    for (const auto& [name, before, shared, data, outOfMemory, after] : cases) {
        SCOPED_TRACE(name);
        CTypedValue value = MakeText(before);
        value.AddFlags(kValueFlags);
        // The second holder is what makes the block shared; without it, an empty value is checked
        // against empty text further down.
        const CTypedValue other = shared ? value : CTypedValue();
        if (outOfMemory)
            TheServices().allocator.FailRequest(1);
        // The failure is armed for this call alone. "ada" fits into the block of "alphabet" and
        // asks for no memory, so it succeeds, but the failure would then still be waiting for some
        // later request if it were not switched off straight afterwards.
        value.SetData(Type::RefText, data);
        TheServices().allocator.FailRequest(0);

        EXPECT_EQ(value.nGetTypeWord(), static_cast<uint16_t>(Type::RefText));
        EXPECT_EQ(value.GetWideText(), after);
        // The size is in bytes: "omega" gives 10. The three bytes 3A 04 3B give 2, because they
        // hold one whole unit, U+043A, and the odd byte is dropped.
        EXPECT_EQ(value.nGetDataSizeNoTerminator(), static_cast<int32_t>(after.size() * sizeof(char16_t)));
        // This reads one unit past the view, which is valid only because a terminator must follow
        // the text, even when the text is empty.
        EXPECT_EQ(value.GetWideText().data()[after.size()], u'\0');
        // An empty text is held as a null pointer and not as a block with nothing but a terminator
        // in it.
        EXPECT_EQ(value.Get<const void*>() == nullptr, after.empty());
        EXPECT_EQ(other.GetWideText(), shared ? before : u"");
    }
}

// The text may be the value's own, or part of it.
TEST(TypedValue, ATextSetFromItsOwnCharactersIsRight) {
    CTypedValue value = MakeText(u"abcdef");
    // The source lies inside the block that is being replaced: "cdef" starts two units into
    // "abcdef". Releasing or terminating the block before the characters are moved would spoil
    // them.
    value.SetText(value.GetWideText().substr(2));
    EXPECT_EQ(value.GetWideText(), u"cdef");
    value.SetText(value.GetWideText().substr(0, 3));
    EXPECT_EQ(value.GetWideText(), u"cde");
    value.SetText(value.GetWideText());
    EXPECT_EQ(value.GetWideText(), u"cde");
}

TEST(TypedValue, ObjectsAreCountedOnceAndNeverMadeFromBytes) {
    HostObject host;
    CountedObject counted;
    {
        CTypedValue a;
        CTypedValue b;
        a.Prepare(Type::Link1).SetFromPointer(&host);
        b.Prepare(Type::CountedObjectA).SetFromPointer(&counted);
        a.SetNull();
        // The copy of a holds the object and reads as not null, although a had SetNull called on
        // it. Each object now has two holders, which makes four in all.
        CTypedValue copies[] = {a, b};
        EXPECT_FALSE(copies[0].bIsNull());
        EXPECT_EQ(host.count + counted.referenceCount, 4);
        // The bytes must not be taken for a pointer. The value gives up its object instead, so
        // only a still holds the host object.
        copies[0].SetData(Type::Link1, "junk");
        EXPECT_EQ(host.count, 1);
    }
    EXPECT_EQ(host.count + counted.referenceCount, 0);
}

TEST(TypedValue, AConversionToAnObjectCountsTheObjectThatTheHostGave) {
    // Static, because the lambda below has to be a plain function pointer and so cannot capture a
    // local object.
    static HostObject object;
    // The entry points are global, so they are saved here and restored before the check; otherwise
    // later conversions would run into the lambdas.
    const HostValueEntryPoints host = gstHostValues;
    gstHostValues.convert = [](const void*, Type, void* image, Type, Flag, int32_t) {
        *static_cast<IHostObject**>(image) = &object;
        return ResultCode::Ok;
    };
    gstHostValues.endConversion = [](void*, Type) {};
    CTypedValue value(1);
    value.nChangeType(Type::HostObjectA);
    gstHostValues = host;
    EXPECT_EQ(object.count, 1);
}

TEST(ValueObject, SettersStopAtTheEndOfAShortSource) {
    CTypedValue value;
    const std::vector<char> twoBytes = {'1', '2'};  // On the heap, where the sanitizer sees an overrun.
    value.SetData(Type::UInt64, {twoBytes.data(), 2});
    // The two bytes 0x31 and 0x32 become the low end of the number and the other six are zero.
    EXPECT_EQ(value.Get<uint64_t>(), 0x3231U);
    value.SetTimeTextA({twoBytes.data(), 2});
    char copied[] = "xxx";
    value.Object().nCopyDataNoTerminator(copied);
    // Two characters are copied and no terminator, so the last 'x' of the buffer stays.
    EXPECT_STREQ(copied, "12x");

    value.SetType(Type::WideTime);
    // Given a length, the setter fills the time up to nine digits with zeros; the terminated form
    // below leaves it at the four digits.
    value.Object().SetAnsiText("1230", 4);
    EXPECT_EQ(value.GetWideText(), u"123000000");
    value.Object().SetAnsiSz("1230");
    EXPECT_EQ(value.GetWideText(), u"1230");

    value.Prepare(Type::AnsiBuffer).SetAnsiSz("text");
    EXPECT_EQ(value.GetAnsiText(), "text");
    value.Prepare(Type::RefText).SetAnsiSz("abc");
    // The length includes the terminator here: four units for "abc", the last of them zero. The
    // AnsiBuffer above reads back without it.
    EXPECT_EQ(value.GetWideText(), TextView(u"abc", 4));
    value.Prepare(Type::UnicodeString).SetAnsiSzCp(1253, "\xD9");
    // Byte D9 is the capital omega in code page 1253.
    EXPECT_EQ(value.GetWideText(), u"\u03A9");
}

TEST(ValueObject, StepsReportOverflowAsTheHostDoes) {
    const struct {
        Sample start;
        bool up;
        const char* result;
        ResultCode code;
    } cases[] = {
        {{Type::Int8, u"127"}, true, "-128", ResultCode::Wrapped},
        {{Type::UInt16, u"0"}, false, "65535", ResultCode::Wrapped},
        {{Type::Int32, u"-1"}, true, "0", ResultCode::Ok},
        {{Type::Word32, u"2147483647"}, true, "2147483648", ResultCode::Wrapped},
        {{Type::Int64, u"9223372036854775807"}, true, "-9223372036854775808", ResultCode::Ok},
        {{Type::UInt64, u"9223372036854775807"}, true, "9223372036854775808", ResultCode::Wrapped},
        {{Type::Currency, u"604462909807314585.000001"}, true, "604462909807314586.000001", ResultCode::Ok},
        {{Type::Double, u"0.5"}, false, "-0.5", ResultCode::Ok},
        {{Type::RefText, u"1"}, true, "1", ResultCode::Incompatible},
    };
    // The code does not tell whether the result is exact. UInt64 going up from 9223372036854775807
    // gives the right number and Wrapped, while Int64 going up from the same number turns negative
    // and gives Ok. Currency moves by one whole unit and keeps its fraction, and a text is refused
    // and left as it was.
    for (const auto& [start, up, result, code] : cases) {
        CTypedValue value = MakeValue(start.type, start.text);
        EXPECT_EQ(up ? value.Object().nIncrement() : value.Object().nDecrement(), code) << result;
        EXPECT_EQ(ToString(value), result);
    }
}

TEST(TypedValue, TheEndsOfARangeAreRecognised) {
    for (const Type type : {Type::UInt8, Type::Int16, Type::Word32, Type::UInt64, Type::Int64, Type::Float,
                            Type::Double, Type::Numeric}) {
        CTypedValue value = MakeValue(type, u"1");
        EXPECT_EQ(value.eGetExtremeKind(), ExtremeKind::None);
        value.SetMinimum();
        EXPECT_EQ(value.eGetExtremeKind(), ExtremeKind::Lowest) << value;
        value.SetMaximum();
        // The host flag must not hide the extreme, whereas null does, as the next check shows.
        value.AddFlags(kValueHostFlag);
        EXPECT_EQ(value.eGetExtremeKind(), ExtremeKind::Highest) << value;
        value.SetNull();
        EXPECT_EQ(value.eGetExtremeKind(), ExtremeKind::None);
    }
    EXPECT_EQ(MakeDateTime(u"").eGetExtremeKind(), ExtremeKind::Lowest);
    EXPECT_EQ(MakeDateTime(u"99991231235959999").eGetExtremeKind(), ExtremeKind::Highest);
    // An ANSI string can be the highest value although it begins with a plain 'a'; wide text is
    // not, even as U+FFFF.
    EXPECT_EQ(MakeValue(Type::AnsiString, u"a\u00FF").eGetExtremeKind(), ExtremeKind::Highest);
    EXPECT_EQ(MakeText(u"\uFFFF").eGetExtremeKind(), ExtremeKind::None);
}

// Only a boolean or a 32-bit integer reads as one, and none while it is null.
TEST(TypedValue, OnlyABooleanOrA32BitIntegerReadsAsOne) {
    for (const Type type : {Type::Boolean, Type::UInt32, Type::Int32}) {
        int32_t number = 0;
        EXPECT_EQ(MakeValue(type, u"1").nGetInt32(number), ResultCode::Ok);
        EXPECT_EQ(number, 1);
    }
    CTypedValue null(7);
    // Still an Int32 holding 7, so it is null alone that stops the read. nGetInt32 answers
    // Incompatible here, where nGetInt64 answers IsNull.
    null.SetNull();
    for (const CTypedValue& value : {MakeValue(Type::Int16, u"1"), MakeValue(Type::Int64, u"1"), null}) {
        int32_t number = 0;
        EXPECT_EQ(value.nGetInt32(number), ResultCode::Incompatible) << value;
    }
}

TEST(TypedValue, ANumericIsStoredOnlyWhereItFits) {
    char bytes[3] = {'a', 'b', 'c'};
    // With two decimals 1000 becomes 100000, six digits where five are allowed. 400 becomes 40000,
    // which has five digits but exceeds the 32767 that two bytes can hold. Neither attempt may
    // touch the buffer.
    EXPECT_EQ(MakeNumeric(u"1000").nStoreNumeric(5, 2, bytes, 3), ResultCode::OutOfRange);
    EXPECT_EQ(MakeNumeric(u"400").nStoreNumeric(5, 2, bytes, 2), ResultCode::OutOfRange);
    EXPECT_EQ(ByteView(bytes, 3), "abc");
    // Rounded away from zero to -1.01, which is stored as -101 in two bytes.
    ASSERT_EQ(MakeNumeric(u"-1.005").nStoreNumeric(5, 2, bytes, 2), ResultCode::Ok);
    CTypedValue value;
    value.SetNumeric(5, 2, {bytes, 2});
    EXPECT_EQ(ToString(value), "-1.01");
}

// A numeric of 5 digits is laid out in 3 bytes: fewer are widened by the sign of the last, more are cut. A
// value that is a numeric already, as a host variable is on its next row, reads them just as a fresh one.
TEST(TypedValue, ANumericTakesItsLayoutFromBytesOfAnyLength) {
    const struct {
        std::vector<char> bytes;  // On the heap, where the sanitizer sees an overrun.
        const char* number;
    } cases[] = {
        {{'\x9B', '\xFF', '\xFF'}, "-1.01"},
        {{'\x9B', '\xFF'}, "-1.01"},
        {{'\x65'}, "1.01"},
        {{'\x9B', '\xFF', '\x7F', '\xFF'}, "83885.07"},
        {{}, "0"},
    };
    for (const auto& [bytes, number] : cases) {
        SCOPED_TRACE(number);
        CTypedValue fresh;
        fresh.SetNumeric(5, 2, {bytes.data(), bytes.size()});
        // This value starts with another number and with flags set, and both must be gone after
        // SetNumeric. In the case of four bytes the last is cut, leaving 7FFF9B, that is 8388507
        // or 83885.07; the digits are not held to five on reading.
        CTypedValue again = MakeNumeric(u"-999.99");
        again.AddFlags(kValueFlags);
        again.SetNumeric(5, 2, {bytes.data(), bytes.size()});
        for (const CTypedValue* value : {&fresh, &again}) {
            EXPECT_EQ(value->nGetTypeWord(), static_cast<uint16_t>(Type::Numeric));
            EXPECT_EQ(ToString(*value), number);
        }
    }
}

TEST(ValueOperations, ComparisonsAreExactAndRefuseNull) {
    const CTypedValue big = MakeNumeric(u"99999999999999999999999999999999999999");
    // The 7 is a marker: a refused comparison must leave it alone.
    int32_t order = 7;
    EXPECT_EQ(nCompareValues(big, MakeNull(Type::Int32), order), ResultCode::IsNull);
    EXPECT_EQ(order, 7);
    // The two differ only in the 38th digit, which a comparison by way of doubles would lose.
    nCompareValues(MakeNumeric(u"99999999999999999999999999999999999998"), big, order);
    EXPECT_LT(order, 0);

    EXPECT_TRUE(bValuesEqual(MakeCurrency(u"2"), MakeNumeric(u"2.00")));
    EXPECT_TRUE(bValuesEqual(MakeDate(u"20240101"), MakeDateTime(u"20240101")));
    EXPECT_FALSE(bValuesEqual(MakeInt64(INT64_MAX), MakeInt64(INT64_MAX - 1)));
    bool holds = false;
    // The flag goes from false to true here and back to false below, so both calls have to write
    // their result.
    nGreaterOrEqual(MakeText(u"b"), MakeAnsiText("ab"), holds);
    EXPECT_TRUE(holds);
    nDifferentValues(MakeDouble(1), MakeBoolean(true), holds);
    EXPECT_FALSE(holds);
}

TEST(ValueOperations, ArithmeticMayWidenAndWorkInPlace) {
    const int64_t numerics = TheServices().numerics.nLiveNumerics();
    CTypedValue value = MakeInt64(INT64_MIN);
    // The negation of INT64_MIN is one more than an Int64 can hold, so the result widens. Operand
    // and result are the same object, which means the operand has to be read before the result is
    // written.
    ASSERT_EQ(nNegateValue(value, value), ResultCode::Ok);
    ASSERT_EQ(nMultiplyValues(value, MakeCurrency(u"0.5"), value), ResultCode::Ok);
    ASSERT_EQ(nNegateValue(value, value), ResultCode::Ok);
    EXPECT_EQ(ToString(value), "-4611686018427387904");

    // A failed multiplication leaves the numeric in place; the null operand below makes the result
    // null and gives the numeric back while the value is still alive.
    EXPECT_EQ(nMultiplyValues(value, MakeText(u"x"), value), ResultCode::Incompatible);
    EXPECT_EQ(value.eGetType(), Type::Numeric);
    nMultiplyValues(MakeInt(2), MakeNull(Type::Int32), value);
    EXPECT_TRUE(value.bIsNull());
    EXPECT_EQ(TheServices().numerics.nLiveNumerics(), numerics);
}

TEST(ValueOperations, AHostOfAnotherVersionIsRefused) {
    void* const host = platform::pGetExecutable();
    // The second call runs only if the first refuses, so when the test passes both have been
    // tried.
    EXPECT_FALSE(bResolveConversionEntryPoints(host, 1, 1) || bResolveCalculationEntryPoints(host, 3, 3));
    EXPECT_TRUE(bResolveConversionEntryPoints(host, 3, 1) && bResolveCalculationEntryPoints(host, 3, 1));
}

TEST(ValueDump, ShowsTypeSizeAndTheFirstBytes) {
    EXPECT_EQ(DumpTypedValue(nullptr), u"<NULL>");
    EXPECT_EQ(DumpTypedValue(CTypedValue(), DumpDetail::Full), u"<Empty>");
    EXPECT_EQ(DumpTypedValue(MakeNull(Type::Int32), DumpDetail::Full), u"Type=8, Len=4, Value=<NULL>");
    EXPECT_EQ(DumpTypedValue(MakeInt(255), DumpDetail::Full),
              u"Type=8, Len=4, Value=255, Value(binary)=FF000000");
    const CWideString large = DumpTypedValue(MakeBinary(std::string(600, 'w')), DumpDetail::Full);
    // Each 'w' is 0x77, so 500 bytes show as 1000 sevens; with the 23 characters of the note that
    // makes 1023.
    EXPECT_EQ(large.Right(1023), Concat(u"(first 500 bytes only) ", TextView(std::u16string(1000, u'7'))));

    CTypedValue object;
    object.SetType(Type::ComObject);
    CRefString text;
    EXPECT_EQ(DumpValueToRefString(u"x=", DumpDetail::Brief, text, object), ResultCode::Incompatible);
    // A value that cannot be shown still leaves a usable line, with the prefix followed by
    // <ERROR>, next to the failure code.
    EXPECT_EQ(text.View(), u"x=<ERROR>");
    EXPECT_EQ(FormatGuidHex({0x03020100, 0x0504, 0x0706, {8, 9, 10, 11, 12, 13, 14, 0xFF}}),
              u"030201000504070608090A0B0C0D0EFF");
}

}  // namespace
}  // namespace ov::testbed
