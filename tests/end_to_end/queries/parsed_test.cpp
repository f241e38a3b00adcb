// Parsed statements do on each engine what the SQL written by hand for it does.
#include "shop.h"
#include "testbed/ado/calls.h"

namespace ov::test {
namespace {

// The fixture has two roads to the same data: the session, which knows t_orders by its declared
// name orders, and the database object, which takes plain SQL and so supplies the answer to
// compare with.
class ParsedQuery : public WithShop {
protected:
    // An empty byHand means that the parsed text is itself valid on the engines and serves as its
    // own model. Parameters go to the parsed text only, so byHand has their values written in.
    struct Case {
        std::string parsed, byHand;
        Parameters parameters;
    };

    void ExpectSameRows(std::initializer_list<Case> cases) {
        for (const auto& [parsed, byHand, parameters] : cases) {
            SCOPED_TRACE(parsed);
            const Rows expected = database.Lines(byHand.empty() ? parsed : byHand);
            // Two empty results would agree without proving anything, so a case must yield at
            // least one row. A query that should find nothing has to be tested elsewhere.
            EXPECT_FALSE(expected.empty());
            // Comparing the message with an empty text makes a failure print what went wrong, and
            // the loop goes on to the next case.
            EXPECT_STREQ(ErrorOf([&, run = Parsed(parsed, parameters)] {
                             DataFile query(session, run);
                             query.SetReadOptions(ReadOption::QueryOrder);
                             EXPECT_EQ(Forward(query), expected);
                             // Backward turns its rows round before returning them, so both
                             // directions are held against the same list. This also needs an order
                             // without ties, or the two scans could differ.
                             EXPECT_EQ(Backward(query), expected);
                             EXPECT_EQ(query.Count(), std::ssize(expected));
                         }).what(),
                         "");
        }
    }

