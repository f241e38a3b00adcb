/*
 * Drives record layouts and their data items through small tables that are declared in memory, and
 * compares what they work out with results given by hand. A test declares its items, writes values
 * into the current record by position, and then asks the layout or one item for its answer. Where
 * a change is to be seen, the current record is saved first, because modified and original values
 * are told against that saved copy. Memo tests carry values through files in a temporary folder.
 * Each test builds its own layout, so their order does not matter.
 */
#include "../../support/temp_folder.h"
#include "framework/description/table_description.h"
#include "framework/record/item_flag_set.h"
#include "test_table.h"

namespace ov::test {
namespace {

using namespace std::string_literals;
using enum ItemType;

ItemDeclaration Unique(std::string name, bool nullable, std::vector<std::string> components = {}) {
    // The type must be chosen before components is moved into the result, since a moved-from
    // vector no longer tells whether it held any.
    const ItemType type = components.empty() ? Int32 : VarBinary;
    return {std::move(name), type, 0, KeyFlag::Unique, 0, nullable, std::move(components)};
}

TEST(RecordLayout, ChoosesTheFewestItemsThatTellRowsApart) {
    const ItemDeclaration a{"a", Int32};
    const ItemDeclaration b{"b", Int32};
    const ItemDeclaration duplicates{"d", Int32, 0, KeyFlag::Duplicates};
    // Names are one letter long, so the joined key names spell which items were chosen and in what
    // order. The automatic number i beats the unique u, and u, which cannot be NULL, beats the
    // nullable n declared before it. The composite k yields its components in its own order, "ba"
    // and not "ab". With no unique item that excludes NULL, the last case starts with n, goes on
    // with the duplicates key d, and then adds a and b in table order, leaving out the memo m.
    const std::pair<std::vector<ItemDeclaration>, std::string> cases[] = {
        {{Unique("u", false), {"i", AutoId32}}, "i"},
        {{Unique("n", true), Unique("u", false), a}, "u"},
        {{a, b, Unique("n", true), Unique("k", false, {"b", "a"})}, "ba"},
        {{a, {"m", TextMemo}, duplicates, Unique("n", true), b}, "ndab"},
    };
    for (const auto& [items, expected] : cases) {
        const TestTable table(items);
        std::string keys;
        for (const Ref<CDataItem>& key : table.layout->GetKeys())
            keys += testbed::Narrow(key->pszGetName());
        EXPECT_EQ(keys, expected);
    }

    // None of these 40 items is declared as a key, so one alone would not tell rows apart. On
    // Sybase the layout stops at 31 of them.
    std::vector<ItemDeclaration> wide;
    for (int i = 0; i < 40; ++i)
        wide.push_back({"c" + std::to_string(i), Int8});
    EXPECT_EQ(TestTable(wide, DatabaseKind::Sybase).layout->nGetKeyCount(), 31);
}

TEST(RecordLayout, AUniqueCompositeKeyWithANullComponentSinglesNothingOut) {
    const TestTable table({{"a", Int32}, {"b", Int32}, Unique("k", true, {"a", "b"})});
    CDataItem* const parts[] = {&table["a"], &table["b"]};
    // Fill sets a and b, and k has its value from them. With b NULL, k cannot stand for one row,
    // so no unique item is found and the two parts cover no key, although a holds 1.
    table.Fill({1, nullptr});
    EXPECT_EQ(table.layout->pFindUniqueItemWithValue(nullptr), nullptr);
    EXPECT_FALSE(table.layout->bKeyPrefixCovered(parts, nullptr, nullptr));
    // 0 is a value, not NULL, so k is now complete: it is found, and its two parts together cover
    // it.
    table.Fill({1, 0});
    EXPECT_EQ(table.layout->pFindUniqueItemWithValue(nullptr), &table["k"]);
    EXPECT_TRUE(table.layout->bKeyPrefixCovered(parts, nullptr, nullptr));
}

TEST(RecordLayout, DumpsTheCurrentRecord) {
    // The composite k is made of a and b and gets no line of its own in the dump.
    const TestTable table({{"a", Int16}, {"b", WideText, 2}, {.name = "k", .components = {"a", "b"}}});
    table.Fill({nullptr, "hi"});
    EXPECT_EQ(table.layout->DumpCurrentRecord(nullptr),
              u"<Record ID> : record values (9 bytes)\n<NullValuesFlags (0=NULL)> : 01000000\n"
              u"<a> = <NULL>\n<b> = <hi>");
}

TEST(DataItem, ACompositeValueGivesEachComponentItsFullWidth) {
    const TestTable table({{"t", Text, 4},
                           {"v", VarBinary, 3},
                           {"w", WideText, 2},
                           {"n", Int16},
                           {.name = "k", .components = {"t", "v", "w", "n"}}});
    // Each part is padded to its full width, so that a part always starts at the same place in k.
    // "ab" fills 4 bytes; "xy" has a two-byte length of 2, then 3 bytes of room; "z" takes 2 of
    // the 4 bytes of two wide characters; 258 is 0x0102, stored low byte first as 2, 1. The
    // literals with zeros inside need the s suffix, or they would end at the first zero.
    table.Fill({"ab", Value::Binary("xy"), "z", 258});
    EXPECT_EQ(table.Text("k"), "ab\0\0"s + "\2\0xy\0"s + "z\0\0\0"s + "\2\1");
}

TEST(DataItem, MatchesWholeValuesAndPrefixesOfEitherWidth) {
    const TestTable table({{"t", Text, 5}, {"w", WideText, 5}, {"d", DateTime}, {"n", Int16}, {"z", Int16}});
    table.Fill({"abc", "abc", Value::DateTime("20240229101112000"), 5, nullptr});
    const Value narrow = Value("ab").As(ValueType::AnsiString);
    // "ab" is only the beginning of "abc", so it matches as a prefix and not exactly, whether it
    // is narrow or wide; "abcd" is longer than the item's value and fails both ways. A date is
    // matched by its digits, so "202402" finds 29 February 2024. NULL matches nothing: neither a
    // sought nullptr against 5, nor a sought 0 against the NULL in z.
    const struct {
        const char* item;
        Value sought;
        bool exact, prefix;
    } cases[] = {
        {"t", "abc", true, true},   {"t", "ab", false, true},     {"t", narrow, false, true},
        {"w", narrow, false, true}, {"w", "abcd", false, false},  {"d", "202402", false, true},
        {"n", 5, true, true},       {"n", nullptr, false, false}, {"z", 0, false, false},
    };
    for (const auto& [item, sought, exact, prefix] : cases) {
        SCOPED_TRACE(item + sought.Text());
        EXPECT_EQ(table[item].bValueEquals(*sought.Typed(), Match::Exact, nullptr), exact);
        EXPECT_EQ(table[item].bValueEquals(*sought.Typed(), Match::Prefix, nullptr), prefix);
    }
}

TEST(DataItem, AnEmptyValueIsNullWhereTheDatabaseCannotHoldIt) {
    // Empty text or binary turns into NULL on Oracle if the item is nullable; the third case,
    // declared with false, keeps its empty value. An empty date is NULL on Sqlite too, but eight
    // zero digits are a value. The number 0 is not empty and stays what it is.
    const struct {
        ItemDeclaration item;
        DatabaseKind kind;
        Value value;
        bool isNull;
    } cases[] = {
        {{"x", Text, 4}, DatabaseKind::Oracle, "", true},
        {{"x", Text, 4}, DatabaseKind::SqlServer, "", false},
        {{"x", Text, 4, {}, 0, false}, DatabaseKind::Oracle, "", false},
        {{"x", VarBinary, 4}, DatabaseKind::Oracle, Value::Binary(""), true},
        {{"x", Date}, DatabaseKind::Sqlite, RawDate(""), true},
        {{"x", Date}, DatabaseKind::Sqlite, RawDate("00000000"), false},
        {{"x", Int32}, DatabaseKind::Oracle, 0, false},
    };
    for (const auto& [item, kind, value, isNull] : cases) {
        const TestTable table({item}, kind);
        table.Fill({value});
        EXPECT_EQ(table["x"].bIsNullValue(nullptr), isNull) << static_cast<int>(item.type);
    }
}

// A computed column of a query is first guessed, and takes the type that the database then gives it.
TEST(DataItem, AnItemGivenItsColumnsTypeCountsNullAsThatType) {
    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    const auto connection = MakeRef<IdleConnection>(DatabaseKind::Oracle);
    const auto table = MakeRef<CTableDescription>(*connection);
    const auto guessed = MakeRef<CItemDescription>();
    guessed->Fill({.name = u"x", .type = Int32});
    table->AddItem(*guessed);
    table->ComputeOffsets();
    const auto layout = MakeRef<CRecordLayout>(nullptr);
    ASSERT_TRUE(layout->bBuild(*table, nullptr, *connection, nullptr));

    const auto column = MakeRef<CItemDescription>();
    column->Fill({.name = u"x", .size = 4, .type = Text});
    // The item changes from Int32 to Text of size 4, so the offsets are computed again, and the
    // records are then rebuilt on them. Rebuilding first would lay the records out by the old
    // type.
    guessed->TakeColumnType(*column);
    table->ComputeOffsets();
    ASSERT_TRUE(layout->bRebuildRecords(*table, nullptr));

    CDataItem& item = *layout->pFindItemByName(u"x");
    // Empty text becomes NULL on Oracle, so this shows that the item now follows the text rule and
    // not that of the guessed number.
    ASSERT_TRUE(item.bSetValue(*Value("").Typed(), 0, nullptr));
    EXPECT_TRUE(item.bIsNullValue(nullptr));
}

TEST(DataItem, IsModifiedOnlyByAnotherValueThanTheSavedOne) {
    const TestTable table({{"n", Int32}, {"m", WideTextMemo}});
    for (const char* name : {"n", "m"}) {
        // Both items get the saved value and the record is saved anew on each call, so that no
        // earlier assignment can decide the answer. Just the named item is then assigned, and the
        // comparison is with the saved record.
        const auto modifiedBy = [&](const Value& saved, const Value& assigned) {
            table.Fill({saved, saved});
            table.layout->bSaveCurrentRecord(nullptr);
            EXPECT_TRUE(table[name].bAssignValue(*assigned.Typed(), nullptr));
            EXPECT_EQ(table.Text(name), assigned.Text());
            EXPECT_EQ(table[name].bIsNullValue(nullptr), assigned.bIsNull());
            return table[name].bIsModified(nullptr);
        };
        EXPECT_FALSE(modifiedBy("0", "0"));
        EXPECT_FALSE(modifiedBy(nullptr, nullptr));
        EXPECT_TRUE(modifiedBy("0", "1"));
        EXPECT_TRUE(modifiedBy("0", nullptr));
        EXPECT_TRUE(modifiedBy(nullptr, "0"));
    }
}

// The original value is the saved row's, whatever the item holds since. A memo takes another buffer's value
// in place of its own, and without one becomes null.
TEST(DataItem, KeepsTheSavedValueAndTakesAnotherBuffersInPlaceOfItsOwn) {
    const TestTable table({{"n", Int32}, {"m", WideTextMemo}, {"k", WideTextMemo}});
    table.Fill({5, "mine", "other"});
    table.layout->bSaveCurrentRecord(nullptr);
    ASSERT_TRUE(table["n"].bAssignValue(*Value(6).Typed(), nullptr));
    Value original;
    table["n"].GetOriginalValue(*original.Typed(), 0);
    EXPECT_EQ(original.Text(), "5");

    CDataItem& memo = table["m"];
    ASSERT_TRUE(memo.bCopyValueBuffer(table["k"].pGetValueBuffer(), nullptr));
    EXPECT_EQ(table.Text("m"), "other");
    ASSERT_TRUE(memo.bCopyValueBuffer(nullptr, nullptr));
    EXPECT_EQ(table.Text("m"), "NULL");
    // Clearing m leaves k as it was, although m had taken its value from k's buffer.
    EXPECT_EQ(table.Text("k"), "other");
}

TEST(DataItem, AFileGivenToANullMemoIsWrittenAndSavedThoughNobodyReadIt) {
    const TempFolder folder;
    const TestTable table({{"m", TextMemo}});
    CDataItem& memo = table["m"];
    ASSERT_TRUE(memo.bAssignFromFile(folder.Write(u"in", "content")));
    // The memo was NULL and is not read between the assignment and this call. Once prepared for
    // writing, it must count as modified and no longer as NULL.
    ASSERT_TRUE(memo.bPrepareWrite(nullptr));
    EXPECT_TRUE(memo.bIsModified(nullptr));
    EXPECT_FALSE(memo.bIsNullValue(nullptr));
    EXPECT_TRUE(memo.bSaveToFile(folder.PathOf(u"out"), nullptr));
    EXPECT_EQ(folder.Read(u"out"), "content");

    // A file that cannot be read must not cost the target what it holds.
    memo.bAssignFromFile(folder.PathOf(u"missing"));
    // The unreadable path shows up as an error of the save, and "out" still holds what the first
    // save wrote.
    EXPECT_FALSE(memo.bSaveToFile(folder.PathOf(u"out"), table.errors.Get()));
    EXPECT_TRUE(table.errors->bHolds(ErrorId::CannotOpenFile));
    EXPECT_EQ(folder.Read(u"out"), "content");
}

TEST(DataItem, ATextMemoComesBackFromItsFileAsItWas) {
    const TempFolder folder;
    const TestTable table({{"narrow", TextMemo}, {"wide", WideTextMemo}});
    table.Fill({"text", "text"});
    for (const char* name : {"narrow", "wide"}) {
        ASSERT_TRUE(table[name].bSaveToFile(folder.PathOf(u"memo"), nullptr));
        ASSERT_TRUE(table[name].bAssignFromFile(folder.PathOf(u"memo")));
        CTypedValue value;
        ASSERT_TRUE(table[name].bGetWholeValue(value, nullptr));
        // "text" has four characters, so 8 bytes if wide and 4 if narrow. A byte order mark or a
        // terminator kept from the file would make the value longer.
        EXPECT_EQ(value.GetBytes().size(), value.bIsWideText() ? 8U : 4U) << name;
    }
}

TEST(RecordLayout, KeptEditsComeBackAfterTheRowWasReadAgain) {
    const TempFolder folder;
    const TestTable table({{"n", Int32}, {"m", WideTextMemo}, {"f", BinaryMemo}});
    table.Fill({1, "stored"});
    table.layout->bSaveCurrentRecord(nullptr);
    // Only n is written here; m keeps "stored" until it is assigned below, and f is still NULL.
    table.Fill({2});
    table["m"].bAssignValue(*Value("edited").Typed(), nullptr);
    table["f"].bAssignFromFile(folder.Write(u"in", "content"));
    const auto row = [&] { return table.Text("n") + " " + table.Text("m") + " " + table.Text("f"); };

    CRecordLayout::Edits edits;
    // The edits must be kept before the restore, which overwrites the current record with the
    // saved one.
    ASSERT_TRUE(table.layout->bKeepEdits(edits, nullptr));
    ASSERT_TRUE(table.layout->bRestoreCurrentRecord(nullptr));
    EXPECT_EQ(row(), "1 stored NULL");
    ASSERT_TRUE(table.layout->bRestoreEdits(edits, nullptr));
    EXPECT_EQ(row(), "2 edited content");
    // The saved record still holds "stored", so the edit that came back counts as a change and not
    // as the row's own value.
    EXPECT_TRUE(table["m"].bIsModified(nullptr));
}

TEST(ItemFlagSet, CombinesAsConditionsDoWithAnAbsentItemCountingAsTrue) {
    const TestTable table({{"both", Int8}, {"left", Int8}, {"right", Int8}, {"mixed", Int8}, {"none", Int8}});
    CItemFlagSet left;
    CItemFlagSet right;
    for (const char* name : {"both", "left", "mixed"})
        left.SetFlag(&table[name], false);
    for (const char* name : {"both", "right", "mixed"})
        right.SetFlag(&table[name], false);
    // This replaces the false that the loop has just set: mixed is now false in left and true in
    // right. The item none is in neither set.
    right.SetFlag(&table["mixed"], true);

    // The result has one digit for each item in table order: both, left, right, mixed, none. And
    // gives "00001", as only none has no false on either side; Or gives "01111", as only both is
    // false twice. A null set counts as true throughout, so And with it leaves the other set's
    // flags, and Or with it gives true for all five.
    const auto combined = [&](Combine mode, const CItemFlagSet* a, const CItemFlagSet* b) {
        CItemFlagSet set;
        set.SetCombined(mode, a, b);
        std::string flags;
        for (const Ref<CDataItem>& item : table.layout->GetItems())
            flags += set.bGetFlag(item.Get()) ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(combined(Combine::And, &left, &right), "00001");
    EXPECT_EQ(combined(Combine::Or, &left, &right), "01111");
    EXPECT_EQ(combined(Combine::And, nullptr, &right), "01011");
    EXPECT_EQ(combined(Combine::Or, &left, nullptr), "11111");
    // An item that is not in the set would count as true, so false proves that the name was found
    // in spite of its case.
    EXPECT_FALSE(left.bGetFlagByName(u"LEFT"));
}

}  // namespace
}  // namespace ov::test
