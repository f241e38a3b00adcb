// What each database is sent for a query of the host's: SQL in, SQL out.
#include "framework/description/query_description.h"
#include "testbed/host/host_table.h"
#include "testbed/sqlmodule/sql_module.h"
#include "tests/sql/scripted_database.h"

namespace ov::test {
namespace {

using enum DatabaseKind;

// Turns queries as the host writes them into the SQL of each kind of database and compares the
// texts. Parse resolves names against `tables` and gives the parameter `p` the value 7. A
// CSqlStatement then builds its text for a fresh connection of the wanted kind, and Sent reads the
// finished text. Nothing is executed. Expected and real text both go through Squeezed, so that
// differences in blanks do not count.
struct Rewrite {
    std::vector<DatabaseKind> kinds;
    std::string in, out;
};

class QueryWriter : public ScriptedDatabaseTest {
protected:
    // Because `p` is 7, a `:p` in a query appears as 7 in the result.
    Ref<CQueryDescription> Parse(const std::string& sql) {
        return MakeRef<CQueryDescription>(*testbed::ParseStatement(sql, tables, {{"p", 7}}));
    }

    // Blanks are put wherever two pieces might fuse; only those between words matter here.
    std::string Sent(CSqlStatement& statement) {
        const char16_t* const text = statement.pszGetFinalText(errors);
        // A failed text becomes "error" and its number, so the comparison shows why it failed.
        return text ? Squeezed(Narrow(text)) : Failure();
    }

    static std::string Squeezed(const std::string& sql) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        std::string squeezed;
        for (size_t i = 0; i < sql.size(); ++i) {
            // A blank stays only between two letters or digits. `a , b` becomes `a,b`; of two
            // blanks in `a  b` the first goes, since a blank follows it, and the second stays. At
            // the last character, sql[i + 1] is the terminating zero, so a blank at the end is
            // dropped.
            if (sql[i] != ' ' || (i > 0 && isWord(squeezed.back()) && isWord(sql[i + 1])))
                squeezed += sql[i];
        }
        return squeezed;
    }

    // Each text is put between `before` and `after`, which no database changes.
    void ExpectRewrites(const std::string& before, const std::string& after,
                        std::initializer_list<Rewrite> rewrites) {
        for (const auto& [kinds, in, out] : rewrites) {
            for (const DatabaseKind kind : kinds) {
                // Each kind gets a new connection, so no dialect carries over to the next.
                const auto statement = MakeRef<CSqlStatement>(Connect(kind));
                // With keepOrder the query's ORDER BY is written along with the rest.
                const bool built =
                    statement->bBuildFromQuery(*Parse(before + in + after), {.keepOrder = true}, errors);
                EXPECT_EQ(built ? Sent(*statement) : Failure(), Squeezed(before + out + after))
                    << in << " on kind " << static_cast<int>(kind);
            }
        }
    }