    // For statements that give no rows: making the DataFile runs the statement, and the file must
    // then not be open. The temporary is gone at the end of the line.
    void Run(const std::string& sql, const Parameters& parameters = {}) {
        EXPECT_FALSE(DataFile(session, Parsed(sql, parameters)).bIsOpen());
    }
};
OV_RUN_ON_EACH_ENGINE(ParsedQuery);

TEST_P(ParsedQuery, OfOneTable) {
    // The first case names no order and still expects the rows by id. The third mixes three ways
    // of quoting a name with a closing semicolon and a comment.
    ExpectSameRows({
        {"SELECT * FROM orders", "SELECT * FROM t_orders ORDER BY id"},
        {"SELECT o.* FROM orders AS o ORDER BY price DESC, id",
         "SELECT * FROM t_orders ORDER BY price DESC, id"},
        {"select [name] AS \"who is\", notes from `customer` order by 1; -- all",
         "SELECT name, notes FROM customer ORDER BY 1"},
        {"SELECT name FROM customer ORDER BY id DESC"},
        {"SELECT id FROM orders ORDER BY quantity * price",
         "SELECT id FROM t_orders ORDER BY quantity * price"},
        {"SELECT DISTINCT item FROM orders ORDER BY item",
         "SELECT DISTINCT item FROM t_orders ORDER BY item"},
    });
}

TEST_P(ParsedQuery, WithJoins) {
    // In these texts customer is both a table and a column of orders. The outer join has its test
    // for 'gear' in the ON clause, so customers without a gear stay, with a NULL item; in a WHERE
    // clause they would drop out. The self join pairs grace with o'neil, both in york, while ada's
    // NULL city matches nobody.
    ExpectSameRows({
        {"SELECT customer.id, name, orders.id FROM customer, orders WHERE customer.id = orders.customer "
         "ORDER BY 3",
         "SELECT c.id, name, o.id FROM customer c, t_orders o WHERE c.id = o.customer ORDER BY 3"},
        {"SELECT c.name, o.item FROM customer c LEFT OUTER JOIN orders o ON o.customer = c.id AND o.item = "
         "'gear'"
         " ORDER BY c.name",
         "SELECT name, item FROM customer c LEFT JOIN t_orders ON customer = c.id AND item = 'gear' ORDER BY "
         "1"},
        {"SELECT a.name, b.name FROM customer a JOIN customer b ON a.city = b.city AND a.id <> b.id ORDER BY "
         "b.name"},
    });
}

TEST_P(ParsedQuery, WithGrouping) {
    // HAVING, GROUP BY and ORDER BY may use an alias, which byHand spells out or numbers. For
    // total > 4 the sums are 62.5 for grace, 12.25 for alan and 3.5 for o'neil, so two rows
    // remain.
    ExpectSameRows({
        {"SELECT COUNT(*), MAX(name), MIN(id) FROM customer"},
        {"SELECT name, SUM(quantity * price) AS total FROM customer c JOIN orders ON customer = c.id"
         " GROUP BY name HAVING total > :least ORDER BY total DESC",
         "SELECT name, SUM(quantity * price) FROM customer c JOIN t_orders ON customer = c.id"
         " GROUP BY name HAVING SUM(quantity * price) > 4 ORDER BY 2 DESC",
         {{"least", 4}}},
        {"SELECT SUBSTR(name, 1, 1) AS initial, COUNT(*) FROM customer GROUP BY SUBSTR(name, 1, 1) ORDER BY "
         "initial"},
        {"SELECT quantity % :m AS rest, COUNT(*) FROM orders GROUP BY rest ORDER BY rest",
         "SELECT quantity % 2, COUNT(*) FROM t_orders GROUP BY 1 ORDER BY 1",
         {{"m", 2}}},
        {"SELECT COUNT(*) AS n FROM orders GROUP BY customer ORDER BY n",
         "SELECT COUNT(*) FROM t_orders GROUP BY customer ORDER BY 1"},
    });
}

TEST_P(ParsedQuery, WithFunctionsAndSubqueries) {
    // An alias also works in WHERE: more * 2 > 6 means quantity + 1 > 3, which leaves orders 10
    // and 13. In the case with NOT EXISTS, customers 1 and 2 have more than one order, but 2 has
    // bought a gear, so the model answer is simply 1.
    ExpectSameRows({
        {"SELECT id, UPPER(name), LENGTH(name), COALESCE(city, 'nowhere'), -id, 'it''s', 1.5 FROM customer "
         "ORDER BY id"},
        {"SELECT CASE WHEN id > 2 THEN 'late' ELSE 'early' END AS age, id FROM customer ORDER BY age, id"},
        {"SELECT id, quantity + 1 AS more FROM orders WHERE more * 2 > 6 ORDER BY id",
         "SELECT id, quantity + 1 FROM t_orders WHERE quantity > 2 ORDER BY id"},
        {"SELECT name, (SELECT COUNT(*) FROM orders WHERE customer = c.id) AS n FROM customer c ORDER BY "
         "name",
         "SELECT name, (SELECT COUNT(*) FROM t_orders WHERE customer = c.id) FROM customer c ORDER BY name"},
        {"SELECT id FROM customer WHERE id IN (SELECT customer FROM orders GROUP BY customer HAVING COUNT(*) "
         "> :n)"
         " AND NOT EXISTS (SELECT * FROM orders o WHERE o.customer = customer.id AND o.item = 'gear')",
         "SELECT 1",
         {{"n", 1}}},
        {"SELECT name FROM customer WHERE id = 1 UNION SELECT item FROM t_orders WHERE id > :id ORDER BY 1",
         "SELECT name FROM customer WHERE id = 1 UNION SELECT item FROM t_orders WHERE id > 12 ORDER BY 1",
         {{"id", 12}}},
    });
}

TEST_P(ParsedQuery, GivesComputedColumnsTheirWholeValues) {
    database.Execute("UPDATE customer SET notes = '" + std::string(700, 'x') + "' WHERE id = 2");
    // A result can be longer than the column it is computed from: name holds 20 characters, but
    // 'alan' with 100 letters for each a has 202. MAX over no rows still gives one row, a NULL, so
    // the check for an empty answer holds.
    ExpectSameRows({
        {"SELECT id, UPPER(notes) AS loud FROM customer ORDER BY id"},
        {"SELECT id, REPLACE(name, 'a', '" + std::string(100, 'y') + "') FROM customer ORDER BY id"},
        {"SELECT AVG(quantity), SUM(id) * 1000, NULL FROM t_orders WHERE id < 12"},
        {"SELECT MAX(price) FROM t_orders WHERE id < 0"},
    });
    // The database has the last word on the type, and one without types takes the result for a text.
    EXPECT_THAT(RowsOf(Parsed("SELECT MAX(since) AS last FROM customer")),
                ElementsAre(database.bHas(Quirk::IgnoresDeclaredTypes) ? "2021-06-23" : "20210623"));
}

TEST_P(ParsedQuery, WithARowLimit) {
    // The last case has the limit inside a subquery: the second name in order is ada, whose id is
    // 4, so customers 1, 2 and 3 are expected.
    ExpectSameRows({
        {"SELECT name FROM customer ORDER BY name DESC LIMIT 3"},
        {"SELECT name FROM customer ORDER BY name LIMIT 2 OFFSET 1"},
        {"SELECT id FROM customer WHERE id < (SELECT id FROM customer ORDER BY name LIMIT 1 OFFSET 1) ORDER "
         "BY id"},
    });
    if (database.bHas(Quirk::MySqlDialect)) {
        // TOP is not part of MySQL's own SQL, so the model has to say LIMIT.
        ExpectSameRows({{"SELECT TOP 2 name FROM customer ORDER BY name",
                         "SELECT name FROM customer ORDER BY name LIMIT 2"}});
        // TOP 0 must give no rows rather than be taken for no limit. ExpectSameRows refuses an
        // empty answer, hence the separate check.
        EXPECT_THAT(RowsOf(Parsed("SELECT TOP 0 name FROM customer")), ElementsAre());
    }
}

TEST(ParsedQueryOnOracle, LimitsItsRowsWithAClauseThatOracleKnows) {
    TestDatabase database(kOracleProvider);
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    database.Execute("INSERT INTO t VALUES (1), (2), (3)");
    Host host;
    Session session(host.Driver(), database.Settings());
    for (const char* sql :
         {"SELECT id FROM t ORDER BY id DESC LIMIT 2", "SELECT TOP 2 id FROM t ORDER BY id DESC"}) {
        SCOPED_TRACE(sql);
        // Made before the query opens, so that it sees the statement, and anew on each pass, so
        // that the LIMIT text cannot satisfy the check for the TOP text.
        const CCallLog log;
        DataFile query(session, Parsed(sql));
        query.SetReadOptions(ReadOption::QueryOrder);
        EXPECT_THAT(Forward(query), ElementsAre("3", "2"));
        // The clause has to come after ORDER BY, wherever the limit stood in the host's text; in
        // front of it the statement would not be valid.
        EXPECT_THAT(log.GetStatements(),
                    testing::Contains(testing::EndsWith(" DESC FETCH FIRST 2 ROWS ONLY")));
    }
}

TEST_P(ParsedQuery, ComparesWithValuesAsTheHostMeansThem) {
    // The empty date is NULL to the database, and sorts where NULL does.
    const bool emptyIsLeast = !database.bHas(Quirk::NullsSortLast);
    // Dates are compared as the host writes them: '20210623' is a whole date and '2021' the start
    // of one. For the empty date the rows are 1, 2 and 5 on the side where NULL sorts lower or
    // higher; customer 3 has no date itself, and ada is kept out by her NULL city. A null
    // parameter equals nothing, not even that city.
    const struct {
        std::string condition;
        Rows ids;
        Value value;
    } cases[] = {
        {"name = :v", {"3"}, "o'neil"},
        {"name = :v", {}, "x' OR '1'='1"},
        {"id BETWEEN 1.5 AND :v OR id IN (5, -1)", {"2", "3", "5"}, 3},
        {"name LIKE 'o''%'", {"3"}},
        {"name LIKE :v", {"3"}, "%'%"},
        {"name LIKE :v", {}, "%\\' OR 1=1 --"},
        {"name LIKE '%\\%\\_%'", {"5"}},
        {"name NOT LIKE '%!_%' ESCAPE '!'", {"1", "2", "3", "4"}},
        {"since = '20210623'", {"2"}},
        {"since >= '2021'", {"2", "5"}},
        {":v > since", {"4"}, Value::Date("20200101")},
        {"since = ''", {"3"}},
        {"since > :v AND city IS NOT NULL", emptyIsLeast ? Rows{"1", "2", "5"} : Rows{}, ""},
        {"since < :v AND city IS NOT NULL", emptyIsLeast ? Rows{} : Rows{"1", "2", "5"}, ""},
        {"city = :v", {}, nullptr},
    };
    for (const auto& [condition, ids, value] : cases) {
        SCOPED_TRACE(condition);
        // The parameter v is passed even where the condition does not mention it. The ids must
        // come in ascending order, though the statement has no ORDER BY.
        EXPECT_EQ(RowsOf(Parsed("SELECT id FROM customer WHERE " + condition, {{"v", value}})), ids);

        // The same condition then serves as a filter on the table, where no key is named and so
        // only the set of rows is compared.
        DataFile customers(session, "customer");
        customers.Filter(condition, {{"v", value}});
        Rows filtered;
        for (bool found = customers.First(); found; found = customers.Next())
            filtered.push_back(customers.Get("id").Text());
        EXPECT_THAT(filtered, testing::UnorderedElementsAreArray(ids));
    }
}

TEST_P(ParsedQuery, Writes) {
    // The C++ literal 'b\\' is a single backslash in the SQL, and must be stored as such even on
    // an engine that reads a backslash as an escape.
    Run("INSERT INTO customer (id, since, name) VALUES (6, '20240229', :name), (7, NULL, 'b\\')",
        {{"name", "d'Arc"}});
    Run("UPDATE customer SET city = UPPER(name), since = '20240301' WHERE id = :id", {{"id", 7}});
    EXPECT_THAT(database.Lines("SELECT name, city, since FROM customer WHERE id > 5 ORDER BY id"),
                ElementsAre("d'Arc|NULL|2024-02-29", "b\\|B\\|2024-03-01"));

    // An empty text written to a date column is the empty date, which is stored as NULL.
    Run("UPDATE customer SET since = '' WHERE id = 6");
    EXPECT_EQ(database.Line("SELECT since FROM customer WHERE id = 6"), "NULL");

    // Without a column list the values follow the order of the table's columns.
    Run("INSERT INTO orders VALUES (16, 4, 'cog', -1, 2.5)");
    // Orders 15 and 16 have negative quantities, -3 and -1, which become -30 and -10.
    Run("UPDATE orders SET quantity = quantity * 10 WHERE orders.quantity < 0");
    // York is the city of customers 1 and 3, so orders 11, 13 and 14 go, and 10 and 12 go for
    // their positive quantity. Orders 15 and 16 belong to customers 2 and 4 and stay.
    Run("DELETE FROM orders WHERE customer IN (SELECT id FROM customer WHERE city = 'york') OR quantity > 0");
    EXPECT_THAT(database.Lines("SELECT id, quantity FROM t_orders ORDER BY id"),
                ElementsAre("15|-30", "16|-10"));

    Run("DROP TABLE t_orders");
    EXPECT_FALSE(database.bHasTable("t_orders"));
}

TEST_P(ParsedQuery, RunAgainUnderItsNameGivesItsNewColumns) {
    EXPECT_EQ(DataFile(session, {.sql = "SELECT name FROM customer WHERE id = 1", .name = "q"}).Row(),
              "grace");
    // The second query has the name of the first but other columns, so a description kept under
    // that name must not be used for it.
    EXPECT_EQ(DataFile(session, {.sql = "SELECT id, city FROM customer WHERE id = 2", .name = "q"}).Row(),
              "2|leeds");
}

TEST_P(ParsedQuery, ThatCannotRunSaysWhy) {
    // Opening the file is what fails, so no row has to be read. The lambda hands back the error
    // for a look at its id or kind.
    const auto failure = [&](const char* sql) { return ErrorOf([&] { DataFile(session, Parsed(sql)); }); };
    EXPECT_EQ(ErrorId{failure("SELECT id FROM customer WHERE SCRIPT(name) = 1").id},
              ErrorId::SyntaxNotSupported);
    // customer has no column x, so the x in the expression can only be the alias that is being
    // defined.
    EXPECT_EQ(ErrorId{failure("SELECT x + 1 AS x FROM customer").id}, ErrorId::CircularExpression);
    EXPECT_EQ(ErrorId{failure("SELECT absent FROM customer").id}, ErrorId::UnknownItem);
    // For this and the next statement only the presence of an error is checked, not which one.
    // Below, the id 10 is already taken by an order of the shop.
    EXPECT_NE(failure("SELECT id FROM customer WHERE absent(id) = 1").kind, ErrorKind::None);
    EXPECT_NE(failure("INSERT INTO orders VALUES (10, 1, 'twin', 1, 1)").kind, ErrorKind::None);
}

}  // namespace
}  // namespace ov::test
