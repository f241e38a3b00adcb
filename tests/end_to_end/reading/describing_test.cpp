// Learning a table's items and keys from the database.
#include "platform/oledb.h"
#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The rows go in as b, c, a, so that the order of entry, the order by code (abc) and the order by
// shop and day (cab) all differ. A scan by the wrong key therefore shows in the result.
void CreateOrders(TestDatabase& database) {
    database.Execute(
        "CREATE TABLE orders (id {identity}, code VARCHAR(8) NOT NULL, shop INTEGER, "
        "total NUMERIC(9,2), placed DATE, note {text})");
    database.Execute("CREATE UNIQUE INDEX by_code ON orders (code)");
    database.Execute("CREATE INDEX by_shop ON orders (shop)");
    database.Execute("CREATE INDEX shop_day ON orders (shop, placed)");
    // This index deliberately shares its name with the column total, and its three parts are in
    // another order than the columns of the table.
    database.Execute("CREATE UNIQUE INDEX total ON orders (placed, shop, total)");
    database.Execute(
        "INSERT INTO orders (code, shop, total, placed) VALUES ('b', 2, 1.5, '2024-01-02'), "
        "('c', 1, 20, '2024-01-03'), ('a', 2, 3, '2024-01-01')");
}

// Each item that is a key, with its kind and its components.
std::vector<std::string> KeysOf(const ITableDescription& table) {
    // An entry reads like "total2 unique: placed, shop, total". A key on a single column has no
    // components and so no colon, and an index that is not unique gets no word for its kind.
    std::vector<std::string> keys;
    for (int32_t index = 0; index < table.nGetItemCount(); ++index) {
        const Ref<IItemDescription> item = ItemAt(table, index);
        if (!item->bIsKey())
            continue;
        std::string text = Narrow(item->pszGetName());
        // Primary is asked first, so a primary key is never shown as merely unique, whatever it
        // answers to the second question.
        text += item->bIsPrimaryKey() ? " primary" : item->bIsUniqueKey() ? " unique" : "";
        for (int32_t part = 0; part < item->nGetSubItemCount(); ++part)
            text += (part == 0 ? ": " : ", ") + Narrow(ComponentAt(*item, part)->pszGetName());
        keys.push_back(text);
    }
    return keys;
}

// Codes are single letters, so the text spells the order of the scan. Afterwards the file is still
// on the last record found, since the Next that fails ends the loop.
std::string CodesBy(DataFile& orders, const char* key) {
    std::string codes;
    for (bool found = orders.First(key); found; found = orders.Next())
        codes += orders.Get("code").Text();
    return codes;
}

// The index that has the name of a column gets a number.
const auto kCatalogKeys = UnorderedElementsAre("id primary", "code unique", "shop", "shop_day: shop, placed",
                                               "total2 unique: placed, shop, total");
// Oracle's dictionary has names in capitals, and does not tell a primary key from a unique one.
const auto kDictionaryKeys = UnorderedElementsAre(
    "id unique", "code unique", "shop", "SHOP_DAY: shop, placed", "TOTAL2 unique: placed, shop, total");

class Describing : public OnEachEngine {
protected:
    // The members below are built before this body runs, so the session exists before the table
    // does. Nothing is described until a test asks for it.
    Describing() { CreateOrders(database); }