    // The tables cover the hard cases: a composite key that is no column, a table whose name for
    // the host differs from its name in the database, a column name with a blank, and a table
    // called after a reserved word.
    const testbed::TableFinder tables = testbed::AmongTables({
        testbed::DeclareTable("t", {{"n", ItemType::Int32},
                                    {"s", ItemType::WideText, 10},
                                    {"d", ItemType::Date},
                                    {"h", ItemType::Time},
                                    {.name = "both", .components = {"n", "s"}}}),
        testbed::DeclareTable("sales.T_ORDER", {{"id", ItemType::Int32}, {"due date", ItemType::Date}},
                              "order"),
        testbed::DeclareTable("group", {{"id", ItemType::Int32}}),
    });
};

// The functions are recognised whatever their case, as `mid` shows. The last entry holds names
// that must pass through unchanged, with their spelling, including one that the module does not
// know.
TEST_F(QueryWriter, FunctionNames) {
    // One list can hold several spellings of the same function. For SQL Server both MID and SUBSTR
    // become SUBSTRING, and the number of arguments stays as it was.
    ExpectRewrites("SELECT ", " FROM t",
                   {
                       {{Informix}, "IFNULL(n, 0), ISNULL(n, 1)", "NVL(n, 0), NVL(n, 1)"},
                       {{Oracle, Kind8, Informix}, "mid(s, 2, n)", "SUBSTR(s, 2, n)"},
                       {{SqlServer, Sybase, PostgreSql},
                        "MID(s, 2, 3), SUBSTR(s, 2)",
                        "SUBSTRING(s, 2, 3), SUBSTRING(s, 2)"},
                       {{Db2},
                        "MID(s, 2, 3), SUBSTR(s, 2), SUBSTRING(s, 1)",
                        "SYSIBM.SUBSTR(s, 2, 3), SYSIBM.SUBSTR(s, 2), SYSIBM.SUBSTR(s, 1)"},
                       {{Oracle, Informix, Sqlite}, "SUBSTRING(s, 2)", "SUBSTR(s, 2)"},
                       {{Db2}, "UPPER(LOWER(s))", "UCASE(LCASE(s))"},
                       {{SqlServer}, "LENGTH(s)", "LEN(s)"},
                       {{Sybase}, "LENGTH(s)", "CHAR_LENGTH(s)"},
                       {{Oracle, Db2, Kind8, Informix, Sqlite}, "LEN(s)", "LENGTH(s)"},
                       {{Oracle},
                        "CEILING(n), CHAR_LENGTH(s), CHARACTER_LENGTH(s), OCTET_LENGTH(s)",
                        "CEIL(n), LENGTH(s), LENGTH(s), LENGTHB(s)"},
                       {{Unknown, MySql, Access},
                        "left(s, 1), Len(s), HEX(n), other(n)",
                        "left(s, 1), Len(s), HEX(n), other(n)"},
                   });
}

// Here the arguments change as well as the name. RIGHT(s, 2) on PostgreSQL starts at LENGTH(s) + 1
// - (2): for five characters that is 4, which leaves the last two. The parentheses keep an
// argument such as `n - 1` together after the minus sign.
TEST_F(QueryWriter, FunctionArguments) {
    // On Oracle the start of RIGHT is held to the length of the text. With three characters and n
    // = 5 it is -3 and gives the whole text, where -5 would lie before its start. CONCAT takes
    // just two arguments there, so further ones are joined with `||`.
    ExpectRewrites(
        "SELECT ", " FROM t",
        {
            {{Informix}, "LTRIM(RTRIM(s))", "TRIM(LEADING FROM TRIM(TRAILING FROM s))"},
            {{Oracle, Informix, Sqlite}, "LEFT(s, :p)", "SUBSTR(s, 1, 7)"},
            {{PostgreSql}, "LEFT(s, n + 1)", "SUBSTRING(s, 1, n + 1)"},
            {{Informix, Sqlite}, "RIGHT(s, :p)", "SUBSTR(s, -(7), 7)"},
            {{PostgreSql}, "RIGHT(s, 2)", "SUBSTRING(s, LENGTH(s) + 1 - (2), 2)"},
            {{Oracle},
             "RIGHT(LEFT(s, 5), n)",
             "SUBSTR(SUBSTR(s, 1, 5), -LEAST(LENGTH(SUBSTR(s, 1, 5)), n), GREATEST(0, n))"},
            {{Oracle}, "SUBSTRING(s FROM 2), SUBSTRING(s from n for :p)", "SUBSTR(s, 2), SUBSTR(s, n, 7)"},
            {{Oracle}, "TRIM(s, 'x')", "TRIM(N'x' FROM s)"},
            {{Oracle}, "POSITION('x' IN UPPER(s))", "INSTR(UPPER(s), N'x')"},
            {{Oracle}, "CONCAT(s, n), CONCAT(s, 1, 2, n)", "CONCAT(s, n), CONCAT(s, 1)||(2||n)"},
            {{Oracle}, "HEX(n)", "TO_CHAR(n, 'FMXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX')"},
            {{Informix}, "HEX(n)", "SUBSTR(HEX(n), 3)"},
        });
}

// An empty date is stored as NULL, which no ordinary comparison finds, so each comparison becomes
// a test for NULL or a constant. Which one depends on where the database sorts NULL.
TEST_F(QueryWriter, EmptyDatesCompareAsNullSorts) {
    // SQL Server and MySQL sort NULL first: nothing is less than '' (0=1), and each date is at
    // least '' (1=1). Oracle sorts it last, so there `<` means not NULL and `>` is never true. The
    // last comparison has its sides swapped and must come out like `d > ''`.
    const std::string all = "d = '' OR d <> '' OR d < '' OR d <= '' OR d > '' OR d >= '' OR '' < d";
    // The final entry shows that a text column keeps its comparison with ''.
    ExpectRewrites(
        "SELECT 1 FROM t WHERE ", "",
        {
            {{SqlServer, MySql},
             all,
             "d IS NULL OR d IS NOT NULL OR 0=1 OR d IS NULL OR d IS NOT NULL OR 1=1 OR d IS NOT NULL"},
            {{Oracle}, all, "d IS NULL OR d IS NOT NULL OR d IS NOT NULL OR 1=1 OR 0=1 OR d IS NULL OR 0=1"},
            {{MySql}, "s = ''", "s = ''"},
        });
}

// The host sees a date as eight digits and a time as nine, so text functions and LIKE need the
// column in that form. IS NULL does not, and leaves the column bare.
TEST_F(QueryWriter, DatesAndTimesAreDigitsToTheHost) {
    // Short literals are filled up: '202402' gets the day 01 and becomes 2024-02-01, and the hour
    // '12' becomes 120000000. For LIKE on SQL Server the hyphens are taken out of the converted
    // date, so that `2024%` fits 20240229.
    ExpectRewrites(
        "SELECT 1 FROM t WHERE ", "",
        {
            {{SqlServer}, "d LIKE '2024%'", "REPLACE(CONVERT(varchar(10),d,20),'-','') LIKE N'2024%'"},
            {{Access}, "LEFT(d, 4) = s AND d IS NULL", "LEFT(FORMAT(d,'YYYYMMdd'), 4) = s AND d IS NULL"},
            {{Unknown}, "d IN ('202402', '20240229')", "d IN ('2024-02-01', '2024-02-29')"},
            {{Access}, "h = '12'", "(FORMAT(h,'HHmmss') + '000') = '120000000'"},
        });
}

// The star is written out as four columns, without the composite key. An ORDER BY on a selected
// column becomes its position, `d` being the third, while an expression stays one.
TEST_F(QueryWriter, NamesAndClauses) {
    // These are whole statements, so nothing is put before or after them. Where an alias cannot be
    // used in GROUP BY or HAVING, its expression takes its place; the parentheses in `(n * 2) > 1`
    // keep it whole inside the larger condition. MySQL keeps the alias.
    ExpectRewrites(
        "", "",
        {
            {{Unknown},
             "SELECT * FROM t ORDER BY d DESC, n + :p",
             "SELECT t.n, t.s, t.d, t.h FROM t ORDER BY 3 DESC, n + 7"},
            {{Unknown},
             "SELECT [due date] AS `a b` FROM [order]",
             R"(SELECT sales.T_ORDER."due date" AS "a b" FROM sales.T_ORDER)"},
            {{Unknown}, "SELECT id FROM [group] GROUP BY id", "SELECT group.id FROM group GROUP BY group.id"},
            {{Unknown}, "SELECT id FROM [order] AS [order]", "SELECT sales.T_ORDER.id FROM sales.T_ORDER"},
            {{Oracle},
             "SELECT a.n FROM t AS a, t b WHERE a.n = b.n(+)",
             "SELECT a.n FROM t a, t b WHERE a.n = b.n(+)"},
            {{SqlServer},
             "SELECT 1 FROM t AS a LEFT JOIN t b ON b.s = 'é'",
             "SELECT 1 FROM t AS a LEFT JOIN t b ON b.s = N'é'"},
            {{SqlServer},
             "SELECT n * 2 AS m FROM t GROUP BY m HAVING m > 1",
             "SELECT n * 2 AS m FROM t GROUP BY n * 2 HAVING (n * 2) > 1"},
            {{MySql}, "SELECT utf8'x' AS m FROM t HAVING m > 1", "SELECT 'x' AS m FROM t HAVING m > 1"},
            {{SqlServer, Access},
             "SELECT DISTINCT n FROM t ORDER BY n LIMIT 3",
             "SELECT DISTINCT TOP 3 t.n FROM t ORDER BY 1"},
            {{MySql, PostgreSql}, "SELECT TOP 3 n FROM t", "SELECT t.n FROM t LIMIT 3"},
            {{SqlServer, Oracle}, "UPDATE t SET t.n = :p", "UPDATE t SET t.n = 7"},
            {{PostgreSql, Kind8, Sqlite}, "UPDATE t SET t.n = :p", "UPDATE t SET n = 7"},
        });
}

TEST_F(QueryWriter, ACursorAddsItsConditionAndTurnsTheOrderRound) {
    // In the first case the parentheses are vital: AND binds more tightly than OR, so without them
    // `n = 1` would escape the added condition. In the second the condition must go before `--
    // all`, or it would become part of the comment. In the third each direction flips, a missing
    // one counting as ascending, and `d` keeps its name because it is not selected.
    const std::pair<std::string, std::string> cases[] = {
        {"SELECT 1 FROM t WHERE n = 1 OR n = 2;",
         "SELECT 1 FROM t WITH (UPDLOCK) WHERE (n = 1 OR n = 2) AND (y = 2)"},
        {"SELECT n FROM t -- all\nGROUP BY n",
         "SELECT t.n FROM t WITH (UPDLOCK) WHERE y = 2 -- all\nGROUP BY t.n"},
        {"SELECT n, s FROM t ORDER BY s DESC, n, d asc LIMIT 2, 3",
         "SELECT t.n, t.s FROM t WITH (UPDLOCK) WHERE y = 2 ORDER BY 2 ASC, 1 DESC, d DESC LIMIT 2, 3"},
    };
    // The lock text comes from the connection's settings and is put behind the table name.
    CConnectionBase& connection = Connect(SqlServer, {.extendedInfo = "OV RECORD LOCK=WITH (UPDLOCK)"});
    // Handed over by address, so it must live until the statements below are built.
    const auto condition = MakeRef<CSqlStatement>(connection);
    condition->AppendText(u"y = 2");
    for (const auto& [in, out] : cases) {
        const auto statement = MakeRef<CSqlStatement>(connection);
        // The order of the calls is the order of the text: body, sorting, tail. Without keepOrder
        // the first call leaves the ORDER BY to the second, which can then reverse it.
        EXPECT_TRUE(statement->bBuildFromQuery(*Parse(in), {.condition = condition.Get()}, errors) &&
                    statement->bWriteQueryOrder(SortDirections::Reversed, errors) &&
                    statement->bAppendQueryTail(errors));
        EXPECT_EQ(Sent(*statement), Squeezed(out));
    }
}

// A rowset that only takes new rows needs the query's columns, written for the database, and no row. A
// record limit of one would reach a MySQL server as a second LIMIT.
TEST_F(QueryWriter, ARowsetForNewRowsSelectsNoRowAndIsNeverLimitedTwice) {
    // The four queries differ in what limits them: a plain count, a count with an offset, nothing,
    // and a limit behind a UNION.
    const std::string top = "SELECT TOP 5 n FROM t ORDER BY n";
    const std::string limit = "SELECT n FROM t WHERE s > '' ORDER BY n DESC LIMIT 2, 5";
    const std::string unlimited = "SELECT n, [due date] FROM t, [order] ORDER BY n";
    const std::string united = "SELECT n FROM t UNION SELECT n FROM t LIMIT 5";
    const std::vector<DatabaseKind> all{Unknown, SqlServer, Access, Oracle, MySql, PostgreSql, Sqlite};
    // `isParsed` says whether the query may be rewritten, `oneRecord` whether a limit of one
    // record is expected to be asked for. In the expected texts the sorting is gone and a plain
    // count is kept in the database's own form, while `LIMIT 2, 5` is dropped. Unparsed, the same
    // text keeps its LIMIT, so on MySQL no further limit is asked for; on the other three
    // databases one is.
    const struct {
        std::vector<DatabaseKind> kinds;
        std::string in;
        bool isParsed;
        std::string out;
        bool oneRecord;
    } cases[] = {
        {{SqlServer, Access}, top, true, "SELECT TOP 5 t.n FROM t WHERE 1=0", false},
        {{Oracle}, top, true, "SELECT t.n FROM t WHERE 1=0 FETCH FIRST 5 ROWS ONLY", false},
        {{MySql, PostgreSql}, top, true, "SELECT t.n FROM t WHERE 1=0 LIMIT 5", false},
        {all, limit, true, "SELECT t.n FROM t WHERE (s > '') AND (1=0)", false},
        {all, unlimited, true, R"(SELECT t.n, sales.T_ORDER."due date" FROM t, sales.T_ORDER WHERE 1=0)",
         false},
        // What cannot take a condition runs as it stands.
        {{MySql}, limit, false, limit, false},
        {{MySql}, united, true, united, false},
        {{MySql}, unlimited, false, unlimited, true},
        {{SqlServer, PostgreSql, Sqlite}, limit, false, limit, true},
    };
    for (const auto& [kinds, in, isParsed, out, oneRecord] : cases) {
        for (const DatabaseKind kind : kinds) {
            const auto statement = MakeRef<CSqlStatement>(Connect(kind));
            // Starts as the opposite of what is expected, so the test fails if the call does not
            // set it.
            bool heldToOne = !oneRecord;
            // A query that gets the condition 1=0 yields no row anyway and needs no record limit.
            // The UNION is parsed, yet cannot take the condition, and goes out unchanged.
            const bool built = statement->bBuildForNewRows(*Parse(in), isParsed, heldToOne, errors);
            const std::string where = in + " on kind " + std::to_string(static_cast<int>(kind));
            EXPECT_EQ(built ? Sent(*statement) : Failure(), Squeezed(out)) << where;
            EXPECT_EQ(heldToOne, oneRecord) << where;
        }
    }
}

// A statement's extra columns follow the query's own, whatever its select list holds.
TEST_F(QueryWriter, ExtraColumnsEndTheSelectList) {
    // The second case shows that the star is written out first and the extra columns come after
    // the last real one.
    const std::pair<std::string, std::string> cases[] = {
        {"SELECT n, s AS a FROM t WHERE n > 1", "SELECT t.n, t.s AS a,x,y FROM t WHERE n > 1"},
        {"SELECT * FROM t", "SELECT t.n, t.s, t.d, t.h,x,y FROM t"},
    };
    for (const auto& [in, out] : cases) {
        const auto statement = MakeRef<CSqlStatement>(Connect());
        // Extra columns must be added before the statement is built, and they keep the order in
        // which they were added.
        statement->AddExtraColumn(u"x");
        statement->AddExtraColumn(u"y");
        EXPECT_TRUE(statement->bBuildFromQuery(*Parse(in), {.keepOrder = true}, errors));
        EXPECT_EQ(Sent(*statement), Squeezed(out));
    }
}

}  // namespace
}  // namespace ov::test
