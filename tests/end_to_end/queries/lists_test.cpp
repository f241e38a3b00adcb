// What the module lists, against what each engine's own catalogue says.
#include "testbed/host/lists.h"

#include <gmock/gmock.h>

#include "testbed/ado/calls.h"
#include "testbed/host/host.h"
#include "testbed/host/session.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::test {
namespace {

using namespace testbed;
using namespace testing;
using enum TableListOption;
using Names = std::vector<std::string>;

// In the order of a sorted list.
const Names kTables = {"a`b", "it's", "order", "Order Lines", "say \"x\"; --", "Zoo", "été 日本"};
// The space makes quoting necessary, and the b puts the view second in a sorted list, just after
// a`b.
constexpr char kView[] = "big orders";

// Doubles the quotes inside the name, as SQL asks: a"b becomes "a""b". Other characters, the
// backtick among them, pass unchanged.
std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char character : name)
        quoted.append(character == '"' ? 2 : 1, character);
    return quoted + '"';
}

class Lists : public OnEachEngine {
protected:
    // A table's second column bears the table's own name, so the awkward names are tried as
    // columns too. The view reads from "order" and has to be created after the tables.
    void CreateAwkwardTables() {
        for (const std::string& name : kTables)
            database.Execute("CREATE TABLE " + Quoted(name) + " (id {identity}, " + Quoted(name) +
                             " INTEGER)");
        database.Execute("CREATE VIEW " + Quoted(kView) + " AS SELECT id FROM \"order\"");
    }

    // MySQL treats a schema and a database as one thing, hence DATABASE(). Engines without an
    // information schema must not get here; both users of this method turn off before calling it.
    std::string CurrentSchema() {
        return database.Line(database.bHas(Quirk::MySqlDialect) ? "SELECT DATABASE()"
                                                                : "SELECT current_schema()");
    }

