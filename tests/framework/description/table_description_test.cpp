/*
 * Tests how a table description names, places and ranks its items, and how it is checked against,
 * imported from or built from other descriptions. The fixture assembles tables through Build or
 * starts from the declared host table people, and most results are read back as lists of names or
 * picked out by index. The query tests parse SQL among such host tables and ask which column
 * identifies a row.
 */
#include "framework/description/table_description.h"

#include <gmock/gmock.h>

#include "framework/description/query_description.h"
#include "oledb/driver/oledb_driver.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/host_table.h"
#include "testbed/sqlmodule/sql_module.h"

namespace ov {
namespace {

using enum ItemType;
using testbed::DeclareTable;
using testing::ElementsAre;

std::vector<std::string> NamesOf(CTableDescription::ItemList items) {
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(testbed::Narrow(item->pszGetName()));
    return names;
}

struct TableDescription : testing::Test {
    Ref<CTableDescription> Build(std::initializer_list<ItemDefinition> items) {
        const auto table = MakeRef<CTableDescription>(*connection);
        for (const ItemDefinition& definition : items) {
            const auto item = MakeRef<CItemDescription>();
            item->Fill(definition);
            table->AddItem(*item);
        }
        // Offsets come last, once all items are in, because an item's place in the record depends
        // on those before it.
        table->ComputeOffsets();
        return table;
    }

