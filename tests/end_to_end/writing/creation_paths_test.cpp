// The ways in which a table comes to be: through the catalog or with SQL, and as each provider needs it.
#include <cstdio>

#include "foundation/scope.h"
#include "tests/end_to_end/writing/writing.h"
#include "tests/support/skipped_sleeps.h"

namespace ov::test {
namespace {

using testing::StartsWith;

const Fault kRefusedAppend{.member = "Tables.Append", .times = Fault::kAlways};

// Filters a copy of the log by prefix and keeps the order of sending. The match is case-sensitive,
// and "CREATE" takes in indexes as well as tables, so tests that count tables ask for "CREATE
// TABLE".
std::vector<std::string> Sent(const CCallLog& log, std::string_view verb) {
    std::vector<std::string> statements = log.GetStatements();
    std::erase_if(statements, [&](const std::string& sql) { return !sql.starts_with(verb); });
    return statements;
}

// The DataFile is a temporary that is gone before the error is returned, so callers check the
// result through the database or a new description, not through an open file.
ModuleError Create(Workplace& place, const Ref<ITableDescription>& table = DeclareParts()) {
    return ErrorOf([&] { DataFile(place.session, table, Opening::Create); });
}

TEST(CatalogCreation, AColumnTakesTheFirstTypeThatTheProviderAccepts) {
    using enum ado::DataType;
    const CScopedPersonality fussy([](Personality& provider) {
        provider.refusedColumnTypes = {SmallInt, Integer, Currency, Decimal, VarWChar, BStr};
    });
    Workplace place(kBridgeProvider);
    const CCallLog log;
    ASSERT_THAT(Create(place, DeclareTable("t", {{"first", ItemType::Int16},
                                                 {"price", ItemType::Currency},
                                                 {"name", ItemType::WideText, 9}})),
                Succeeded());
    // No CREATE was sent, so the other types were tried within the catalog and SQL did not step
    // in.
    EXPECT_THAT(Sent(log, "CREATE"), IsEmpty());

    const Ref<ITableDescription> table = place.session.Describe("t");
    // With SmallInt and Integer refused, the Int16 item lands in a 64-bit column. The description
    // comes from the database, so it tells the type taken and not the one declared.
    EXPECT_EQ(ItemAt(*table, 0)->nGetType(), ItemType::Int64);
    // Currency and Decimal are both refused, and the column that is accepted instead still has six
    // decimals.
    EXPECT_EQ(ItemAt(*table, 1)->nGetScale(), 6);
    EXPECT_EQ(ItemAt(*table, 2)->nGetType(), ItemType::WideTextMemo);
}

TEST(CatalogCreation, AHalfMadeTableMakesWayForOneMadeWithSql) {
    // Only the type for long binary data is refused, so the catalog fails on one column of the
    // table and not on the table as such.
    const CScopedPersonality noBlobs(
        [](Personality& provider) { provider.refusedColumnTypes = {ado::DataType::LongVarBinary}; });
    Workplace place(kSqlServerProvider);
    const CCallLog log;
    DataFile parts(place.session, DeclareParts(), Opening::Create);
    EXPECT_THAT(parts.LastError(), Succeeded());
    EXPECT_EQ(Sent(log, "CREATE TABLE").size(), 1U);
    // The picture column is the one that the catalog could not make. Writing the byte "A" and
    // reading back hexadecimal 41 shows that the SQL table has it in working order.
    parts.Add({{"name", "cog"}, {"picture", Value::Binary("A")}});
    EXPECT_EQ(place.database.Line("SELECT id, name, picture FROM parts"), "1|cog|41");
}

TEST(CatalogCreation, ARefusedOrdinaryIndexCostsNeitherTheTableNorTheOtherIndexes) {
    Workplace place(kBridgeProvider);
    const CCallLog log;
    // The text narrows the fault to the index on "stock"; the other indexes are appended as usual.
    const CScopedFault refused({.member = "Indexes.Append", .textContains = "stock"});
    DataFile parts(place.session, DeclareParts(), Opening::Create);
    EXPECT_THAT(parts.LastError(), Succeeded());
    EXPECT_THAT(Sent(log, "CREATE"), IsEmpty());
    parts.Add({{"name", "cog"}, {"stock", 2}});
    parts.Add({{"name", "nut"}, {"stock", 1}});
    // Add without values stores the record still held, "nut", once more. The refusal on "name"
    // proves that this unique index was made after the other one had failed.
    EXPECT_THAT(ErrorOf([&] { parts.Add(); }), IsRefusal(ErrorKind::DuplicateKey, "name"));

    // The key still reads in its order. Only the table's description from the database shows what is missing.
    ASSERT_TRUE(parts.First("stock"));
    // "nut" has stock 1 and "cog" has stock 2, so "nut" comes first although it was added last.
    EXPECT_EQ(parts.Get("name").Text(), "nut");
    ASSERT_TRUE(parts.Next());
    EXPECT_EQ(parts.Get("name").Text(), "cog");
    const Ref<IItemDescription> stock = ItemAt(*place.session.Describe("parts"), 2);
    EXPECT_EQ(Narrow(stock->pszGetName()), "stock");
    EXPECT_FALSE(stock->bIsKey());
}

TEST(CatalogCreation, AProviderThatCannotDropLeavesThatToSql) {
    const CScopedPersonality noDrop([](Personality& provider) { provider.dropsTables = false; });
    Workplace place(kBridgeProvider);
    DataFile(place.session, DeclareParts(), Opening::Create).Drop();
    EXPECT_FALSE(place.database.bHasTable("parts"));
}

TEST(JetCreation, MakesTheDatabaseFileWhenThereIsNone) {
    Workplace jet(kJetProvider);
    ConnectionSettings settings = jet.Settings();
    // The name is derived from the workplace's own database, so the new file lies beside it and
    // does not touch it.
    settings.dataSource = jet.database.Source().database + ".new.db";
    // Declared outside the block below, so the file is removed at the end of the test, after the
    // handles in the block have been released, and also when an assertion fails.
    const ScopeExit remove([&] { std::remove(settings.dataSource->c_str()); });
    {
        HostFile file;
        // Both descriptions are temporaries whose references end with this statement, so the file
        // interface must hold its own to whatever it needs later.
        const auto parts = Ref<IFileInterface>::Adopt(jet.host.Driver().pGetFileInterface(
            MakeRef<ConnectionDescription>(settings).Get(), DeclareParts().Get()));
        // The order matters: the plain open has to fail while there is no file, and the failing
        // session after it shows that the attempt left none behind. Only then may bOpenOrCreate
        // make it.
        EXPECT_FALSE(parts->bOpen(&file, 0, 0));
        EXPECT_THAT(ErrorOf([&] { Session(jet.host.Driver(), settings); }), IsFailure())
            << "opening creates nothing";
        EXPECT_TRUE(parts->bOpenOrCreate(&file, 0, 0));
        parts->bClose(&file);
    }
    EXPECT_TRUE(Session(jet.host.Driver(), settings).bTableExists("parts"));
}

TEST(JetCreation, WaitsUntilTheTableIsListed) {
    const SkippedSleeps sleeps;
    const CScopedPersonality lazy([](Personality& provider) { provider.listingDelay = 2; });
    Workplace jet(kAceProvider);
    EXPECT_THAT(Create(jet), Succeeded());
    // A listing delay of 2 costs two waits of a second, hence 2000. Where sleeps cannot be skipped
    // nothing is counted, so 0 is expected.
    EXPECT_EQ(sleeps.nMilliseconds(), sleeps.bIsInEffect() ? 2000U : 0U);
}

TEST(JetCreation, IsUndoneWhenTheTableIsNeverListed) {
    const SkippedSleeps sleeps;
    if (!sleeps.bIsInEffect())
        GTEST_SKIP() << "It would take a minute.";
    // At a second for each wait, a delay of 1000 lies far beyond the 60 seconds after which the
    // module gives up.
    const CScopedPersonality lazy([](Personality& provider) { provider.listingDelay = 1000; });
    Workplace jet(kJetProvider);
    EXPECT_THAT(Create(jet), HasId(ErrorId::TableNotInCatalog));
    EXPECT_EQ(sleeps.nMilliseconds(), 60'000U);
    EXPECT_FALSE(jet.database.bHasTable("parts"));
}

TEST(SqlCreation, IsUndoneWhenTheTableCannotBeLookedUp) {
    Workplace jet(kJetProvider);
    const CScopedFault noAppend(kRefusedAppend);
    const CScopedFault noLookup({.member = "Tables.get_Item", .times = Fault::kAlways});
    const CCallLog log;
    EXPECT_THAT(Create(jet), HasId(ErrorId::PropertyAccessFailed));
    // One CREATE TABLE was sent, so there was a table to undo. Without this check, the absence of
    // "parts" below could also mean that none was ever made.
    EXPECT_EQ(Sent(log, "CREATE TABLE").size(), 1U);
    EXPECT_FALSE(jet.database.bHasTable("parts"));
}

TEST(SqlCreation, IsTheOnlyWayOnOracle) {
    Workplace oracle(kOracleProvider);
    const auto table = DeclareTable("T", {{"ID", ItemType::AutoId32},
                                          {"CODE", ItemType::Text, 5, KeyFlag::Unique},
                                          {"BORN", ItemType::Date, 0, KeyFlag::Duplicates},
                                          {.name = "PAIR", .components = {"CODE", "BORN"}}});
    const CCallLog log;
    DataFile file(oracle.session, table, Opening::OpenOrCreate);
    file.Drop();
    // Counted after the Drop, so neither creating nor dropping may touch a catalog.
    EXPECT_EQ(log.nCount("New.Catalog"), 0U);
    // Only the start and the end of the statement are matched, which leaves the rest of the index
    // name open.
    const auto indexOn = [](const char* columns) {
        return testing::AllOf(StartsWith("CREATE  INDEX OVIDX"),
                              testing::EndsWith(std::string(" ON T ( ") + columns + " ) "));
    };
    // CODE gets its uniqueness within the table and therefore no index of its own. Its length of 5
    // is declared as 6.
    EXPECT_THAT(
        Sent(log, "CREATE"),
        ElementsAre("CREATE TABLE T( ID NUMERIC(10,0)  PRIMARY KEY , CODE VARCHAR2(6)  UNIQUE , BORN DATE )",
                    indexOn("BORN"), indexOn("CODE,BORN")));
    EXPECT_THAT(Sent(log, "DROP"), ElementsAre("DROP TABLE T CASCADE CONSTRAINT"));
}

TEST(SqlCreation, TriesLongTypesForTextsThatAreRefusedForTheirLength) {
    Workplace oracle(kOracleProvider);
    // Matches any NVARCHAR2 whose length starts with a 6, as the 3000 wide characters of B
    // produce. A is a VARCHAR2 and is not affected.
    const CScopedFault tooLong({.textContains = "NVARCHAR2(6", .times = Fault::kAlways});
    const CCallLog log;
    const auto table = DeclareTable(
        "T", {{"A", ItemType::Text, 9}, {"B", ItemType::WideText, 3000}, {"C", ItemType::Text, 5000}});
    DataFile file(oracle.session, table, Opening::Create);
    EXPECT_THAT(file.LastError(), Succeeded());
    // The last CREATE is the one that went through. A keeps its ordinary type, so only the long
    // texts change.
    EXPECT_EQ(Sent(log, "CREATE").back(), "CREATE TABLE T( A VARCHAR2(10), B NCLOB, C CLOB )");
    file.Add({{"B", std::string(3000, 'b')}});
    EXPECT_EQ(oracle.database.Line("SELECT length(B) FROM T"), "3000");
}

TEST(SqlCreation, WritesAComputedColumnAsEachDatabaseWantsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {kBridgeProvider, R"("twice" INTEGER AS (n * 2) STORED, "next" INTEGER AS (n + 1) ))"},
        {kSqlServerProvider, "[twice] AS (n * 2) PERSISTED, [next] AS (n + 1) )"},
    };
    for (const auto& [provider, columns] : cases) {
        Workplace place(provider);
        // Lives for one round of the loop, so each provider starts with a fault of its own.
        const CScopedFault noAppend(kRefusedAppend);
        const CCallLog log;
        const auto table = DeclareTable(
            "t", {{"n", ItemType::Int32, 0, KeyFlag::Primary},
                  {.name = "twice", .type = ItemType::Int32, .expression = "n * 2", .expressionStored = true},
                  {.name = "next", .type = ItemType::Int32, .expression = "n + 1"}});
        DataFile file(place.session, table, Opening::Create);
        EXPECT_THAT(Sent(log, "CREATE"), ElementsAre(testing::EndsWith(columns)));
        file.Add({{"n", 4}, {"twice", 0}});
        file.Modify({{"n", 5}, {"next", 0}});
        // The zeros given for "twice" and "next" are ignored: with n = 5 the database computes 5 *
        // 2 = 10 and 5 + 1 = 6.
        EXPECT_EQ(place.database.Line("SELECT * FROM t"), "5|10|6");
    }
}

}  // namespace
}  // namespace ov::test