    Names TablesInCatalogue() {
        // SQLite keeps sqlite_sequence for its own numbering and lists it among its tables. It is
        // left out here because the module counts it as a system table.
        if (database.bHas(Quirk::LacksInformationSchema))
            return database.Lines(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'");
        return database.Lines(
            "SELECT table_name FROM information_schema.tables"
            " WHERE table_type = 'BASE TABLE' AND table_schema = '" +
            CurrentSchema() + "'");
    }

    // With '|' for each tab, and "?" for the key's name where the engine forgets it.
    Names Shown(const std::string& relations) {
        Names lines = LinesOf(relations);
        for (std::string& line : lines) {
            // The name must be replaced while the tabs are still there, since the first tab marks
            // where it ends.
            if (database.bHas(Quirk::ForgetsForeignKeyNames))
                line.replace(0, line.find('\t'), "?");
            std::ranges::replace(line, '\t', '|');
        }
        return lines;
    }
    // Gives expected lines the same "?" that Shown puts into the real ones, so one expectation
    // serves all engines.
    std::string Key(const std::string& name) {
        return database.bHas(Quirk::ForgetsForeignKeyNames) ? "?" : name;
    }

    // Must stay above session, which is built from its driver and is destroyed before it.
    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(Lists);

TEST_P(Lists, TablesAreThoseOfTheCatalogue) {
    // With nothing to list, the answer is an empty string and not an error.
    EXPECT_EQ(session.ListTables({UserTables, Views, Sorted}), "");
    CreateAwkwardTables();

    EXPECT_THAT(LinesOf(session.ListTables()), UnorderedElementsAreArray(TablesInCatalogue()));
    // Case does not count in the sorting: Order Lines follows order, where plain byte order would
    // put it ahead of a`b.
    EXPECT_EQ(LinesOf(session.ListTables({UserTables, Sorted})), kTables);
    EXPECT_EQ(session.ListTables({Views, Procedures}), kView);
    // Explicitly empty options ask for nothing, unlike the call without an argument, which gives
    // the user tables.
    EXPECT_EQ(session.ListTables({}), "");

    // Views come after the tables, unless the list is sorted.
    EXPECT_EQ(LinesOf(session.ListTables({UserTables, Views})).back(), kView);
    // An extended line has four fields, with the name first and the kind last; the two between are
    // empty here.
    const Names extended = LinesOf(session.ListTables({UserTables, Views, Sorted, Extended}));
    ASSERT_THAT(extended, SizeIs(kTables.size() + 1));
    EXPECT_THAT(FieldsOf(extended[0]), ElementsAre("a`b", "", "", "TABLE"));
    EXPECT_THAT(FieldsOf(extended[1]), ElementsAre(kView, "", "", "VIEW"));

    SqlConnection sql(host.Driver(), database.Settings());
    // A condition that is never true would empty the list if it were applied. The lists are equal,
    // so it has no effect here.
    EXPECT_EQ(sql.ListTables(UserTables, "AND 0 = 1"), session.ListTables());
}

TEST_P(Lists, EveryListedTableGivesItsColumns) {
    CreateAwkwardTables();
    SqlConnection sql(host.Driver(), database.Settings());
    // The names go back just as they were listed, without quotes, so what one call returns must be
    // fit to pass to the next.
    for (const std::string& name : LinesOf(sql.ListTables()))
        EXPECT_THAT(LinesOf(sql.ListColumns(name)), ElementsAre("id", name));
    EXPECT_EQ(sql.ListColumns(kView), "id");

    // The key names its columns in the opposite order to the table, so the result z, a shows that
    // the table's order counts.
    database.Execute("CREATE TABLE pair (z INTEGER, a INTEGER, PRIMARY KEY (a, z))");
    EXPECT_THAT(LinesOf(sql.ListColumns("pair")), ElementsAre("z", "a")) << "a composite key is no column";
    EXPECT_THAT(ErrorOf([&] { sql.ListColumns("nowhere"); }).what(), HasSubstr("nowhere"));
}

TEST_P(Lists, SchemasAreThoseOfTheCatalogue) {
    if (database.bHas(Quirk::LacksInformationSchema)) {
        // An engine that cannot answer must raise an error that says what it lacks, not return an
        // empty list.
        EXPECT_THAT(ErrorOf([&] { session.ListSchemas(); }).what(), HasSubstr("INFORMATION_SCHEMA"));
        return;
    }
    // Other tests may make and drop databases on the same server meanwhile.
    CreateAwkwardTables();
    const std::string schema = CurrentSchema();
    EXPECT_THAT(FieldsOf(session.ListSchemas()), IsSupersetOf({schema, std::string("information_schema")}));

    // A line holds a schema and then its tables, split by tabs. Searching with the tab included
    // keeps a schema from matching another whose name merely starts the same.
    const auto tablesOfSchema = [&](ListOptions options) {
        for (const std::string& line : LinesOf(session.ListSchemas(options))) {
            if (line.starts_with(schema + '\t'))
                return FieldsOf(line.substr(schema.size() + 1));
        }
        // Keeps a missing schema apart from one without tables; otherwise the check for no system
        // tables would pass when the schema was not listed at all.
        return Names{"(no line)"};
    };
    // Compared without order even though Sorted is asked for, because the catalogue's own list
    // comes unsorted.
    EXPECT_THAT(tablesOfSchema({UserTables, Sorted}), UnorderedElementsAreArray(TablesInCatalogue()));
    EXPECT_THAT(tablesOfSchema(Views), ElementsAre(kView));
    EXPECT_THAT(tablesOfSchema(SystemTables), IsEmpty());
}

TEST_P(Lists, RelationsLeaveAndReachATable) {
    // The tables form a chain: line refers to "order", which refers to "it's". Each must exist
    // before the one that points to it.
    database.Execute(R"(CREATE TABLE "it's" (id INTEGER PRIMARY KEY))");
    database.Execute(R"(CREATE TABLE "order" (y INTEGER, "n r" INTEGER, buyer INTEGER, PRIMARY KEY (y, "n r"),
        CONSTRAINT "by whom" FOREIGN KEY (buyer) REFERENCES "it's" (id) ON DELETE RESTRICT ON UPDATE CASCADE))");
    database.Execute(R"(CREATE TABLE line (b INTEGER, a INTEGER,
        CONSTRAINT part FOREIGN KEY (a, b) REFERENCES "order" (y, "n r") ON DELETE SET NULL))");
    database.Execute("CREATE TABLE alone (id INTEGER PRIMARY KEY)");
    // The fields are the key, the table referred to with its columns and 0,N, then the table that
    // refers with its columns and 0,1. Columns follow the key's order: part gives a,b although
    // line declares b first.
    const std::string buyer = Key("by whom") + "|it's|id|0,N|order|buyer|0,1";
    const std::string part = Key("part") + "|order|y,n r|0,N|line|a,b|0,1";

    EXPECT_THAT(Shown(session.ListRelations("it's")), ElementsAre(buyer));
    // "order" stands in the middle of the chain, so it gets both the key that leaves it and the
    // one that reaches it. The capitals show that case is ignored.
    EXPECT_THAT(Shown(session.ListRelations("ORDER")), UnorderedElementsAre(buyer, part));
    EXPECT_THAT(Shown(session.ListRelations(*session.Describe("line"))), ElementsAre(part));
    EXPECT_EQ(session.ListRelations("alone"), "");
    // The star stands for all tables, and a key is still listed once, not once for each end.
    // Extended adds two numbers to a line, and these differ between the two keys, as do their ON
    // DELETE and ON UPDATE rules.
    EXPECT_THAT(Shown(session.ListRelations("*", Extended)),
                UnorderedElementsAre(buyer + "|2022|2021", part + "|2021|2023"));

    const CScopedFault fault({.member = "Key.get_RelatedTable"});
    EXPECT_EQ(ErrorOf([&] { session.ListRelations("*"); }).id, 170193U);
}

TEST_P(Lists, ProviderTypesAreOnesThatTheEngineTakes) {
    const std::string list = session.ListProviderTypes();
    EXPECT_EQ(SqlConnection(host.Driver(), database.Settings()).ListProviderTypes(), list);
    EXPECT_THAT(LinesOf(list), IsSupersetOf({
                                   "BOOLEAN\t1",
                                   "BIGINT\t3",
                                   "SMALLINT\t13",
                                   "DATE\t17",
                                   "TIME\t18",
                                   "VARCHAR\t20",
                               }));
    // The names of these two types vary by engine, so only the ends of their lines are fixed.
    EXPECT_THAT(LinesOf(list), AllOf(Contains(EndsWith("TEXT\t7")), Contains(EndsWith("\t4"))));

    std::string columns;
    for (const std::string& line : LinesOf(list)) {
        const std::string type = FieldsOf(line).at(0);
        // The length of the text so far serves as a unique column number: were BOOLEAN first, it
        // would be c0 and the next column c12. Types starting with VAR get a length, which not all
        // engines let them omit.
        columns +=
            ", c" + std::to_string(columns.size()) + " " + type + (type.starts_with("VAR") ? "(9)" : "");
    }
    // The real test is that the engine accepts the listed names in a table; substr drops the
    // leading comma and space.
    EXPECT_NO_THROW(database.Execute("CREATE TABLE every_type (" + columns.substr(2) + ")"));
}

// These depend on the provider, and not on the engine behind it.
class ProviderLists : public Test {
protected:
    // The provider is a parameter so that a derived fixture can run on another one with the same
    // table and view.
    explicit ProviderLists(const char* provider = kBridgeProvider) : database(provider) {
        database.Execute("CREATE TABLE people (id {identity})");
        database.Execute("CREATE VIEW adults AS SELECT * FROM people");
    }

