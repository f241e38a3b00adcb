// The generic forms, which the OLE DB road replaces or does not reach.
#include "framework/description/table_description.h"
#include "testbed/host/host_table.h"
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Calls the SQL functions on a scripted MySQL connection and checks both the SQL they send and the
// text they give back. A test first puts rows into `script.answers`, since a statement takes its
// answer when it is executed. bExecute then stores the statement's number in `statement`, which
// the fetching and reading calls need, and these put their text into `out`. When a call fails,
// Failure reads its error number from the driver's context.
class SqlFunctions : public ScriptedDatabaseTest {
protected:
    // The list only points into `parameters`, which lives until the call has returned.
    bool bExecute(TextView sql, std::vector<SqlParameter> parameters = {}) {
        const SqlParameterList list{static_cast<int32_t>(parameters.size()), parameters.data()};
        return functions.bExecute(&statement, id, CWideString(sql).pszGetText(), &list, 0);
    }

    ScriptedConnection& connection = Connect(DatabaseKind::MySql);
    // Read from `connection`, so it must be declared after it.
    const int32_t id = connection.nGetId();
    int32_t statement = -1;
    Value out;
};

TEST_F(SqlFunctions, ParametersBecomeLiterals) {
    const Value minusOne = -1;
    const Value text = "it's";
    // Each parameter is a value, the position of its placeholder and its length. `:x` starts at 8
    // and takes two characters, `?` stands at 13. The blank before -1 matters: `a--1` would
    // contain `--`, which starts a comment in standard SQL.
    EXPECT_TRUE(bExecute(u"SET a=a-:x,b=?", {{minusOne.Typed(), 8, 2}, {text.Typed(), 13, 1}}));
    // Numbers start at 0, which is why the fixture marks a missing statement with -1.
    EXPECT_EQ(statement, 0);
    EXPECT_THAT(script.sent, ElementsAre("SET a=a- -1,b='it''s'"));
}

TEST_F(SqlFunctions, PlaceholdersMustAscendInsideTheText) {
    // The text `? ?` has three characters. In turn the lists go backwards, overlap at position 1,
    // start before the text, have a negative length, end at 4, and have an end that overflows 32
    // bits if it is computed as position plus length.
    const std::vector<SqlParameter> lists[] = {
        {{nullptr, 2, 1}, {nullptr, 0, 1}},
        {{nullptr, 0, 2}, {nullptr, 1, 1}},
        {{nullptr, -1, 1}},
        {{nullptr, 1, -1}},
        {{nullptr, 2, 2}},
        {{nullptr, INT32_MAX, INT32_MAX}},
    };
    for (const auto& list : lists) {
        EXPECT_FALSE(bExecute(u"? ?", list));
        EXPECT_EQ(Failure(), "error 43");
    }
    // The whole list is checked before anything goes to the database.
    EXPECT_THAT(script.sent, IsEmpty());
}

TEST_F(SqlFunctions, RowsAndColumns) {
    script.answers = {{{"a", "b", "c"}, {1, nullptr, "z"}}};
    ASSERT_TRUE(bExecute(u"SELECT"));
    // The names can be had before the first fetch.
    EXPECT_TRUE(functions.bGetColumnNames(out.Typed(), 0, statement, 0));
    EXPECT_EQ(out.Text(), "a\r\nb\r\nc");

    ASSERT_TRUE(functions.bFetch(0, statement, 0));
    // The limit counts columns: 0 means no limit, 2 gives the first two, and 9 is more than there
    // are and gives all three. NULL becomes an empty text but keeps its separator, so the columns
    // stay in place.
    for (const auto& [limit, row] : {std::pair{0, "1\t\tz"}, {2, "1\t"}, {9, "1\t\tz"}}) {
        EXPECT_TRUE(functions.bGetRowText(out.Typed(), 0, statement, u"\t", limit, 0));
        EXPECT_EQ(out.Text(), row);
    }
    // Columns count from 1 here. Numbers below that and numbers above the last column have
    // different errors.
    for (const auto& [column, failure] :
         {std::pair{0, "error 51"}, {INT32_MIN, "error 51"}, {4, "error 50"}}) {
        EXPECT_FALSE(functions.bGetColumnText(out.Typed(), 0, statement, column, 0));
        EXPECT_EQ(Failure(), failure);
    }

    // There was one row. The failed fetch leaves no current row behind, so the old values cannot
    // be read again.
    EXPECT_FALSE(functions.bFetch(0, statement, 0));
    EXPECT_FALSE(functions.bGetRowText(out.Typed(), 0, statement, u"\t", 0, 0));
    EXPECT_EQ(Failure(), "error 7");
}