    // Has to stand before the session, which takes its driver from it while being built.
    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(Describing);

TEST_P(Describing, ColumnsBecomeItemsAndIndexesKeys) {
    DataFile orders(session, "orders");
    EXPECT_THAT(KeysOf(orders.Description()), kCatalogKeys);
    EXPECT_EQ(orders.Description().nGetKeyCount(), 5);
    EXPECT_EQ(Narrow(orders.Description().pszGetTableType()), "TABLE");
    EXPECT_EQ(orders.Item("id")->nGetType(), ItemType::AutoId32);
    // NUMERIC(9,2) has nine digits in all, of which two are decimals, so seven remain before the
    // point.
    EXPECT_EQ(orders.Item("total")->nGetIntegerDigits(), 7);
    EXPECT_EQ(orders.Item("total")->nGetScale(), 2);
    EXPECT_TRUE(orders.Item("note")->bIsMemo());
    EXPECT_FALSE(orders.Item("code")->bIsNullable());
    EXPECT_TRUE(orders.Item("shop")->bIsNullable());
    EXPECT_EQ(CodesBy(orders, "shop_day"), "cab");
}

TEST_P(Describing, AViewHasItemsButNoKeys) {
    database.Execute("CREATE VIEW large AS SELECT code, total FROM orders WHERE total > 2");
    DataFile large(session, "large");
    EXPECT_EQ(Narrow(large.Description().pszGetTableType()), "VIEW");
    EXPECT_THAT(KeysOf(large.Description()), IsEmpty());
    // The view leaves out b, whose total is 1.5. The rest can be read in order of code although
    // the view has no key on it.
    EXPECT_EQ(CodesBy(large, "code"), "ac");
}

TEST_P(Describing, WhatTheCatalogWillNotTellIsLeftOut) {
    // The fault lasts only for this one Describe, while the description outlives it through the
    // returned reference. Checking that the fault fired shows that the member was really called;
    // otherwise a renamed call would let the test pass for nothing.
    const auto without = [&](const char* member) {
        const CScopedFault fault({.member = member, .times = Fault::kAlways});
        Ref<ITableDescription> table = session.Describe("orders");
        EXPECT_TRUE(fault.bHasFired()) << member;
        return table;
    };
    // Without a catalog the table is still described, but without keys, and the error can be read
    // from the session. A failure to read the indexes, by contrast, leaves no error behind.
    EXPECT_THAT(KeysOf(*without("New.Catalog")), IsEmpty());
    EXPECT_NE(session.LastError().id, 0U);
    EXPECT_THAT(KeysOf(*without("Table.get_Indexes")), IsEmpty());
    EXPECT_EQ(session.LastError().id, 0U);
    EXPECT_EQ(Narrow(without("Table.get_Type")->pszGetTableType()), "UNKNOWN");

    // Either the field or the catalog may know that a column numbers itself.
    const CScopedFault silentFields({.member = "Field.get_Properties", .times = Fault::kAlways});
    // With the fields silent the catalog still knows that id numbers itself. Once the column's
    // properties fail as well, on the next line, id is taken for a plain integer.
    EXPECT_EQ(ItemAt(*session.Describe("orders"), 0)->nGetType(), ItemType::AutoId32);
    EXPECT_EQ(ItemAt(*without("Column.get_Properties"), 0)->nGetType(), ItemType::Int32);
}

// A provider that refuses to select from a table which its catalog does list.
struct RefusedProbe : Workplace {
    // The refusal is the result code that the probing select will get. It matters which one it is,
    // as the tests below expect different outcomes for "no such table" on different providers.
    RefusedProbe(const char* provider, com::HResult refusal) : Workplace(provider), m_refusal(refusal) {
        CreateOrders(database);
    }