    TestDatabase database;
    Host host;
    Session session{host.Driver(), database.Settings()};
};

TEST_F(ProviderLists, ProvidersHaveFriendlyNamesAndJetBringsItsFormats) {
    constexpr size_t kJetFormats = 8;
    const Names lines = LinesOf(session.ListProviders());
    ASSERT_THAT(lines, SizeIs(InstalledProviders().size() + kJetFormats));
    // The installed providers come first, in their own order, and the eight Jet formats after
    // them.
    for (size_t index = 0; index < InstalledProviders().size(); ++index)
        EXPECT_EQ(FieldsOf(lines[index]).at(1), InstalledProviders()[index].name);
    EXPECT_THAT(lines, IsSupersetOf({"ODBC via OLE DB\tMSDASQL", "Access 2000\tMicrosoft.Jet.OLEDB.4.0",
                                     "SQL Server (OLE DB Provider for SQL Server)\tSQLOLEDB",
                                     "Oracle (Oracle Provider for OLE DB)\tOraOLEDB.Oracle",
                                     "SQL Native Client\tSQLNCLI",
                                     "MS Excel\tMicrosoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;"}));

    // One failed read costs only the line it belonged to, here the first; the rest are still
    // listed.
    const CScopedFault unreadable({.member = "Rowset.GetData", .nth = 2});
    EXPECT_EQ(LinesOf(session.ListProviders()), Names(lines.begin() + 1, lines.end()));
    // If no rows can be fetched the whole list is empty, the Jet formats included, and no error is
    // raised.
    const CScopedFault noRows({.member = "Rowset.GetNextRows"});
    EXPECT_EQ(session.ListProviders(), "");
}

TEST_F(ProviderLists, ACatalogThatCannotBeOpenedIsAFailureNotAnEmptyList) {
    const CScopedFault fault({.member = "Catalog.put_ActiveConnection"});
    EXPECT_THAT(ErrorOf([&] { session.ListTables(); }).what(), HasSubstr("made to fail"));
    // The fault strikes once, so this second call, still within its scope, shows that the failed
    // opening left nothing behind to spoil the next.
    EXPECT_EQ(session.ListTables(), "people");
}

TEST_F(ProviderLists, AFailureKeepsWhatWasListedBeforeIt) {
    const ListOptions all{UserTables, SystemTables, Views};
    // Sets the order of the groups: user tables, system tables, views. The next call fails at the
    // third group and should keep the first two.
    EXPECT_THAT(LinesOf(session.ListTables(all)), ElementsAre("people", "sqlite_sequence", "adults"));

    const CScopedFault fault({.member = "Catalog.get_Views"});
    Value list;
    // The driver is called directly because it returns false and fills list as far as it got; the
    // session's own method throws, and the partial list would be lost.
    EXPECT_FALSE(host.Driver().bListTables(list.Typed(), session.Description(), all.nBits()));
    EXPECT_THAT(LinesOf(list.Text()), ElementsAre("people", "sqlite_sequence"));
    EXPECT_THAT(session.LastError().what(), HasSubstr("view"));
}

TEST_F(ProviderLists, ProviderTypesLeaveAClosedConnectionClosed) {
    testbed::ConnectionSettings settings = database.Settings();
    // Under another name the settings describe a connection that is not open yet, so the driver
    // has to open one for itself.
    settings.name = "another";
    const CCallLog log;
    Value list;
    EXPECT_TRUE(
        host.Driver().bListProviderTypes(MakeRef<ConnectionDescription>(settings).Get(), list.Typed()));
    // This call is in the log as well. The counts of one therefore also show that the session's
    // call opens and closes no further connection.
    EXPECT_EQ(list.Text(), session.ListProviderTypes());
    EXPECT_EQ(log.nCount("Connection.Open"), 1U);
    EXPECT_EQ(log.nCount("Connection.Close"), 1U);
}

class OracleLists : public ProviderLists {
protected:
    OracleLists() : ProviderLists(kOracleProvider) {}
};

TEST_F(OracleLists, TablesComeFromTheDictionaryWithTheirOwner) {
    database.Execute(R"(CREATE TABLE "order lines" (id INTEGER))");
    database.Execute(R"(CREATE TABLE "group" (id INTEGER))");
    const CCallLog log;
    // The names come in upper case after their owner, quoted where they hold a space or are a
    // reserved word. Sorting goes by the bare name: a quote counted as a character would put
    // "GROUP" before ADULTS.
    EXPECT_THAT(LinesOf(session.ListTables({UserTables, SystemTables, Views, Procedures, Sorted})),
                ElementsAre("TESTER.ADULTS", "TESTER.\"GROUP\"", "TESTER.\"ORDER LINES\"", "TESTER.PEOPLE"));
    EXPECT_THAT(FieldsOf(session.ListTables({Views, Extended})),
                ElementsAre("TESTER.ADULTS", "", "TESTER", "VIEW"));
    // Here empty options give the three user tables, where the other providers give nothing.
    // Sorted alone, on the next line, is not empty and names no kind, so it yields an empty list.
    EXPECT_THAT(LinesOf(session.ListTables({})), SizeIs(3));
    EXPECT_EQ(session.ListTables(Sorted), "");
    EXPECT_EQ(log.nCount("New.Catalog"), 0U);
    // Procedures were asked for above, yet the source dictionary is never queried for them.
    EXPECT_THAT(log.GetStatements(), Each(Not(HasSubstr("ALL_SOURCE"))));

    const CScopedFault fault({.member = "Recordset.MoveNext"});
    // Starts with a value so that a list left untouched would be noticed. A failure while reading
    // the dictionary clears it to null and keeps no partial list.
    Value list = "stale";
    EXPECT_FALSE(host.Driver().bListTables(list.Typed(), session.Description(), 0));
    EXPECT_TRUE(list.bIsNull());
}

}  // namespace
}  // namespace ov::test
