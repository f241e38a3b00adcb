// Creating, emptying and dropping a table, on every road.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

const Fault kNoCatalog{.member = "New.Catalog", .times = Fault::kAlways};
const Fault kRefusedDrop{.textContains = "DROP TABLE", .times = Fault::kAlways};

class Tables : public WithParts {};
OV_RUN_ON_EACH_ROAD(Tables);

TEST_P(Tables, AnEmptiedTableStaysAndCanBeFilledAgain) {
    ASSERT_TRUE(parts.First("name"));
    parts.DeleteAll();
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_FALSE(parts.bIsOpen());

    parts.Open();
    EXPECT_THAT(ErrorOf([&] { parts.Delete(); }), IsFailure());
    EXPECT_FALSE(parts.First("name"));
    parts.Add({{"name", "nut"}});
    EXPECT_EQ(Onward(parts.First()), "nut");
}

TEST_P(Tables, ADroppedTableIsGoneUntilItIsCreatedAgain) {
    ASSERT_TRUE(parts.First("name"));
    parts.Drop();
    EXPECT_FALSE(database.bHasTable("parts"));
    EXPECT_EQ(ErrorOf([&] { parts.Open(); }).kind, ErrorKind::TableNotFound);
    parts.Drop();

    parts.Open(Opening::OpenOrCreate);
    parts.Add({{"name", "cog"}});
    EXPECT_THAT(Rows(), ElementsAre("1|cog|NULL"));
}

TEST_P(Tables, CreatingReplacesATableAndOpenOrCreateKeepsIt) {
    parts.Close();
    parts.Open(Opening::OpenOrCreate);
    EXPECT_EQ(Rows(), kFirstRows);
    parts.Open(Opening::Create);
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_P(Tables, AProbeThatTimesOutDoesNotCostTheTable) {
    parts.Close();
    {
        const CScopedFault timeOut(
            {.textContains = "SELECT", .times = Fault::kAlways, .errors = {{"Timeout expired", "HYT00"}}});
        EXPECT_THAT(ErrorOf([&] { parts.Open(Opening::OpenOrCreate); }), IsFailure());
    }
    EXPECT_EQ(Rows(), kFirstRows);
}

TEST_P(Tables, ADropSucceedsOnlyWhenTheTableIsKnownToBeGone) {
    const CScopedFault noCatalog(kNoCatalog);
    {
        const CScopedFault refusal(kRefusedDrop);
        EXPECT_THAT(ErrorOf([&] { parts.Drop(); }), IsFailure());
        EXPECT_THAT(ErrorOf([&] { parts.Open(Opening::Create); }), IsFailure());

        // A table that somebody has locked cannot be looked at either.
        const CScopedFault locked({.textContains = "SELECT", .times = Fault::kAlways});
        EXPECT_THAT(ErrorOf([&] { parts.Drop(); }), IsFailure());
    }
    EXPECT_EQ(Rows(), kFirstRows);
    parts.Drop();
    EXPECT_FALSE(database.bHasTable("parts"));
    parts.Drop();
}

class NewTables : public OnEachRoad {
protected:
    static Ref<ITableDescription> DeclareOrder() {
        return DeclareTable("my order",
                            {{"group", ItemType::Int32, 0, KeyFlag::Primary},
                             {"a code", ItemType::Text, 5, KeyFlag::Unique},
                             {"x", ItemType::Int32, 0, KeyFlag::Duplicates},
                             {"y", ItemType::Int32},
                             {.name = "x and y", .key = KeyFlag::Unique, .components = {"x", "y"}}});
    }

    void ExpectAwkwardNamesAndKeysToWork() {
        DataFile file(session, DeclareOrder(), Opening::Create);
        EXPECT_THAT(file.LastError(), Succeeded());
        const auto add = [&](int32_t id, const char* code, int32_t y) {
            return ErrorOf([&] { file.Add({{"group", id}, {"a code", code}, {"x", 0}, {"y", y}}); });
        };
        EXPECT_THAT(add(1, "a", 1), Succeeded());
        EXPECT_THAT(add(2, "b", 2), Succeeded());
        EXPECT_THAT(add(1, "c", 3), IsRefusal(ErrorKind::DuplicateKey, "group"));
        EXPECT_THAT(add(3, "a", 3), IsRefusal(ErrorKind::DuplicateKey, "a code"));
        EXPECT_THAT(add(3, "c", 1), IsRefusal(ErrorKind::DuplicateKey, "x and y"));
        EXPECT_THAT(database.Lines(R"(SELECT * FROM "my order" ORDER BY 1)"),
                    ElementsAre("1|a|0|1", "2|b|0|2"));
        file.Drop();
        EXPECT_FALSE(database.bHasTable("my order"));
    }
};
OV_RUN_ON_EACH_ROAD(NewTables);

TEST_P(NewTables, HaveTheirKeysWhateverTheirNames) {
    ExpectAwkwardNamesAndKeysToWork();
}

TEST_P(NewTables, AreMadeWithSqlWhenThereIsNoCatalog) {
    const CScopedFault noCatalog(kNoCatalog);
    if (bThrough(kJetProvider))
        GTEST_SKIP() << "Jet needs the catalog to see that the table has arrived.";
    ExpectAwkwardNamesAndKeysToWork();
}

// A table without its unique key would take duplicates. The catalog's refusal leaves the work to SQL.
TEST_P(NewTables, AUniqueKeyThatTheCatalogRefusesIsMadeWithSql) {
    const Fault refusals[] = {
        {.member = "Indexes.Append", .textContains = "a code", .times = Fault::kAlways},
        {.member = "Indexes.Append", .textContains = "x and y", .times = Fault::kAlways},
        {.member = "Index.put_Unique", .times = Fault::kAlways},
    };
    for (const Fault& refusal : refusals) {
        SCOPED_TRACE(refusal.member + " " + refusal.textContains);
        const CScopedFault refused(refusal);
        ExpectAwkwardNamesAndKeysToWork();
    }
}

TEST_P(NewTables, AUniqueKeyThatNoWayCanMakeLeavesNoTable) {
    const CScopedFault byCatalog(
        {.member = "Indexes.Append", .textContains = "x and y", .times = Fault::kAlways});
    const CScopedFault bySql({.textContains = "CREATE UNIQUE INDEX", .times = Fault::kAlways});
    const ModuleError error = ErrorOf([&] { DataFile(session, DeclareOrder(), Opening::Create); });
    EXPECT_THAT(error.what(), HasSubstr("Table <my order> is not created without its unique key <x and y>"));
    EXPECT_FALSE(database.bHasTable("my order"));
}

TEST_P(NewTables, AnItemThatNoColumnCanHoldLeavesNoTable) {
    const auto table = DeclareTable("t", {{"id", ItemType::Int32}, {"odd", ItemType::NoItem}});
    const ModuleError error = ErrorOf([&] { DataFile(session, table, Opening::Create); });
    EXPECT_THAT(error, IsFailure());
    EXPECT_EQ(error.level, ErrorLevel::Recoverable);
    EXPECT_FALSE(database.bHasTable("t"));
}

}  // namespace
}  // namespace ov::test