    template <class Step>
    auto While(const Step& step) {
        // A condition of 0=1 can match no row, so a select with it serves to learn the columns
        // alone. Only statements with that text are refused; others still open.
        const CScopedFault fault({.member = "Recordset.Open",
                                  .textContains = "0=1",
                                  .times = Fault::kAlways,
                                  .result = m_refusal});
        // The step has to run while the fault is alive, and its result is kept so that the fault
        // can be checked before returning.
        auto result = step();
        EXPECT_TRUE(fault.bHasFired());
        return result;
    }

private:
    const com::HResult m_refusal;
};

TEST(DescribingThroughTheCatalog, OnMySqlEachKeyIsReadOnce) {
    RefusedProbe mysql(kMySqlProvider, oledb::kNoTable);
    // The file is made on the heap so that it can leave While and be used after the fault is gone.
    const auto orders = mysql.While([&] { return std::make_unique<DataFile>(mysql.session, "orders"); });
    // The matcher wants exactly these five entries, so a key listed twice would fail here.
    EXPECT_THAT(KeysOf(orders->Description()), kCatalogKeys);
    EXPECT_EQ(orders->Item("id")->nGetType(), ItemType::AutoId32);
    EXPECT_FALSE(orders->Item("code")->bIsNullable());
    EXPECT_TRUE(orders->Item("shop")->bIsNullable());
    EXPECT_EQ(CodesBy(*orders, "shop_day"), "cab");
    // The scan by shop_day ended on b, its last record, so this is the row that the file still
    // holds.
    EXPECT_EQ(orders->Row(), "1|b|2|1.5|20240102|NULL");

    // The table is found although the probe says there is none, because the catalog lists it. A
    // name that the catalog does not list stays unknown.
    EXPECT_TRUE(mysql.While([&] { return mysql.session.bTableExists("orders"); }));
    EXPECT_FALSE(mysql.session.bTableExists("nothing"));
    EXPECT_NE(ErrorOf([&] { mysql.session.Describe("nothing"); }).id, 0U);
}

TEST(DescribingThroughTheCatalog, OnTheOlderOracleProviderTheKeysStillComeFromTheDictionary) {
    RefusedProbe oracle(kOlderOracleProvider, com::kFail);
    const auto orders = oracle.While([&] { return std::make_unique<DataFile>(oracle.session, "orders"); });
    EXPECT_THAT(KeysOf(orders->Description()), kDictionaryKeys);
    EXPECT_EQ(CodesBy(*orders, "shop_day"), "cab");
}

TEST(DescribingThroughTheCatalog, OtherProvidersAreTakenAtTheirWord) {
    RefusedProbe server(kSqlServerProvider, oledb::kNoTable);
    // The table does exist, but on this provider the refusal is believed and the catalog does not
    // overrule it.
    EXPECT_FALSE(server.While([&] { return server.session.bTableExists("orders"); }));
}

class DescribingOnOracle : public testing::Test, protected Workplace {
protected:
    DescribingOnOracle() : Workplace(kOracleProvider) { CreateOrders(database); }
};

TEST_F(DescribingOnOracle, KeysComeFromTheDictionary) {
    const CCallLog log;
    DataFile orders(session, "orders");
    // No catalog object is created at all, so the keys cannot have come from there.
    EXPECT_EQ(log.nCount("New.Catalog"), 0U);
    EXPECT_THAT(KeysOf(orders.Description()), kDictionaryKeys);
    EXPECT_EQ(orders.Description().nGetKeyCount(), 2);  // single columns are marked, but not listed
    EXPECT_EQ(CodesBy(orders, "code"), "abc");
    EXPECT_EQ(CodesBy(orders, "shop_day"), "cab");
}

TEST_F(DescribingOnOracle, TheOwnerIsTheUserUnlessTheNameHasOne) {
    // The quote in the name has to be doubled inside the text literal of the dictionary query, or
    // the statement would break off at it.
    database.Execute("CREATE TABLE \"it's a\" (id INTEGER)");
    // Relies on the dictionary query being the last statement that Describe sends. The log lives
    // only inside the lambda, so it holds the statements for one table.
    const auto lastStatementFor = [&](const char* table) {
        const CCallLog log;
        session.Describe(table);
        return log.GetStatements().back();
    };
    EXPECT_THAT(lastStatementFor("it's a"),
                HasSubstr("OWNER='TESTER' AND ALL_IND_COLUMNS.TABLE_NAME='IT''S A'"));
    EXPECT_THAT(lastStatementFor("main.orders"),
                HasSubstr("OWNER='MAIN' AND ALL_IND_COLUMNS.TABLE_NAME='ORDERS'"));
}

TEST_F(DescribingOnOracle, AnIndexThatCannotBeReadWholeIsNoKey) {
    // The dictionary has eight rows, of which the last three are those of one unique index.
    const CScopedFault fault({.member = "Recordset.MoveNext", .nth = 6});
    // Five moves lead to the sixth row, the first of the index total, and the sixth move fails.
    // That index is dropped whole: kept with only its first part, it would claim that placed alone
    // is unique. The four keys read before it remain.
    EXPECT_THAT(KeysOf(*session.Describe("orders")),
                UnorderedElementsAre("id unique", "code unique", "shop", "SHOP_DAY: shop, placed"));
    EXPECT_THAT(session.LastError().what(), HasSubstr("ALL_IND_COLUMNS"));
}

}  // namespace
}  // namespace ov::test