TEST_F(SqlFunctions, AStatementKeepsItsConnectionAfterTheDisconnect) {
    script.answers = {{{"a"}, {1}}};
    ASSERT_TRUE(bExecute(u"SELECT"));
    // The open statement still holds the connection, so its rows can be fetched and read after
    // this.
    EXPECT_TRUE(functions.bDisconnect(id));
    EXPECT_TRUE(functions.bFetch(0, statement, 0));
    EXPECT_TRUE(functions.bGetColumnText(out.Typed(), 0, statement, 1, 0));
    EXPECT_TRUE(functions.bFreeStatement(0, statement, 0));
    // With the statement freed the driver no longer knows the number, and a new statement on it is
    // refused.
    EXPECT_FALSE(driver->pFindConnectionById(id));
    EXPECT_FALSE(bExecute(u"SELECT"));
}

// A connection asks its database for one value through a statement of the driver's SQL functions: a column
// of the first row, as text; where there is no row, or the statement fails, the value stays as it was.
TEST_F(SqlFunctions, AConnectionReadsOneValueOfTheFirstRow) {
    // The second answer has column names but no row. The third statement is the refused one and
    // finds no answer left.
    script.answers = {{{"a", "b"}, {1, "first"}, {2, "second"}}, {{"a", "b"}}};
    script.refused = "SELECT c";
    Value value = "before";
    const auto read = [&](TextView sql) {
        // The column index counts from 0 here, so 1 means `b`, unlike in bGetColumnText.
        return connection.bExecuteAndReadValue(*value.Typed(), 1, sql, errors) ? value.Text() : Failure();
    };
    EXPECT_EQ(read(u"SELECT a, b"), "first");
    // Finding no row counts as success, so `read` returns the value left by the call before.
    EXPECT_EQ(read(u"SELECT a, b WHERE 0=1"), "first");
    EXPECT_NE(read(u"SELECT c"), "first");
    EXPECT_EQ(value.Text(), "first");
    EXPECT_THAT(script.sent, ElementsAre("SELECT a, b", "SELECT a, b WHERE 0=1", "SELECT c"));
}

TEST_F(SqlFunctions, LocksNeedATransaction) {
    // Refused before any SQL is sent: the list at the end starts with BEGIN.
    EXPECT_FALSE(functions.bLockTable(id, u"t", 0));
    EXPECT_EQ(Failure(), "error 29");
    EXPECT_TRUE(functions.bBeginTransaction(0, id, 0));
    EXPECT_TRUE(functions.bSelectForUpdate(id, u"SELECT 1", 0));
    EXPECT_TRUE(functions.bCommitTransaction(id, 0, 0));
    EXPECT_THAT(script.sent, ElementsAre("BEGIN", "SELECT 1 FOR UPDATE", "COMMIT"));
}

TEST_F(SqlFunctions, AFailedStatementIsReportedByItsStartAndWithoutThePassword) {
    // Makes the reporting method callable from the test.
    struct Reporter : ScriptedResult {
        using ScriptedResult::ReportExecutionError;
        using ScriptedResult::ScriptedResult;
    };
    const auto result = MakeRef<Reporter>(Connect({}, {.dataSource = "DSN=shop;PWD=secret"}), script);
    // Nothing has been executed yet, so there is no column to give.
    EXPECT_FALSE(result->pGetColumn(0, errors));
    // The text has 5001 characters. The report keeps the first 5000, which end in `y`, so `xy` is
    // found and `xyz` is not.
    result->ReportExecutionError(Widen(std::string(4999, 'x') + "yz"), errors);
    EXPECT_THAT(
        Narrow(errors->pGetLastError()->pszGetDebugInfo()),
        AllOf(HasSubstr("DSN=shop"), HasSubstr("xy"), Not(HasSubstr("xyz")), Not(HasSubstr("secret"))));
}

