/*
 * Tests value buffers by writing typed values, reading them back and, for buffers bound to an
 * item, looking at the raw bytes in between. BoundItem lays such an item between two guard bytes
 * and checks them when it is destroyed, while TypedBuffer makes a buffer that has a value's type
 * and no item. Later tests copy and compare buffers across these modes, and the last one moves
 * values to files and back.
 */
#include "framework/record/item_value_buffer.h"

#include <gmock/gmock.h>

#include "foundation/time/date_time.h"
#include "framework/description/item_description.h"
#include "framework/services/error_context.h"
#include "testbed/host/services.h"
#include "testbed/values/values.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

namespace ov::testbed {
namespace {

using namespace std::string_literals;

Ref<CItemValueBuffer> NewBuffer() {
    return MakeRef<CItemValueBuffer>(nullptr);
}

// The type is taken from the value before the value is set, so the buffer keeps it in that type,
// with no item to convert it for.
Ref<CItemValueBuffer> TypedBuffer(const CTypedValue& value) {
    Ref<CItemValueBuffer> buffer = NewBuffer();
    buffer->SetTypedMode(value.eGetType());
    buffer->bSetFromValue(value, nullptr);
    return buffer;
}

std::string ValueIn(const CItemValueBuffer& buffer) {
    return ToString(buffer.GetValueOrNull());
}

// A buffer bound as an item's is: to bytes at an odd address, with other items' bytes on both sides.
class BoundItem {
public:
    BoundItem(ItemType type, int32_t size, int32_t integerDigits = 0, int32_t scale = 0)
        : m_record(size + 2, '#') {
        const auto item = MakeRef<CItemDescription>();
        item->Fill(
            {.name = u"Item", .size = size, .type = type, .integerDigits = integerDigits, .scale = scale});
        m_buffer->BindCallerBuffer(&m_record[1], size);
        m_buffer->SetDescriptions(item.Get(), nullptr);
    }
    ~BoundItem() { EXPECT_TRUE(m_record.front() == '#' && m_record.back() == '#'); }

