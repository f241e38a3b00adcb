/*
 * Checks how an item description settles its type, size and key flags, and how it compares with
 * other items. Filled makes an item from a definition, and StorageOf reduces it to the type and
 * size that the tests compare. Items supplied by the testbed's HostItem stand beside the program's
 * own, since both share one interface.
 */
#include "framework/description/item_description.h"

#include <gtest/gtest.h>

#include "framework/description/item_storage.h"
#include "testbed/host/host_item.h"

namespace ov {
namespace {

using enum ItemType;
using testbed::HostItem;
using testbed::ItemDeclaration;

Ref<CItemDescription> Filled(const ItemDefinition& definition) {
    auto item = MakeRef<CItemDescription>();
    item->Fill(definition);
    return item;
}

ItemStorage StorageOf(const IItemDescription& item) {
    return {item.nGetType(), item.nGetSize()};
}

TEST(ItemDescription, ANumericColumnGetsTheSmallestStorageThatHoldsIt) {
    const struct {
        int32_t digits, decimals;
        ItemStorage storage;
    } cases[] = {{0, 0, {Double, 8}},
                 {-1, 2, {Double, 8}},
                 {2, 0, {Int8, 1}},
                 {4, 0, {Int16, 2}},
                 {9, 0, {Int32, 4}},
                 {19, 0, {Int64, 8}},
                 {20, 0, {Decimal, 9}},
                 {10, 6, {Currency, 10}},
                 {11, 6, {Decimal, 8}},
                 {1, 7, {Decimal, 4}},
                 {30, 8, {Decimal, 16}},
                 {30, 9, {Double, 8}},
                 {INT32_MAX, INT32_MAX, {Double, 8}}};
    // Storage steps up with the digits: 10 and 6 still fit a Currency, 11 and 6 need a Decimal,
    // and 30 and 9 go past the largest Decimal to a Double. INT32_MAX twice must give a Double
    // too, though their sum does not fit into 32 bits.
    for (const auto& [digits, decimals, storage] : cases)
        EXPECT_EQ(NumericStorage(digits, decimals), storage) << digits << ',' << decimals;
}

TEST(ItemDescription, FillingSettlesWhatTheTypeImplies) {
    // Without a type the item becomes a Text of size 1, whatever size was asked for.
    EXPECT_EQ(StorageOf(*Filled({.size = 40})), (ItemStorage{Text, 1}));
    EXPECT_EQ(StorageOf(*Filled({.size = 40, .type = BinaryMemo})), (ItemStorage{BinaryMemo, 8}));
    EXPECT_EQ(StorageOf(*Filled({.size = 9, .type = Decimal, .integerDigits = 3, .scale = 40})),
              (ItemStorage{Double, 8}));
    EXPECT_FALSE(bAcceptsNull(*Filled({.size = 4, .type = AutoId32})));

    const auto names = Filled({.dimension = 3, .size = 42, .type = WideText});
    // 42 bytes are 21 wide characters, one of them the terminator, which leaves 20; the three
    // elements together hold 60.
    EXPECT_EQ(names->nGetCapacity(0), 20);
    EXPECT_EQ(names->nGetCapacity(kWholeItem), 60);
    EXPECT_TRUE(names->pGetDefaultValue(1)->bIsNull());

    const auto key = Filled({.type = VarBinary, .keyFlags = KeyFlag::Composite});
    key->AddSubItem(*names);
    key->AddSubItem(*Filled({.size = 11, .type = Text}));
    // The components count without their terminators: 60 wide characters make 120 bytes, and the
    // text of size 11 adds 10.
    EXPECT_EQ(key->nGetCapacity(0), 130);
    // The key refers to the very same item and makes no copy of it; an index past the last
    // component gives nothing.
    EXPECT_EQ(ComponentAt(*key, 0), names.Get());
    EXPECT_FALSE(ComponentAt(*key, 2));
}

TEST(ItemDescription, HoldsAnotherOnlyWithoutLoss) {
    // A wide text of size 20 takes a text of 40 but not of 41. Scale counts as well as digits: a
    // Decimal with 20 integer digits and 2 decimals refuses one with 12 and 3, whose last decimal
    // would be lost.
    const struct {
        ItemDefinition own, other;
        bool holds;
        TextWidth width = TextWidth::Distinguish;
    } cases[] = {
        {{.size = 10, .type = Text}, {.size = 11, .type = Text}, false},
        {{.size = 20, .type = WideText}, {.size = 40, .type = Text}, true},
        {{.size = 20, .type = WideText}, {.size = 41, .type = Text}, false},
        {{.size = 10, .type = Text}, {.size = 20, .type = WideText}, false},
        {{.size = 10, .type = Text}, {.size = 20, .type = WideText}, true, TextWidth::Normalise},
        {{.type = Int64}, {.type = Int32}, true},
        {{.type = Int32}, {.type = Int64}, false},
        {{.type = Int64}, {.type = Currency}, false},
        {{.type = Currency}, {.type = Int32}, true},
        {{.type = Int32}, {.type = Double}, false},
        {{.type = Double}, {.type = Float}, true},
        {{.type = Decimal, .integerDigits = 20, .scale = 2}, {.type = Int64}, true},
        {{.type = Decimal, .integerDigits = 20, .scale = 2},
         {.type = Decimal, .integerDigits = 12, .scale = 3},
         false},
    };
    for (size_t i = 0; const auto& [own, other, holds, width] : cases)
        EXPECT_EQ(Filled(own)->bCanHold(*Filled(other), width), holds) << "case " << i++;
}

// A join repeats the values of a primary key, and a read that trusted the flag would skip those rows.
TEST(ItemDescription, AColumnOfAJoinIsNeitherPrimaryNorAutomatic) {
    const auto id = MakeRef<HostItem>(ItemDeclaration{"id", AutoId32, 0, KeyFlag::Primary});
    const auto item = Filled({.name = u"id"});

    item->CopyFromItem(*id, Uniqueness::Keep, 0);
    EXPECT_EQ(item->GetKeyFlags(), (KeyFlags{KeyFlag::Primary, KeyFlag::Unique, KeyFlag::Ascending}));
    EXPECT_EQ(item->nGetType(), AutoId32);

    // The same item is filled again, so the flags of the first copy must go as well: Duplicates
    // replaces Primary and Unique, Ascending stays, and the automatic number becomes a plain
    // Int32.
    item->CopyFromItem(*id, Uniqueness::Drop, 0);
    EXPECT_EQ(item->GetKeyFlags(), (KeyFlags{KeyFlag::Duplicates, KeyFlag::Ascending}));
    EXPECT_EQ(item->nGetType(), Int32);
    EXPECT_FALSE(bIdentifiesRecord(*item));
}

TEST(ItemDescription, TellsItsOwnFromTheHosts) {
    const auto own = Filled({});
    // The item goes in as the bare interface and must come back as the same object, while a host
    // item behind that interface gives null, which callers have to expect.
    EXPECT_EQ(CItemDescription::pFromInterface(Ref<IItemDescription>(own).Get()), own.Get());
    EXPECT_EQ(CItemDescription::pFromInterface(MakeRef<HostItem>(ItemDeclaration{"a", Int32}).Get()),
              nullptr);
}

}  // namespace
}  // namespace ov
