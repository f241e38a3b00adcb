/*
 * Tests how a record image stores items: values are written, read back and compared, along with
 * the raw bytes, the presence bitmap and the effect on neighbouring items. Most tests go through
 * OneItem, which puts the item under test between two Int64 items and repeats a write in a second
 * image through an imported description, so a difference between the two descriptions fails the
 * test at once. Its destructor then checks the neighbours.
 */
#include "framework/record/record_image.h"

#include "foundation/errors/error.h"
#include "framework/description/item_description.h"
#include "framework/record/item_bytes.h"
#include "test_table.h"
#include "testbed/host/services.h"

namespace ov::test {
namespace {

using namespace std::string_literals;
using enum ItemType;

// One item between two others, whose bytes show when a write strays. The image takes the module's own
// descriptions by another way than the host's, so every read asks a copy of the module's too, and every
// write goes through it into a second image, which must come out the same.
struct OneItem {
    explicit OneItem(ItemDeclaration declaration) {
        declaration.name = "x";
        table = testbed::DeclareTable("t", {{.name = "before", .type = Int64, .defaultValue = -1},
                                            declaration,
                                            {.name = "after", .type = Int64, .defaultValue = -1}});
        item = ItemAt(*table, 1);
        own->Import(*item, 0);
        image = MakeRef<CRecordImage>(*table);
        ownImage = MakeRef<CRecordImage>(*table);
    }
    // The neighbours' default of -1 is eight bytes of FF, so a stray byte of another value shows.
    ~OneItem() {
        for (const int neighbour : {0, 2})
            EXPECT_EQ(image->ItemBytes(*ItemAt(*table, neighbour)), std::string(8, '\xFF'));
    }

    void Write(const Value& value, int element = 0) const {
        image->WriteValue(item.Get(), *value.Typed(), element);
        ownImage->WriteValue(own.Get(), *value.Typed(), element);
        EXPECT_EQ(ownImage->Bytes(), image->Bytes());
        EXPECT_EQ(ownImage->pGetRefusedValue() != nullptr, image->pGetRefusedValue() != nullptr);
    }
    // The text alone would not do: type and null state are compared too, since values of different
    // types can print alike.
    Value Read(int element = 0) const {
        const Value hosts = ReadThrough(*item, element);
        const Value owns = ReadThrough(*own, element);
        EXPECT_EQ(owns.Typed()->eGetType(), hosts.Typed()->eGetType());
        EXPECT_EQ(owns.Typed()->bIsNull(), hosts.Typed()->bIsNull());
        EXPECT_EQ(owns.Text(), hosts.Text());
        return hosts;
    }
    Value ReadThrough(const IItemDescription& description, int element) const {
        Value value;
        image->ReadValueOrNull(*value.Typed(), description, element);
        return value;
    }
    ByteView Bytes() const {
        EXPECT_EQ(image->ItemBytes(*own), image->ItemBytes(*item));
        return image->ItemBytes(*item);
    }

