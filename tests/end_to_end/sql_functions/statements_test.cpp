// Running statements, and reading what they give.
#include "sql_fixture.h"
#include "tests/support/temp_folder.h"

namespace ov::testbed {
namespace {

// The rows hold a NULL name and an empty town, so the tests can tell a missing value from an empty
// one.
class Statements : public SqlFixture {
protected:
    Statements() {
        database.Execute("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20), town VARCHAR(20))");
        database.Execute(
            "INSERT INTO people VALUES (1, 'Ada', 'London'), (2, NULL, 'Paris'), (3, 'Grace', '')");
    }

    // Initialised before the body of the constructor runs, so the connection is already open when
    // the table is created.
    SqlConnection sql = Connect();
};
OV_RUN_ON_EACH_ENGINE(Statements);

// The question mark inside 'why?' belongs to a literal and takes no parameter. The five values
// therefore go to the other five marks: 4 and "Alan" to the first row, 5, NULL and "Rome" to the
// second. An id of 0 tells that no statement was kept for reading.
TEST_P(Statements, AWriteTakesItsParametersInOrderAndLeavesNoStatement) {
    EXPECT_EQ(
        sql.Execute("INSERT INTO people VALUES (?, ?, 'why?'), (?,?,?)", {4, "Alan", 5, nullptr, "Rome"})
            .Id(),
        0);
    EXPECT_EQ(sql.Execute("DELETE FROM people WHERE id < ?", {4}).ColumnCount(), 0);
    EXPECT_THAT(database.Lines("SELECT * FROM people ORDER BY id"),
                ElementsAre("4|Alan|why?", "5|NULL|Rome"));
}

TEST_P(Statements, RowsAreFetchedOneByOne) {
    SqlResult rows = sql.Execute("SELECT * FROM people WHERE id >= ? ORDER BY id", {2});
    // The statement has run, but no row is current until the first Fetch.
    EXPECT_TRUE(FailsWith(ErrorId::NoCurrentRecord, [&] { rows.RowText(); }));
    ASSERT_TRUE(rows.Fetch());
    // A NULL adds nothing between its separators, so two tabs meet here.
    EXPECT_EQ(rows.RowText("\t"), "2\t\tParis");
    ASSERT_TRUE(rows.Fetch());
    // The second argument ends the text after two columns, so the town and its separator are
    // missing.
    EXPECT_EQ(rows.RowText("; ", 2), "3; Grace");
    // Columns count from 1 and may be read in any order, and more than once.
    EXPECT_EQ(rows.Get(2).Text() + rows.Get(1).Text() + rows.Get(2).Text(), "Grace3Grace");
    EXPECT_FALSE(rows.Fetch());
    EXPECT_TRUE(FailsWith(ErrorId::NoCurrentRecord, [&] { rows.RowText(); }));
}

// A program's loop may ask once more after the last row, or read the columns there: each fetch past the end
// answers no row, without an error, and the row stays gone.
TEST_P(Statements, AFetchPastTheEndAnswersNoRowAgain) {
    // One query that gives a row and one that gives none, since the end is reached after a row in
    // the first and at once in the second.
    const std::pair<const char*, int32_t> cases[] = {{"SELECT id FROM people WHERE id = 1", 1},
                                                     {"SELECT id FROM people WHERE id > 9", 0}};
    for (const auto& [query, rowCount] : cases) {
        SCOPED_TRACE(query);
        SqlResult rows = sql.Execute(query);
        for (int32_t row = 0; row < rowCount; ++row)
            ASSERT_TRUE(rows.Fetch());
        for (int fetch = 0; fetch < 3; ++fetch) {
            EXPECT_FALSE(rows.Fetch()) << fetch;
            // Reading a single column past the end gives an empty text, while the text of the
            // whole row is an error.
            EXPECT_EQ(rows.Get(1).Text(), "");
            EXPECT_TRUE(FailsWith(ErrorId::NoCurrentRecord, [&] { rows.RowText(); }));
        }
    }
}

TEST_P(Statements, AnEmptyResultStillHasItsColumns) {
    SqlResult rows = sql.Execute("SELECT id, name AS who FROM people WHERE id > 9");
    EXPECT_EQ(rows.ColumnCount(), 2);
    EXPECT_EQ(rows.ColumnName(2), "who");
    EXPECT_EQ(rows.ColumnNames(), "id\r\nwho");
    const Ref<ITableDescription> description = rows.Describe();
    ASSERT_EQ(description->nGetItemCount(), 2);
    // The description counts its items from 0, whereas the columns of a result count from 1.
    EXPECT_EQ(ItemAt(*description, 0)->nGetType(), ItemType::Int32);
    // The item goes by its label in the statement, yet keeps the 20 characters of the column name
    // that it comes from.
    EXPECT_EQ(ItemNamed(*description, u"who")->nGetCapacity(0), 20);
    EXPECT_FALSE(rows.Fetch());
}

// Each column has the type of what it comes from, whatever the labels of the others.
TEST_P(Statements, EachColumnIsTypedByItsOwnPlace) {
    // Three columns of three types, so a type taken from the wrong column shows.
    database.Execute("CREATE TABLE t (a INTEGER, b VARCHAR(9), r DOUBLE PRECISION)");
    database.Execute("INSERT INTO t VALUES (1, 'x', 2.5), (2, 'y', NULL)");
    // Gives the type of each column first and the rows after them, in one list. An error becomes
    // an entry of that list, so a statement that fails shows up in the comparison instead of
    // ending the test.
    const auto typesAndRows = [&](std::string_view statement) {
        SCOPED_TRACE(statement);
        std::vector<std::string> described;
        try {
            SqlResult rows = sql.Execute(statement);
            const Ref<ITableDescription> description = rows.Describe();
            for (int32_t column = 0; column < description->nGetItemCount(); ++column) {
                const ItemType type = ItemAt(*description, column)->nGetType();
                described.push_back(type == ItemType::Int32      ? "Int32"
                                    : type == ItemType::Int64    ? "Int64"
                                    : type == ItemType::WideText ? "WideText"
                                    : type == ItemType::Double   ? "Double"
                                                               : std::to_string(static_cast<int32_t>(type)));
            }
            for (const std::string& line : rows.Lines())
                described.push_back(line);
        } catch (const ModuleError& error) {
            described.push_back("error " + std::to_string(error.id));
        }
        return described;
    };
    // Two columns with the same label, so the label cannot tell which is which.
    EXPECT_THAT(typesAndRows("SELECT a AS c, b AS c FROM t ORDER BY t.a"),
                ElementsAre("Int32", "WideText", "1|x", "2|y"));
    // The first column is labelled like the second column of the table. Looking up its type by
    // that label would find WideText instead of Int32.
    EXPECT_THAT(typesAndRows("SELECT a AS b, b FROM t ORDER BY t.a"),
                ElementsAre("Int32", "WideText", "1|x", "2|y"));
    EXPECT_THAT(typesAndRows("SELECT a AS r, r FROM t ORDER BY t.a"),
                ElementsAre("Int32", "Double", "1|2.5", "2|NULL"));
    // A count is as wide as each engine makes it.
    EXPECT_THAT(typesAndRows("SELECT (SELECT COUNT(*) FROM t) AS n, b AS a FROM t ORDER BY t.b"),
                ElementsAre(testing::AnyOf("Int32", "Int64"), "WideText", "2|x", "2|y"));
    EXPECT_THAT(typesAndRows("SELECT b AS a, a FROM t ORDER BY t.a"),
                ElementsAre("WideText", "Int32", "x|1", "y|2"));
    // The star stands for three columns, so places in the result differ from places in the list of
    // the statement: a is the second column here, and in the next statement the labelled one is
    // the fourth.
    EXPECT_THAT(typesAndRows("SELECT b AS a, t.* FROM t ORDER BY t.a"),
                ElementsAre("WideText", "Int32", "WideText", "Double", "x|1|x|2.5", "y|2|y|NULL"));
    EXPECT_THAT(typesAndRows("SELECT t.*, b AS a FROM t ORDER BY t.a"),
                ElementsAre("Int32", "WideText", "Double", "WideText", "1|x|2.5|x", "2|y|NULL|y"));
    // Ordered by place, since the labels a and b are swapped and either name could mean two
    // things.
    EXPECT_THAT(typesAndRows("SELECT DISTINCT u.b AS a, u.a b, r FROM t u ORDER BY 2"),
                ElementsAre("WideText", "Int32", "Double", "x|1|2.5", "y|2|NULL"));
}

TEST_P(Statements, AColumnNumberIsChecked) {
    SqlResult rows = sql.Execute("SELECT id, name FROM people ORDER BY id");
    ASSERT_TRUE(rows.Fetch());
    // The result has two columns, so 3 is the first number too large. 0 counts as negative,
    // because columns start at 1.
    for (const int32_t column : {INT32_MIN, -1, 0, 3, INT32_MAX}) {
        const ErrorId id = column > 0 ? ErrorId::ColumnIndexTooLarge : ErrorId::ColumnIndexNegative;
        EXPECT_TRUE(FailsWith(id, [&] { rows.Get(column); })) << column;
        EXPECT_TRUE(FailsWith(id, [&] { rows.GetBinary(column); })) << column;
        EXPECT_TRUE(FailsWith(id, [&] { rows.ColumnName(column); })) << column;
    }
    // None of the failed calls has moved or spoilt the current row.
    EXPECT_EQ(rows.RowText(), "1|Ada");
}

TEST_P(Statements, ResultsAreIndependentAndOutliveTheirConnection) {
    // Taken while the fixture's own connection is open, so that its objects are part of both
    // counts.
    const size_t objectsBefore = nLiveAdoObjects();
    {
        // The connection is a temporary that ends with this line, while its rows are read further
        // down.
        SqlResult down = Connect().Execute("SELECT id FROM people ORDER BY id DESC");
        SqlResult up = sql.Execute("SELECT id FROM people ORDER BY id");
        std::string pairs;
        // Two results are read in turn and a third statement runs between their rows. The pairs
        // are 1 with 3, 2 with 2 and 3 with 1, each followed by the blank that the third statement
        // gives.
        while (up.Fetch() && down.Fetch())
            pairs += up.RowText() + down.RowText() + sql.Execute("SELECT ' '").Lines().at(0);
        EXPECT_EQ(pairs, "13 22 31 ");
    }
    EXPECT_EQ(nLiveAdoObjects(), objectsBefore);
}

// A program reads the columns of each row into the same variable, whose block the next text is made in. A
// copy that it kept of an earlier text still holds that text.
TEST_P(Statements, AVariableThatIsReadAgainTakesEachTextWhole) {
    database.Execute("INSERT INTO people VALUES (4, 'Lovelace-Byron', 'L')");
    SqlResult rows = sql.Execute("SELECT name, town, id FROM people ORDER BY id");
    // Starts with a text that the module did not make, which the first read has to replace.
    Value variable = "a text that the host made";
    std::vector<Value> kept;
    std::vector<std::string> read;
    while (rows.Fetch()) {
        for (int32_t column = 1; column <= 3; ++column) {
            // Called directly so that the very same variable is handed in each time. The texts
            // grow, shrink and pass through a NULL on the way.
            ASSERT_TRUE(sql.Functions().bGetColumnText(variable.Typed(), 0, rows.Id(), column, 0));
            read.push_back(variable.bIsNull() ? "NULL" : variable.Text());
            // The copy is compared only after the loop. If a later read wrote into a block that a
            // copy still uses, the copy of "Ada" would by then show another text.
            kept.push_back(variable);
        }
    }
    const std::vector<std::string> expected = {"Ada",   "London", "1", "NULL",           "Paris", "2",
                                               "Grace", "",       "3", "Lovelace-Byron", "L",     "4"};
    EXPECT_EQ(read, expected);
    std::vector<std::string> keptTexts;
    for (const Value& copy : kept)
        keptTexts.push_back(copy.bIsNull() ? "NULL" : copy.Text());
    EXPECT_EQ(keptTexts, expected);
}

// The functions remember the statement that they last read, and must forget it when it is freed.
TEST_P(Statements, AFreedStatementAnswersNoMore) {
    Value variable;
    int32_t id = 0;
    {
        SqlResult rows = sql.Execute("SELECT name FROM people ORDER BY id");
        ASSERT_TRUE(rows.Fetch());
        // Only the number outlives the block, and the statement behind it is freed with rows. The
        // read that follows makes this statement the last one read.
        id = rows.Id();
        ASSERT_TRUE(sql.Functions().bGetColumnText(variable.Typed(), 0, id, 1, 0));
    }
    EXPECT_FALSE(sql.Functions().bGetColumnText(variable.Typed(), 0, id, 1, 0));
    EXPECT_FALSE(sql.Functions().bFetch(0, id, 0));
    // A read that fails leaves the variable as it was.
    EXPECT_EQ(variable.Text(), "Ada");
}

TEST_P(Statements, PlaceholdersOutsideTheTextRunNothing) {
    const Value one = 1;
    // Counted from 0, :a takes the places 30 and 31 and :b the places 41 and 42, which are the
    // last of the 43 characters.
    const std::u16string text = u"DELETE FROM people WHERE id = :a OR id = :b";
    const auto run = [&](int32_t first, int32_t second) {
        const SqlParameter parameters[] = {{one.Typed(), first, 2}, {one.Typed(), second, 2}};
        const SqlParameterList list{2, parameters};
        int32_t statement = 0;
        return sql.Functions().bExecute(&statement, sql.Id(), text.c_str(), &list, 0);
    };
    // In turn: placeholders in the wrong order, overlapping ones, one that runs past the end, and
    // one that starts before the text. A call that succeeded would end the chain early and make it
    // true.
    EXPECT_FALSE(run(41, 30) || run(30, 31) || run(30, 42) || run(-1, 41));
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM people"), "3");
    // Both placeholders get the value 1, so only one person is deleted.
    EXPECT_TRUE(run(30, 41));
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM people"), "2");
}

TEST_P(Statements, AParameterMayBeTheContentOfAFile) {
    const test::TempFolder folder;
    database.Execute("CREATE TABLE files (bytes {blob}, words {text})");
    const auto insert = [&](TextView bytes, TextView words) {
        sql.Execute("INSERT INTO files VALUES (?, ?)",
                    {SqlArgument::BinaryFile(Narrow(bytes)), SqlArgument::TextFile(Narrow(words))});
    };
    const std::u16string words = folder.Write(u"words", "it's text");
    // The length is given because the content starts with a zero byte. Both files hold a quote,
    // which would end a literal if it were copied into one as it is.
    insert(folder.Write(u"bytes", {"\0\xFF'", 3}), words);
    EXPECT_TRUE(FailsWith(ErrorId::CannotOpenFile, [&] { insert(folder.PathOf(u"missing"), words); }));
    // One row only, so the insert with the missing file stored nothing.
    EXPECT_EQ(database.Line("SELECT * FROM files"), "00FF27|it's text");
}

TEST_P(Statements, TheCatalogueIsListed) {
    EXPECT_EQ(sql.ListTables(), "people");
    EXPECT_EQ(sql.Describe("people")->nGetItemCount(), 3);
    EXPECT_THAT(sql.ListProviderTypes(), testing::ContainsRegex("\t12\r\n"));
}

}  // namespace
}  // namespace ov::testbed
