#include <cstring>

#include "platform/registry.h"
#include "tests/testbed/ado/ado_fixture.h"

namespace ov::test {
namespace {

TEST(Personalities, SqlServerSpeaksItsDialectAndKeepsItsIdentities) {
    TestDatabase database(kSqlServerProvider);
    const auto connection = Connect(database.ConnectionString());
    // Within brackets a doubled closing bracket stands for one, so the table is called a]b.
    Open(*connection, "CREATE TABLE [a]]b]( id INTEGER  IDENTITY PRIMARY KEY , name NVARCHAR(9) )");
    // The text 'TOP 1' must be stored as it is and not be translated as a row limit.
    Open(*connection, "INSERT INTO [a]]b] (name) VALUES (N'x'), (N'y'), (N'TOP 1')");
    // The inner query picks the highest id, 3, which leaves 1 and 2, and the outer order turns
    // them into 2, 1. Each TOP has to limit its own query, and a line break may stand before ORDER
    // BY.
    const auto rows = Open(*connection,
                           "SELECT TOP 2 * FROM [a]]b] WHERE id <> (SELECT TOP 1 id FROM [a]]b] ORDER BY id "
                           "DESC)\r\nORDER BY 1 DESC");
    // An identity can't be written. The refusal comes from the field itself, and the recordset can
    // still be read afterwards.
    EXPECT_EQ(FieldOf(*rows, "id")->put_Value(Int(9)), oledb::kErrorsOccurred);
    EXPECT_THAT(RemainingIds(*rows), ElementsAre(2, 1));
    // An unknown column in brackets must be an error and not pass as a piece of text.
    EXPECT_EQ(FailureOf([&] { Open(*connection, "SELECT [absent] FROM [a]]b]"); }), oledb::kErrorsInCommand);
}

TEST(Personalities, JetNumbersARowWhenItIsBegunAndHasOneDateType) {
    TestDatabase database(kJetProvider);
    const auto connection = Connect(database.ConnectionString());
    Open(*connection, "CREATE TABLE t( id COUNTER PRIMARY KEY , born DATE )");
    const auto rows = Open(*connection, "SELECT * FROM `t`");
    // Uses up number 1, and the row is then deleted, so the next number shows whether it is given
    // out again.
    Add(*rows, {});
    Check(rows->Delete(ado::Affect::Current));
    Check(rows->AddNew(Variant::Missing(), Variant::Missing()));
    // Read before Update: the number is there as soon as the row is begun.
    EXPECT_EQ(ValueOf(*rows, "id").lVal, 2);
    // COM dates count days from 30 December 1899, so 2.5 is noon on 1 January 1900.
    Update(*rows, {{"born", Variant::FromDate(2.5)}});
    EXPECT_EQ(Get(*FieldOf(*rows, "born"), &ado::Field::get_Type), DataType::Date);
    EXPECT_EQ(database.Line("SELECT * FROM t"), "2|1900-01-01 12:00:00");
}

TEST(Personalities, OracleHasItsDictionaryLiteralsAndErrorNumbers) {
    TestDatabase database(kOlderOracleProvider);
    const auto connection = Connect(database.ConnectionString());
    Open(*connection, "CREATE TABLE t( id INTEGER PRIMARY KEY , seen DATE, name VARCHAR2(5) )");
    Open(*connection, "CREATE INDEX pair ON t (name, seen)");
    Open(*connection,
         "INSERT INTO TESTER.t VALUES (1, TO_TIMESTAMP( '20240229235958007', 'YYYYMMDDHH24MISSFF3'), N'a')");
    // Joining an empty text turns the column into characters, so the line shows what is stored,
    // down to the milliseconds.
    EXPECT_EQ(database.Line("SELECT seen || '' FROM t"), "2024-02-29 23:59:58.007");
    // Day 45352 is 1 March 2024. The two bounds enclose 29 February, and the row lies two seconds
    // before its end.
    const auto rows =
        Open(*connection, "SELECT id FROM t WHERE seen > TO_DATE( '20240229', 'YYYYMMDD') AND seen < ( ? )",
             {.parameters = {Variant::FromDate(45352)}});
    EXPECT_EQ(Get(*rows, &ado::Recordset::get_CursorType), ado::CursorType::ForwardOnly);
    EXPECT_THAT(RemainingIds(*rows), ElementsAre(1));
    EXPECT_THAT(RemainingIds(*Open(*connection, "SELECT id FROM t ORDER BY id FETCH FIRST 1 ROWS ONLY")),
                ElementsAre(1));

    // The dictionary holds names in capitals, so the query asks for 'T' although the table was
    // created as t.
    const auto parts = Open(*connection,
                            "SELECT ALL_IND_COLUMNS.INDEX_NAME, COLUMN_NAME, ALL_INDEXES.UNIQUENESS FROM "
                            "SYS.ALL_IND_COLUMNS, SYS.ALL_INDEXES "
                            "WHERE ALL_IND_COLUMNS.INDEX_NAME=ALL_INDEXES.INDEX_NAME AND INDEX_OWNER=OWNER "
                            "AND TABLE_OWNER='TESTER' AND TABLE_NAME='T' "
                            "ORDER BY INDEX_NAME, COLUMN_POSITION");
    std::vector<std::string> lines;
    for (; !bIsEof(*parts); Check(parts->MoveNext()))
        lines.push_back(ToUtf8(ValueOf(*parts, "COLUMN_NAME").GetText()) + ' ' +
                        ToUtf8(ValueOf(*parts, "UNIQUENESS").GetText()));
    // The parts of "pair" come in index order, NAME before SEEN, and the index of the primary key
    // sorts after them.
    EXPECT_THAT(lines, ElementsAre("NAME NONUNIQUE", "SEEN NONUNIQUE", "ID UNIQUE"));

    // Id 1 is taken already, and ORA-00001 is Oracle's number for a broken unique constraint.
    EXPECT_THAT([&] { Open(*connection, "INSERT INTO t (id) VALUES (1)"); },
                testing::ThrowsMessage<AdoError>(testing::StartsWith("ORA-00001")));
    Open(*connection, "DROP TABLE t CASCADE CONSTRAINT");
    EXPECT_FALSE(database.bHasTable("t"));
}

TEST(Personalities, AProviderCanRefuseParameterTypes) {
    const TestDatabase database(kPlainProvider);
    // In place before the connection opens, and undone at the end of the test.
    const CScopedPersonality picky([](Personality& personality) {
        personality.refusedParameterTypes = {DataType::BStr};
        personality.refusedParameterResult = oledb::kBadTypeName;
    });
    const auto connection = Connect(database.ConnectionString());
    // An integer isn't on the refused list, and 1-(-1) gives 2. If the value were pasted into the
    // text, "1--1" would start an SQL comment.
    EXPECT_THAT(RemainingIds(*Open(*connection, "SELECT 1-? AS id", {.parameters = {Int(-1)}})),
                ElementsAre(2));
    EXPECT_EQ(FailureOf([&] { Open(*connection, "SELECT ?", {.parameters = {Text("a")}}); }),
              oledb::kBadTypeName);
}

TEST(Personalities, ADataSourceIsInTheRegistryWhileItIsRegistered) {
    std::u16string driver;
    // The limit counts bytes, including the end of the string: "Oracle" takes 6 * 2 + 2 = 14, so
    // 12 is too few and reads as no value.
    const auto read = [&](size_t maxBytes) {
        return platform::eReadRegistryText(platform::RegistryRoot::CurrentUser,
                                           u"Software\\ODBC\\odbc.ini\\ODBC Data Sources", u"LEDGER",
                                           maxBytes, driver);
    };
    {
        // Registered in small letters and read in capitals, as registry names ignore case. The
        // inner scope ends the registration before the last reading.
        const CRegisteredDataSource source("ledger", {.driverName = "Oracle"});
        EXPECT_EQ(read(12), platform::RegistryResult::NoValue);
        EXPECT_EQ(read(14), platform::RegistryResult::Found);
        EXPECT_EQ(driver, u"Oracle");
    }
    EXPECT_EQ(read(14), platform::RegistryResult::NoValue);
}

TEST(Enumerator, ListsTheInstalledProviders) {
    // The provider writes straight into this layout at the offsets given below, so the order of
    // the members is free.
    struct Row {
        oledb::SourceType type;
        char name[64];
    };
    // Column 1 of an enumerator's rowset is the name of a source and column 4 its type. The text
    // is limited to the size of the array.
    const oledb::Binding bindings[] = {
        {.ordinal = 1,
         .valueOffset = offsetof(Row, name),
         .parts = oledb::kPartValue,
         .maxLength = sizeof Row::name,
         .type = oledb::BindingType::Text},
        {.ordinal = 4,
         .valueOffset = offsetof(Row, type),
         .parts = oledb::kPartValue,
         .type = oledb::BindingType::UInt32},
    };
    const CAdoClasses classes;
    Ref<com::IUnknown> object;
    Ref<oledb::IRowset> rowset;
    Ref<oledb::IAccessor> accessors;
    oledb::AccessorHandle accessor = 0;
    Check(Create<oledb::ISourcesRowset>(oledb::kEnumeratorClass)
              ->GetSourcesRowset(nullptr, oledb::IRowset::kIid, 0, nullptr, object.Out()));
    // One object serves both interfaces: the rowset fetches rows, and the accessor tells it how to
    // lay them out.
    Check(com::QueryInterface(*object, rowset));
    Check(com::QueryInterface(*object, accessors));
    Check(accessors->CreateAccessor(oledb::AccessorKind::RowData, 2, bindings, sizeof(Row), &accessor,
                                    nullptr));

    std::vector<std::string> names;
    oledb::RowHandle handle = 0;
    // Pointing at our own handle makes the provider fill it in, instead of allocating an array
    // that would have to be freed.
    oledb::RowHandle* handles = &handle;
    // The end of the rows is reported by a success code other than kOk, so testing merely for
    // failure would never stop.
    for (uint32_t count = 0; rowset->GetNextRows(0, 0, 1, &count, &handles) == com::kOk;) {
        Row row{};
        Check(rowset->GetData(handle, accessor, &row));
        // The values are already copied into the local row. The handle is released before the next
        // fetch, as a rowset may refuse more rows while old ones are held.
        Check(rowset->ReleaseRows(count, handles, nullptr, nullptr, nullptr));
        // Entries of another kind than data sources are left out, or the count below wouldn't
        // match the providers.
        if (row.type == oledb::SourceType::DataSource)
            names.emplace_back(row.name);
    }
    EXPECT_EQ(names.size(), InstalledProviders().size());
    EXPECT_THAT(names, testing::IsSupersetOf<const char*>({kBridgeProvider, kJetProvider, kOracleProvider}));
}

}  // namespace
}  // namespace ov::test