    CItemValueBuffer* operator->() const { return m_buffer.Get(); }
    CItemValueBuffer& operator*() const { return *m_buffer; }
    std::string Bytes() const { return m_record.substr(1, m_record.size() - 2); }
    // Changes the record behind the buffer's back. The bytes must not be longer than the item, or
    // they run into the guard.
    void Overwrite(ByteView bytes) { bytes.copy(&m_record[1], bytes.size()); }

private:
    std::string m_record;
    Ref<CItemValueBuffer> m_buffer = NewBuffer();
};

TEST(ItemValueBuffer, ValuesAreConvertedToTheItemAndCutToItsSize) {
    CTypedValue wideTrue;
    // The low byte of 256 is zero, so a Boolean that was merely cut to one byte would be stored as
    // false; the item must hold 1.
    wideTrue.SetBoolean(256);
    const struct {
        ItemType type;
        CTypedValue value;
        std::string bytes;
        std::string readBack;
    } cases[] = {
        {ItemType::Text, MakeAnsiText("ABCDEF"), "ABC\0"s, "ABC"},
        {ItemType::Text, MakeText(u"\u20ACBCDEF"), "\200BC\0"s, "\u20ACBC"},
        {ItemType::Text, MakeText(u"a"), "\0"s, ""},
        {ItemType::Text, MakeInt(-5), "-5\0\0"s, "-5"},
        {ItemType::FixedText, MakeText(u"ABCD"), "ABCD", "ABCD"},
        {ItemType::Char, MakeText(u"xy"), "x", "x"},
        {ItemType::WideText, MakeText(u"abcdef"), "a\0b\0\0\0"s, "ab"},
        {ItemType::WideText, MakeAnsiText("\x80"), "\xAC\x20\0\0\0\0"s, "\u20AC"},
        {ItemType::VarBinary, MakeBinary("0123456789"), "\3\000012"s, "303132"},
        {ItemType::VarBinary, MakeBinary("0"), "\1\0000\0\0"s, "30"},
        {ItemType::FixedBinary, MakeBinary("0"), "0\0"s, "3000"},
        {ItemType::Boolean, wideTrue, "\1", "1"},
        {ItemType::Int16, MakeText(u"-2"), "\xFE\xFF", "-2"},
        {ItemType::Opaque8, MakeText(u"1"), "\1\0\0\0\0\0\0\0"s, "1"},
        {ItemType::Date, MakeDateTime(u"20240229123045"), "20240229\0"s, "20240229"},
        {ItemType::Time, MakeDateTime(u"20240229123045678"), "123045\0"s, "123045"},
        {ItemType::DateTime, MakeTime(u"000000001"), "\0\0\0\0\1\0\0\0"s, "00000000000000001"},
        {ItemType::Decimal, MakeCurrency(u"-2.555"), "\0\xFF\xFF"s, "-2.56"},
        {ItemType::Linked1, MakeInt(0x41414141), "AAAA", "1094795585"},
        {ItemType::Linked2, MakeBinary("AA"), "AA", "4141"},
    };
    // Each item is as large as its expected bytes. Five bytes of VarBinary hold a two-byte length
    // and "012"; -2.555 becomes -2.56, kept as -256 in three bytes, low byte first: 00 FF FF. The
    // NULL goes first, so it has to turn the '#' filling into zeros.
    for (const auto& [type, value, bytes, readBack] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(type) << ": " << value);
        const BoundItem item(type, static_cast<int32_t>(bytes.size()), 3, 2);
        ASSERT_TRUE(item->bSetFromValue(MakeNull(), nullptr));
        EXPECT_EQ(item.Bytes(), std::string(bytes.size(), '\0'));
        EXPECT_EQ(ValueIn(*item), "<NULL>");
        ASSERT_TRUE(item->bSetFromValue(value, nullptr));
        EXPECT_EQ(item.Bytes(), bytes);
        EXPECT_EQ(ValueIn(*item), readBack);
    }
}

// Short texts are widened on the stack, long ones on the heap.
TEST(ItemValueBuffer, NarrowTextsOfAnyLengthReachAWideItemWhole) {
    for (const size_t length : {1, 256, 257, 900}) {
        const std::string text(length, 'x');
        const BoundItem item(ItemType::WideText, 2000);
        ASSERT_TRUE(item->bSetFromAnsiText(text, nullptr));
        EXPECT_EQ(ValueIn(*item), text) << length;
    }
}

// The length prefix FF FF claims 65535 bytes where two are left. The other two items still hold
// their '#' filling, with no terminator: the text ends with its storage, and the wide one gives
// one whole unit, 0x2323, leaving out the odd third byte.
TEST(ItemValueBuffer, ReadsStayInsideDamagedBytes) {
    BoundItem binary(ItemType::VarBinary, 4);
    binary.Overwrite("\xFF\xFFzz");
    EXPECT_EQ(binary->GetBytes(), "zz");
    EXPECT_EQ(ValueIn(*BoundItem(ItemType::Text, 3)), "###");
    EXPECT_EQ(ValueIn(*BoundItem(ItemType::WideText, 3)), "\u2323");
}

TEST(ItemValueBuffer, AValueThatCannotBeStoredIsReportedAndChangesNothing) {
    const BoundItem item(ItemType::Decimal, 2, 2, 1);
    item->bSetInt32(12, nullptr);
    // The item has room for two integer digits and one decimal. 99.95 rounds to 100.0, which needs
    // a third integer digit, so it is refused just as "twelve" is, and the 12 stays.
    for (const CTypedValue& value : {MakeText(u"twelve"), MakeNumeric(u"99.95")}) {
        const auto errors = MakeRef<CErrorContext>();
        EXPECT_FALSE(item->bSetFromValue(value, errors.Get()));
        EXPECT_TRUE(errors->bHolds(ErrorId::ValueConversionFailed));
        EXPECT_NE(TextView(errors->pszGetMessage()).find(DumpTypedValue(value).View()), kNotFound);
        EXPECT_EQ(ValueIn(*item), "12");
    }

    const auto text = TypedBuffer(MakeText(u""));
    TheServices().allocator.FailRequest(1);
    EXPECT_FALSE(text->bSetFromWideText(u"no room", nullptr));
}

// One byte is added for the terminator, so sizes 5, 7, 9, 10 and 16 select the five forms.
// Hundredths are cut, not rounded: 45.678 seconds give 4567. The second row finds the first one's
// text in place and must get the same form.
TEST(ItemValueBuffer, TheFormOfATimeInATextItemFollowsItsSizeOnEveryRow) {
    CDateTime moment;
    moment.ParseDate(u"20240229123045678");
    for (const std::string expected : {"1230", "123045", "12304567", "123045678", "20240229 123045"}) {
        const BoundItem item(ItemType::Text, static_cast<int32_t>(expected.size() + 1));
        for (int row = 0; row < 2; ++row) {
            item->bSetFromSystemTime(moment.ToSystemTime(), nullptr);
            EXPECT_EQ(ValueIn(*item), expected);
        }
    }
}

TEST(ItemValueBuffer, DateAndTimeItemsTakeTheirPartOfAnInstant) {
    const CPackedDateTime instant = MakeDateTime(u"20240229123045678").Get<CPackedDateTime>();
    for (const auto& [type, digits] : {std::pair(ItemType::Date, "20240229"), {ItemType::Time, "12304567"}}) {
        const BoundItem item(type, 9);
        EXPECT_TRUE(item->bSetFromSystemTime(instant.ToSystemTime(), nullptr));
        EXPECT_EQ(ValueIn(*item), digits);
    }
}

TEST(ItemValueBuffer, ATimeThatBecomesTextIsFittedToItsItem) {
    using Padding = CValueHolder::TimePadding;
    // Ten bytes hold the nine digits of a padded time and a terminator; without padding the four
    // digits stay as they were set.
    for (const auto& [padding, expected] : {std::pair(Padding::Pad, "123000000"), {Padding::None, "1230"}}) {
        const BoundItem item(ItemType::Time, 10);
        item->bSetFromAnsiText("1230", nullptr);
        ASSERT_TRUE(item->bChangeValueType(ValueType::RefText, padding, nullptr));
        EXPECT_EQ(ValueIn(*item), expected);
    }
    const BoundItem null(ItemType::Int32, 4);
    null->ClearToNull();
    EXPECT_TRUE(null->bChangeValueType(ValueType::Double, Padding::Pad, nullptr) && null->bIsNull());
}

TEST(ItemValueBuffer, ACopyHasTheValueAndNullStateWhateverTheMode) {
    const BoundItem bound(ItemType::Decimal, 3, 3, 2);
    const auto own = NewBuffer();
    own->bAllocOwnBuffer(ValueType::Numeric, 18, nullptr);
    const auto typed = TypedBuffer(MakeNumeric(u"0"));

    // One copy takes all three values in turn, so the 7 must also lift the NULL before it. Each
    // source ends with 7, so the hashes can be compared.
    for (CItemValueBuffer* source : {&*bound, own.Get(), typed.Get()}) {
        const auto copy = NewBuffer();
        for (const CTypedValue& value : {MakeNumeric(u"-1.25"), MakeNull(), MakeNumeric(u"7")}) {
            source->bSetFromValue(value, nullptr);
            ASSERT_TRUE(copy->bCopyFrom(source, nullptr));
            EXPECT_EQ(ValueIn(*copy), ToString(value));
            EXPECT_EQ(copy->pGetItemDescription(), source->pGetItemDescription());
            EXPECT_TRUE(copy->bEquals(*source));
            copy->bPrepareTransfer(nullptr);  // From here on it is filled in place.
        }
        EXPECT_EQ(source->nHash(), bound->nHash());
    }
}

TEST(ValueHolder, TakesAnothersValueOrWithoutOneBecomesANullOfItsOwnType) {
    CValueHolder holder;
    CValueHolder other;
    holder.SetValue(MakeText(u"before"));
    other.SetValue(MakeInt(42));
    holder.CopyHeldValue(&other);
    EXPECT_EQ(ToString(holder.GetValueOrNull()), "42");
    EXPECT_EQ(holder.eGetValueType(), ValueType::Int32);
    // Without a source the holder keeps the type it has at that moment, the Int32 it took from the
    // other and not the text it began with.
    holder.CopyHeldValue(nullptr);
    EXPECT_TRUE(holder.bIsNull());
    EXPECT_EQ(holder.eGetValueType(), ValueType::Int32);
    EXPECT_EQ(ToString(other.GetValueOrNull()), "42");
}

TEST(ItemValueBuffer, ContentsAreComparedAcrossModesAndTypes) {
    BoundItem text(ItemType::WideText, 10);
    text->bSetFromWideText(u"a", nullptr);
    // These four bytes bring no terminator; "ab" ends because writing "a" cleared what follows.
    // Anything the buffer remembered of the old length would be wrong now.
    text.Overwrite("a\0b\0"s);  // As when another row is copied over the record.
    EXPECT_TRUE(text->bEquals(*TypedBuffer(MakeText(u"ab"))));
    EXPECT_EQ(text->nHash(), TypedBuffer(MakeText(u"ab"))->nHash());
    EXPECT_LT(text->nCompare(*TypedBuffer(MakeText(u"abc"))), 0);
    EXPECT_GT(text->nCompare(*TypedBuffer(MakeAnsiText("aa"))), 0);

    const BoundItem number(ItemType::Int32, 4);
    number->ClearToNull();
    // NULL differs from a zero, but equals a buffer that is not there at all. Setting 0 lifts the
    // NULL, and then Int32 and Double compare by value.
    EXPECT_FALSE(number->bEquals(*TypedBuffer(MakeInt(0))));
    EXPECT_TRUE(bValueBuffersEqual(&*number, nullptr));
    number->bSetUInt8(0, nullptr);
    EXPECT_TRUE(number->bEquals(*TypedBuffer(MakeDouble(0))));
    EXPECT_TRUE(number->bIsNullOrZero() && !number->bIsNullOrEmpty());
    // The low byte of U+0100 is zero, so a check that looked at single bytes could take the text
    // for an empty one.
    EXPECT_FALSE(TypedBuffer(MakeText(u"0"))->bIsNullOrBlank() ||
                 TypedBuffer(MakeText(u"\u0100"))->bIsNullOrBlank());
    EXPECT_TRUE(TypedBuffer(MakeDate(u""))->bIsNullOrEmpty());
}

TEST(ValueFiles, AFileComesBackByteForByte) {
    const test::TempFolder folder;
    const auto errors = MakeRef<CErrorContext>();
    // The final zero byte must survive as content, and saving the empty content must shorten a
    // file that already holds something.
    for (const std::string& content : {std::string(40'000, '\xA5') + '\0', ""s}) {
        CTypedValue value;
        ASSERT_TRUE(
            LoadFileIntoValue(value, folder.Write(u"in", content), FileContent::Binary, errors.Get()));
        ASSERT_TRUE(SaveValueToFile(value, folder.Write(u"out", "old content"), errors.Get()));
        EXPECT_EQ(folder.Read(u"out"), content);
    }

    // A failure in either direction leaves the target alone: the value stays 1, and the file is
    // not emptied for a value that cannot be saved.
    CTypedValue kept(1);
    EXPECT_FALSE(LoadFileIntoValue(kept, folder.PathOf(u"missing"), FileContent::Text, errors.Get()));
    EXPECT_TRUE(errors->bHolds(ErrorId::CannotOpenFile));
    EXPECT_EQ(ToString(kept), "1");
    EXPECT_FALSE(SaveValueToFile(CTypedValue(), folder.Write(u"out", "old content"), nullptr));
    EXPECT_EQ(folder.Read(u"out"), "old content");
}

}  // namespace
}  // namespace ov::testbed