    Ref<ITableDescription> table;
    Ref<IItemDescription> item;
    Ref<CItemDescription> own = MakeRef<CItemDescription>();
    Ref<CRecordImage> image;
    Ref<CRecordImage> ownImage;
};

TEST(RecordImage, EveryItemTypeGivesBackItsValueAndItsNull) {
    const struct {
        ItemDeclaration item;
        Value value;
        std::string text;
    } cases[] = {
        {{"", Boolean}, true, "1"},
        {{"", Int8}, -128, "-128"},
        {{"", UInt8}, 255, "255"},
        {{"", Int16}, -32768, "-32768"},
        {{"", UInt16}, 65535, "65535"},
        {{"", Int32}, "-2147483648", "-2147483648"},
        {{"", UInt32}, int64_t{4294967295}, "4294967295"},
        {{"", AutoId32}, 7, "7"},
        {{"", Int64}, int64_t{INT64_MIN}, "-9223372036854775808"},
        {{"", UInt64}, uint64_t{UINT64_MAX}, "18446744073709551615"},
        {{"", AutoId64}, int64_t{1} << 40, "1099511627776"},
        {{"", Opaque8}, int64_t{-5}, "-5"},
        {{"", Float}, 1.5, "1.5"},
        {{"", Double}, -0.125, "-0.125"},
        {{"", AltDouble}, 3, "3"},
        {{"", Currency}, "123456789012345678.123456", "123456789012345678.123456"},
        {{"", Decimal, 28, {}, 10},
         "-1234567890123456789012345678.0123456789",
         "-1234567890123456789012345678.0123456789"},
        {{"", Char}, "é", "é"},
        {{"", Text, 4}, "ABCDEFGH", "ABCD"},
        {{"", FixedText, 4}, "ABCD", "ABCD"},
        {{"", WideText, 3}, "日本語です", "日本語"},
        {{"", FixedBinary, 4}, Value::Binary("\1\2"), "\1\2\0\0"s},
        {{"", VarBinary, 6}, Value::Binary("01\0003456789"s), "01\000345"s},
        {{"", Date}, Value::Date("20240229"), "20240229"},
        {{"", AltDate}, "18991229", "18991229"},
        {{"", Time, 0, {}, 3}, Value::DateTime("20240229235958007"), "235958007"},
        {{"", DateTime}, Value::DateTime("20240229235958007"), "20240229235958007"},
    };
    // Lengths count characters or data bytes, not a terminator or length prefix: Text of 4 holds
    // "ABCD", and VarBinary of 6 holds six bytes, the embedded zero among them. A shorter
    // FixedBinary is filled up with zeros.
    for (const auto& [declaration, value, text] : cases) {
        SCOPED_TRACE(static_cast<int>(declaration.type));
        const OneItem one(declaration);
        // Taken before the first write, so the comparison after the NULL covers the presence bit
        // as well as the bytes.
        const Ref<CRecordImage> untouched(one.image->pClone());
        one.Write(value);
        EXPECT_EQ(one.Read().Text(), text);
        EXPECT_EQ(one.Read().Typed()->eGetType(), nValueTypeFromItemType(declaration.type));

        // Record IDs are these bytes, so a NULL must leave no trace of the value.
        one.Write(nullptr);
        EXPECT_TRUE(one.Read().Typed()->bIsNull());
        EXPECT_EQ(one.Read().Typed()->eGetType(), nValueTypeFromItemType(declaration.type));
        EXPECT_TRUE(one.image->bEquals(untouched.Get()));
    }
}

// A wide text ends at its first zero unit, wherever that falls, and not at a unit with one zero byte or with
// its top bit set.
TEST(RecordImage, AWideTextOfEveryLengthComesBackWhole) {
    // Low byte first, "A" and the unit after it are 41 00 00 01: two zero bytes side by side that
    // belong to different units and do not end the text.
    const std::string units[] = {"A", "Ā", "䅁", "耀",
                                 "\xEF\xBF\xBF"};  // 0x0041, 0x0100, 0x4141, 0x8000, 0xFFFF
    for (size_t length = 0; length <= 9; ++length) {
        SCOPED_TRACE(length);
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += units[i % std::size(units)];
        const OneItem one({"", WideText, 9});
        one.Write(text);
        EXPECT_EQ(one.Read().Text(), text);
        EXPECT_EQ(ItemData(one.Bytes(), WideText).size(), length * sizeof(char16_t));
    }
}

// No reader can fail, and a text must never pass for an empty one: one that the host's heap refuses is read
// onto the module's own.
TEST(RecordImage, ATextThatTheHostsHeapRefusesIsReadAllTheSame) {
    for (const ItemType type : {WideText, Text}) {
        const OneItem one({"", type, 9});
        one.Write("refused");
        for (const IItemDescription* description :
             {one.item.Get(), static_cast<IItemDescription*>(one.own.Get())}) {
            auto& allocator = testbed::TheServices().allocator;
            // The next request is refused, whichever description is used. bHasRefused then proves
            // that the read did ask the host's heap, so the text cannot have come by an easier
            // way.
            allocator.FailRequest(1);
            const Value read = one.ReadThrough(*description, 0);
            EXPECT_TRUE(allocator.bHasRefused());
            allocator.FailRequest(0);
            EXPECT_EQ(read.Text(), "refused");
        }
    }
}

TEST(RecordImage, AMemoLeavesOnlyAMarker) {
    for (const ItemType type : {TextMemo, WideTextMemo, BinaryMemo}) {
        const OneItem one({"", type});
        // The first six bytes of an unwritten memo slot are FF. Writing clears all eight and marks
        // the item present, but puts none of the text into the image.
        EXPECT_EQ(one.Bytes().substr(0, 6), std::string(6, '\xFF'));
        one.Write("text");
        EXPECT_TRUE(one.image->bIsPresent(one.item.Get(), 0));
        EXPECT_EQ(one.Bytes(), std::string(8, '\0'));
    }
}

TEST(RecordImage, TheBitmapStartsAtTheHighestBitAndTakesPartInEquality) {
    std::vector<ItemDeclaration> items;
    // The s suffix makes this a string; the bare literal would add its terminator as a tenth item.
    for (const char name : "abcdefghi"s)
        items.push_back({{name}, Int8});
    const auto table = testbed::DeclareTable("t", items);
    const auto image = MakeRef<CRecordImage>(*table);
    const Ref<CRecordImage> empty(image->pClone());
    for (const int index : {1, 8})
        image->WriteValue(ItemAt(*table, index).Get(), CTypedValue(0), 0);
    // Nine items need two bitmap bytes. Item 1 is bit 0x80 >> 1 = 0x40 of the first, and item 8 is
    // 0x80 of the second. A stored zero is a value like any other, so the image differs from an
    // empty one.
    EXPECT_EQ(image->Bytes(), "\x40\x80"s + std::string(9, '\0'));
    EXPECT_FALSE(image->bEquals(empty.Get()));

    // Of the 19 bytes only the nine that the items take are copied, and every bit of the bitmap is
    // set, the seven spare ones too.
    image->SetAllRaw("0123456789 and more", 19);
    EXPECT_EQ(image->Bytes(), "\xFF\xFF"s + "012345678");
}

TEST(RecordImage, AValueThatDoesNotConvertLeavesTheItemAsItWas) {
    // 1000 is more than an Int8 can hold and has more digits than a Decimal of 2. The 42 written
    // before must stay.
    for (const ItemDeclaration& declaration :
         {ItemDeclaration{"", Int8}, ItemDeclaration{"", Decimal, 2, {}, 0}}) {
        const OneItem one(declaration);
        one.Write(42);
        one.Write(1000);
        EXPECT_EQ(one.Read().Text(), "42");
    }
}

TEST(RecordImage, RawAccessStaysWithinTheSourceAndTheItem) {
    const OneItem number({"", Int32});
    // Only two bytes are offered for an item of four, so the other two become zero.
    number.image->bWriteRaw(number.item.Get(), "\1\2\3\4", 2, 0);
    EXPECT_EQ(number.Bytes(), "\1\2\0\0"s);

    // The host can write in place, and so leave a text without its end or a length that lies.
    for (const auto& [type, text] :
         {std::pair{Text, "AAAAA"}, {VarBinary, "AAAA"}, {WideText, "䅁䅁䅁䅁䅁"}}) {
        const OneItem one({"", type, 4});
        // This overwrites the terminator or the length as well. Reading must then stop at the
        // item's end: five characters of text, or four bytes where the length claims 0x4141.
        std::memset(one.image->pGetItemData(one.item.Get(), 0), 'A', one.Bytes().size());
        one.image->bSetPresent(one.item.Get(), true, 0);
        EXPECT_EQ(one.Read().Text(), text);
    }

    const OneItem array({.type = Int16, .dimension = 2});
    // Element 2 is outside the two elements: its write must change nothing, which the bytes and
    // the neighbours show, and there is no address for it.
    for (const int element : {0, 1, 2})
        array.Write(element + 1, element);
    EXPECT_EQ(array.Bytes(), "\1\0\2\0"s);
    EXPECT_EQ(array.Read(1).Text(), "2");
    array.Read(2);  // outside the item: the same through either description
    EXPECT_EQ(array.image->pGetItemData(array.item.Get(), 2), nullptr);
}

TEST(RecordImage, ALinkedItemGoesThroughItsLinkWhoseRefusalIsThrownOnlyInsideTheModule) {
    // Lives on the stack, so it counts no references, and Release never reports the last one gone.
    // It fills the item with 'L', so the text read back shows how many bytes the link was given.
    struct Link final : IItemLink {
        void AddRef() override {}
        int32_t Release() override { return 1; }
        Flag bValueToBytes(const CTypedValue&, void* bytes, int32_t size) override {
            std::memset(bytes, 'L', size);
            return willing;
        }
        Flag bBytesToValue(const void* bytes, int32_t size, CTypedValue& value, IError&) override {
            value.SetAnsiString({static_cast<const char*>(bytes), static_cast<size_t>(size)});
            return willing;
        }
        bool willing = true;
    };
    // Linked1 takes four bytes although six are declared; Linked2 takes the declared six.
    for (const auto& [type, text] : {std::pair{Linked1, "LLLL"}, {Linked2, "LLLLLL"}}) {
        Link link;
        const OneItem one({.type = type, .length = 6, .link = &link});
        Value object;
        object.Typed()->SetType(nValueTypeFromItemType(type));
        one.Write(object);
        EXPECT_EQ(one.Read().Text(), text);
        // Reads by ReadValueOrNull let the refusal out as an exception. ReadValue, which the host
        // calls, turns it into a NULL instead, and the text left in the value beforehand shows
        // that it is really replaced.
        link.willing = false;
        EXPECT_THROW(one.Read(), _CXErrorModule17);
        for (const IItemDescription* description :
             {one.item.Get(), static_cast<IItemDescription*>(one.own.Get())}) {
            Value hosts("left over");
            EXPECT_NO_THROW(one.image->ReadValue(*hosts.Typed(), description, 0))
                << "the host cannot catch it";
            EXPECT_TRUE(hosts.bIsNull());
        }
    }
}

}  // namespace
}  // namespace ov::test