    // Declared before the connection that it hands out, so it is constructed first and destroyed
    // after the lease.
    const Ref<CDriver> driver = MakeRef<COleDbDriver>();
    const ConnectionLease connection = driver->pGetConnection(*MakeRef<testbed::ConnectionDescription>());
    CErrorContext errors;
    // Tests rely on these positions: id 0, name 1, rank 2, notes 3, by_rank 4. SQL refers to the
    // table by the last argument, not as T_PEOPLE.
    const Ref<ITableDescription> people = DeclareTable("T_PEOPLE",
                                                       {{"id", Int32, 0, KeyFlag::Primary},
                                                        {"name", WideText, 10},
                                                        {.name = "rank", .type = Int16, .defaultValue = 7},
                                                        {"notes", TextMemo},
                                                        {.name = "by_rank", .components = {"-rank", "name"}}},
                                                       "people");
};

TEST_F(TableDescription, EveryItemGetsANameOfItsOwnAndItsPlace) {
    // The item asking for column 0 moves to the front. The second unnamed item finds Expr1000
    // taken and gets a 2 appended, and so does id after ID, because names that differ only in case
    // clash.
    const auto table =
        Build({{}, {}, {.name = u"ID"}, {.name = u"id"}, {.name = u"first", .columnIndex = 0}});
    EXPECT_THAT(NamesOf(table->Items()), ElementsAre("first", "Expr1000", "Expr10002", "ID", "id2"));
    EXPECT_EQ(table->pFindItemByNameMode(u"ID2")->nGetColumnIndex(), 4);
    EXPECT_FALSE(table->pFindItemByNameMode(u"id2 "));
    EXPECT_TRUE(table->pFindItemByNameMode(u"id2 ", NameMatch::IgnoreTrailingBlanks));
    // Five items hold the indexes 0 to 4; an index outside them, on either side, gives null.
    EXPECT_FALSE(ItemAt(*table, 5));
    EXPECT_FALSE(KeyAt(*table, -1));
}

TEST_F(TableDescription, ACompositeKeyTakesNoRoomInARecord) {
    const auto table = Build({{.size = 4, .type = Int32},
                              {.size = 8, .type = Double},
                              {.size = 12, .type = VarBinary, .keyFlags = KeyFlag::Composite}});
    // The stored columns take 4 + 8 = 12 bytes. The composite key starts where they end, and its
    // own 12 bytes count in the full size alone: 12 + 12 = 24.
    EXPECT_EQ(table->Items()[2]->nGetOffset(0), 12);
    EXPECT_EQ(table->nGetRecordSize(), 12);
    EXPECT_EQ(table->nGetFullRecordSize(), 24);
}

TEST_F(TableDescription, TheKeyThatBestTellsRecordsApartIdentifiesThem) {
    const ItemDefinition memo{.name = u"memo", .type = TextMemo};
    const ItemDefinition plain{.name = u"plain"};
    const ItemDefinition duplicates{.name = u"duplicates", .keyFlags = KeyFlag::Duplicates};
    const ItemDefinition unique{.name = u"unique", .keyFlags = KeyFlag::Unique};
    // Flagged Unique just like the item before, so the AutoId32 type has to make the difference.
    const ItemDefinition notNull{.name = u"notNull", .type = AutoId32, .keyFlags = KeyFlag::Unique};
    const ItemDefinition primary{.name = u"primary", .keyFlags = KeyFlag::Primary};
    const auto chosen = [&](std::initializer_list<ItemDefinition> items) {
        // The table is a temporary that may end with this statement, so a string is returned and
        // not the name's pointer.
        return CWideString(Build(items)->pIdentifyingKey()->pszGetName());
    };
    EXPECT_EQ(chosen({memo}), u"memo");
    // From here on the better key stands second in its pair, so simply taking the first item would
    // fail.
    EXPECT_EQ(chosen({memo, plain}), u"plain");
    EXPECT_EQ(chosen({plain, duplicates}), u"duplicates");
    EXPECT_EQ(chosen({duplicates, unique}), u"unique");
    EXPECT_EQ(chosen({unique, notNull}), u"notNull");
    EXPECT_EQ(chosen({notNull, primary}), u"primary");
    EXPECT_FALSE(Build({})->pIdentifyingKey());
}

TEST_F(TableDescription, AMissingColumnIsNamedButAMissingCompositeKeyIsNone) {
    // "ID " still matches id, in spite of its case and trailing blank, and the absent by_rank is
    // no error because it is composite. Leaving out the column rank below is one.
    EXPECT_TRUE(Build({{u"ID "}, {u"name"}, {u"rank"}, {u"notes"}})->bCheckItemsPresent(*people, &errors));
    EXPECT_FALSE(Build({{u"id"}, {u"name"}, {u"notes"}})->bCheckItemsPresent(*people, &errors));
    EXPECT_TRUE(errors.bHolds(ErrorId::ItemMissingInTable));
    EXPECT_THAT(testbed::Narrow(errors.pszGetMessage()), testing::HasSubstr("rank"));
}

TEST_F(TableDescription, ACopyOfTheHostsKeepsOffsetsDirectionsAndDefaults) {
    const auto table = CTableDescription::pImport(*people, *connection, &errors);
    ASSERT_TRUE(table);
    for (int32_t i = 0; i < people->nGetItemCount(); ++i)
        EXPECT_EQ(ItemAt(*table, i)->nGetOffset(0), ItemAt(*people, i)->nGetOffset(0));
    EXPECT_THAT(NamesOf(table->Keys()), ElementsAre("id", "by_rank"));
    EXPECT_THAT(NamesOf(table->Memos()), ElementsAre("notes"));
    EXPECT_EQ(table->Items()[2]->pGetDefaultValue(1)->Get<int32_t>(), 7);
    // Components count from 1 here: the first is -rank, hence descending, and the second is name.
    EXPECT_TRUE(table->Keys()[1]->bIsDescending(1));
    EXPECT_FALSE(table->Keys()[1]->bIsDescending(2));
    // Importing a table that is already of this class gives back the same object, not another
    // copy.
    EXPECT_EQ(CTableDescription::pImport(*table, *connection, &errors), table);

    // The host learns from its own item that a column cannot be written.
    table->Items()[0]->SetWritable(false);
    EXPECT_FALSE(ItemAt(*people, 0)->bIsWritable());
}

TEST_F(TableDescription, ACloneHasItemsAndComponentsOfItsOwn) {
    const auto table = CTableDescription::pImport(*people, *connection, &errors);
    const auto clone = table->pClone(CloneOption::EveryItemAKey, &errors);
    EXPECT_THAT(NamesOf(clone->Keys()), ElementsAre("id", "name", "rank", "by_rank"));
    // The clone's composite key must point at the clone's own rank; pointing at the source's item
    // would tie the two tables together.
    EXPECT_EQ(clone->Keys()[3]->Components()[0], clone->Items()[2]);
    EXPECT_EQ(clone->pIdentifyingKey(), clone->Items()[0].Get());

    // Keys()[1] is by_rank, whose component name has no counterpart in a table that holds only
    // rank, so no key is made.
    EXPECT_FALSE(table->Keys()[1]->pClone(*Build({{u"rank"}}), {}, &errors));
    EXPECT_TRUE(errors.bHolds(ErrorId::UnknownItem));
}

TEST_F(TableDescription, AQuerysOrderFindsItsItemPastACompositeKey) {
    const auto pets = DeclareTable("pets", {{"pet", Int32, 0, KeyFlag::Primary}, {"age", Int8}});
    CQueryDescription query(
        *testbed::ParseStatement("SELECT * FROM people, pets ORDER BY pet DESC, by_rank DESC, -age DESC",
                                 testbed::AmongTables({people, pets})));

    // The second build meets the items of the first, and must come to the same.
    const auto table = Build({});
    for (int build = 0; build < 2; ++build) {
        ASSERT_TRUE(table->bBuildFromQueryColumns(query, &errors));
        EXPECT_THAT(NamesOf(table->Items()), ElementsAre("id", "name", "rank", "notes", "pet", "age"));
        // pet leads the ORDER BY and so is preferred to id, although id comes first and is a
        // primary key in its own table.
        EXPECT_EQ(table->pIdentifyingKey(), table->Items()[4].Get());
        EXPECT_TRUE(table->Items()[4]->bIsDescending(kWholeItem));
        EXPECT_FALSE(table->Items()[5]->bIsDescending(kWholeItem));
        // Joined with pets, a person is repeated for each pet, so id alone no longer tells rows
        // apart.
        EXPECT_FALSE(table->Items()[0]->bIsUniqueKey());
        EXPECT_EQ(table->Items()[5]->nGetType(), Int8);
    }
}

TEST_F(TableDescription, AQueryIsIdentifiedByItsOrderOrElseByTheBestKeyOfItsOnlyTable) {
    const auto t =
        DeclareTable("t", {{"a", Int8}, {"b", Int8, 0, KeyFlag::Unique}, {"c", Int8, 0, KeyFlag::Primary}});
    const auto chosen = [&](std::string_view sql) {
        const CQueryDescription query(*testbed::ParseStatement(sql, testbed::AmongTables({t, people})));
        return testbed::Narrow(query.pGetChosenItem()->pszGetName());
    };
    EXPECT_EQ(chosen("SELECT * FROM t"), "c");
    EXPECT_EQ(chosen("SELECT a, b FROM t"), "b");
    // Across two tables no single table's key identifies a row, so the first column is taken,
    // unless an ORDER BY names another as in the next check.
    EXPECT_EQ(chosen("SELECT * FROM t, people"), "a");
    EXPECT_EQ(chosen("SELECT * FROM t, people ORDER BY b"), "b");
}

// A plain column is a key where its host item is; a computed one never is.
TEST_F(TableDescription, AQuerysColumnsAreKeysAsTheirHostItemsAre) {
    const auto t =
        DeclareTable("t", {{"a", Int8}, {"b", Int8, 0, KeyFlag::Unique}, {"c", Int8, 0, KeyFlag::Primary}});
    const CQueryDescription query(
        *testbed::ParseStatement("SELECT a, b, c, c + 1 AS d FROM t ORDER BY b", testbed::AmongTables({t})));
    // One character for each selected column, in the order a, b, c, d; the primary key c counts as
    // unique too.
    std::string primary, unique;
    for (const Ref<ISqlColumn>& column : query.Items()) {
        primary += query.bIsPrimaryKeyItem(*column) ? 'P' : '.';
        unique += query.bIsUniqueKeyItem(*column) ? 'U' : '.';
    }
    EXPECT_EQ(primary, "..P.");
    EXPECT_EQ(unique, ".UU.");
    EXPECT_EQ(TextView(query.pszGetFirstSortItemName()), u"b");
    const CQueryDescription unordered(*testbed::ParseStatement("SELECT a FROM t", testbed::AmongTables({t})));
    EXPECT_EQ(unordered.pszGetFirstSortItemName(), nullptr);
}

}  // namespace
}  // namespace ov