TEST_F(SqlFunctions, TableLists) {
    // The script applies no WHERE and no ORDER BY. The view is therefore listed even where the
    // statement asks for tables, and a changed order is the module's own work.
    const Script::Rows tables = {{"name", "schema", "type"}, {"z", "a", "BASE TABLE"}, {"Y", "b", "VIEW"}};
    script.answers = {tables, tables};
    EXPECT_TRUE(functions.bListTables(out.Typed(), id, nullptr, 0x05));
    EXPECT_EQ(out.Text(), "a.z\r\nb.Y");
    EXPECT_EQ(script.sent[0],
              "SELECT TABLE_NAME, TABLE_SCHEMA, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES WHERE "
              "TABLE_TYPE='BASE TABLE' OR TABLE_TYPE='SYSTEM TABLE' ORDER BY TABLE_SCHEMA, TABLE_NAME");
    EXPECT_TRUE(functions.bListTables(out.Typed(), id, nullptr, 0x33));
    // The rows arrive as z, Y and leave as Y, z, so this form is sorted by name after reading.
    EXPECT_EQ(out.Text(), "Y\tb\t\tVIEW\r\nz\ta\t\tTABLE");
}

TEST_F(SqlFunctions, SchemaLists) {
    // One query for the schemas, then one for each schema, in this order. The last answer has no
    // table, and its line in the list still ends in a tab.
    script.answers = {{{"schema"}, {"o'b"}, {"z"}}, {{"name"}, {"t"}, {"u"}}, {{"name"}}};
    CWideString list;
    EXPECT_TRUE(functions.bListSchemas(list, connection, ListOptions::FromBits(0x03)));
    EXPECT_EQ(Narrow(list), "o'b\tt\tu\r\nz\t");
    EXPECT_EQ(script.sent[1],
              "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE (TABLE_TYPE='BASE TABLE' OR "
              "TABLE_TYPE='VIEW') AND TABLE_SCHEMA = 'o''b' ORDER BY TABLE_NAME");
}

TEST_F(SqlFunctions, RelationsComeFromTheTablesDefinition) {
    // Two of these are relations to be listed. The first line only quotes a constraint inside a
    // comment text, `positive` is a check, and `broken` has an empty name in its column list. The
    // doubled backtick in the third name stands for a single one.
    script.answers = {{{"Table", "Create Table"}, {"t", R"(CREATE TABLE `t` (
        `a` int COMMENT 'CONSTRAINT `no` FOREIGN KEY (`a`) REFERENCES `x` (`a`)',
        CONSTRAINT `positive` CHECK (`a` > 0),
        CONSTRAINT `f``1` FOREIGN KEY (`a`) REFERENCES `u` (`id`) ON DELETE RESTRICT ON UPDATE CASCADE,
        CONSTRAINT `broken` FOREIGN KEY (`a`,) REFERENCES `u` (`id`),
        CONSTRAINT `f2` FOREIGN KEY (`a`) REFERENCES `v` (`id`) ON DELETE SET NULL ON UPDATE NO ACTION))"}}};
    const auto table = connection.pNewTableDescription();
    // The statement uses the name from the description, the result the `t` passed to the call.
    table->SetTableName(u"a b");
    connection.SetQuoteChars(u"`", u"`");
    EXPECT_TRUE(
        functions.bListRelations(*out.Typed(), connection, u"t", table.Get(), TableListOption::Extended));
    EXPECT_THAT(script.sent, ElementsAre("SHOW CREATE TABLE `a b`"));
    EXPECT_EQ(out.Text(), "f`1\tu\tid\t0,N\tt\ta\t0,1\t2022\t2021\r\nf2\tv\tid\t0,N\tt\ta\t0,1\t2020\t2023");
}

TEST_F(SqlFunctions, ARelationNamesTheCompositeKeyOverItsColumns) {
    script.answers = {
        {{"Table", "Create Table"}, {"t", "CONSTRAINT `f` FOREIGN KEY (`A`, `b`) REFERENCES `u` (`id`)"}}};
    // Both keys cover the two columns, but only `ab` has them in the order of the constraint. `ba`
    // comes first, so a comparison that ignored order would pick it. `A` must match `a` whatever
    // its case.
    const auto declared = testbed::DeclareTable("t", {{"a", ItemType::Int32},
                                                      {"b", ItemType::Int32},
                                                      {.name = "ba", .components = {"b", "a"}},
                                                      {.name = "ab", .components = {"a", "b"}}});
    const auto table = CTableDescription::pImport(*declared, connection, errors);
    EXPECT_TRUE(
        functions.bListRelations(*out.Typed(), connection, u"t", table.Get(), TableListOption::Extended));
    EXPECT_EQ(out.Text(), "f\tu\tid\t0,N\tt\tab\t0,1\t2021\t2021");
}

}  // namespace
}  // namespace ov::test
