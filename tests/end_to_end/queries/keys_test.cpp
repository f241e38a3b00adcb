// A query is read by key, searched, filtered and written like a table: from the database, or from memory.
#include "shop.h"

namespace ov::test {
namespace {

class QueryKeys : public WithShop {
protected:
    // Runs one check twice, first with empty read options and then with kFromMemory, so both roads
    // are held to the same expected rows. Each pass opens its own DataFile: a position, key or
    // filter left by the first pass can't reach the second.
    template <class Check>
    void OnEachRoad(const std::string& sql, Check check) {
        for (const ReadOptions road : {ReadOptions(), kFromMemory}) {
            // A failure inside check then names the query and the road, which the lambda's own
            // lines cannot tell.
            SCOPED_TRACE(sql + (road.bIsEmpty() ? ", from the database" : ", from memory"));
            DataFile query(session, Parsed(sql));
            query.SetReadOptions(road);
            check(query);
        }
    }
};
OV_RUN_ON_EACH_ENGINE(QueryKeys);

// The columns are id, customer, item, quantity, price, then c.id, name and total. The tests sort
// by those positions: 4 is quantity, 6 is c.id, 7 is name and 8 is total. The second id goes by
// the key id2.
constexpr char kSales[] =
    "SELECT o.*, c.id, name, quantity * price AS total FROM orders o JOIN customer c ON c.id = o.customer";
// Ends with a space because the tests append WHERE or ORDER BY directly. It gives the product no
// alias, so conditions must repeat quantity * price.
constexpr char kSalesByHand[] =
    "SELECT o.*, c.id, name, quantity * price FROM t_orders o JOIN customer c ON c.id = o.customer ";

TEST_P(QueryKeys, EveryColumnOfAJoinIsAKey) {
    OnEachRoad(kSales, [&](DataFile& sales) {
        // Pairs a key with the ORDER BY positions that should match it. The ", 1" added below
        // settles equal values by id, so total becomes "8, 1".
        const std::pair<const char*, const char*> orders[] = {
            {"id", "1"}, {"total", "8"}, {"name", "7, 1"}, {"id2", "6, 1"}, {"quantity", "4, 1"}};
        for (const auto& [key, order] : orders) {
            const Rows expected = database.Lines(kSalesByHand + std::string("ORDER BY ") + order + ", 1");
            EXPECT_EQ(Forward(sales, key), expected) << key;
            // Backward is held to the same list in the same order as Forward, not to its reverse.
            EXPECT_EQ(Backward(sales, key), expected) << key;
        }
    });
}

TEST_P(QueryKeys, SearchesGoOnPastTheRowsThatMatch) {
    OnEachRoad(kSales, [&](DataFile& sales) {
        const auto from = [&](const char* clauses) {
            return database.Lines(kSalesByHand + std::string(clauses));
        };
        // Leaves the file on a row under the id key, so the searches below start from another
        // key's position.
        sales.First("id");
        // Onward takes the result of the search and reads on from there. The expected condition is
        // therefore >= and not =: rows after the last grace belong to the list too.
        EXPECT_EQ(Onward(sales, sales.Seek("name", "grace")), from("WHERE name >= 'grace' ORDER BY name, 1"));
        EXPECT_EQ(Onward(sales, sales.SeekPrefix("item", "ge")), from("WHERE item >= 'ge' ORDER BY item, 1"));
        EXPECT_EQ(Onward(sales, sales.Seek("total", 12)), from("WHERE quantity * price >= 12 ORDER BY 8"));
        // SeekLast lands on the last row whose id2 is 2, and reading goes back from it. Rows with
        // equal keys then come in falling order of id, hence the second DESC.
        EXPECT_EQ(Onward(sales, sales.SeekLast("id2", 2), ReadMode::Previous),
                  from("WHERE c.id <= 2 ORDER BY c.id DESC, 1 DESC"));
        // The prefix gr ends at grace, the last name that begins with it, so reading back gives
        // the names up to and including grace.
        EXPECT_EQ(Onward(sales, sales.SeekLastPrefix("name", "gr"), ReadMode::Previous),
                  from("WHERE name <= 'grace' ORDER BY name DESC, 1 DESC"));
        // No quantity is 3. The search says so, yet leaves the file on the next row in key order,
        // whose quantity is 5.
        EXPECT_FALSE(sales.Seek("quantity", 3));
        EXPECT_EQ(sales.Get("quantity").Integer(), 5);
    });
}

TEST_P(QueryKeys, AKeyRunsInTheDirectionThatTheQuerySortsIt) {
    OnEachRoad("SELECT id, name FROM customer ORDER BY name DESC", [&](DataFile& query) {
        // Only the sorted column runs downwards; id still rises.
        EXPECT_EQ(Forward(query, "id"), database.Lines("SELECT id, name FROM customer ORDER BY id"));
        EXPECT_EQ(Forward(query, "name"), database.Lines("SELECT id, name FROM customer ORDER BY name DESC"));
        // Under a falling key the first match for the prefix is alan, then ada, and reading goes
        // on to the smaller 50%_off.
        EXPECT_THAT(Onward(query, query.SeekPrefix("name", "a")),
                    ElementsAre("2|alan", "4|ada", "5|50%_off"));
        // In falling order b would stand between grace and alan, so a failed search stops at alan,
        // the first name below it.
        EXPECT_FALSE(query.Seek("name", "b"));
        EXPECT_EQ(query.Row(), "2|alan");
    });
}

TEST_P(QueryKeys, AUnionIsSearchedWholeAndNeverFilteredInPart) {
    OnEachRoad("SELECT item FROM t_orders UNION SELECT name FROM customer", [&](DataFile& words) {
        EXPECT_THAT(Onward(words, words.Seek("item", "grace")), ElementsAre("grace", "nut", "o'neil"));
        // Setting the filter is expected to pass; the error comes from First, when rows are
        // wanted. A condition put at the end of the text would bind to the second SELECT alone and
        // let the first one's rows through.
        words.Filter("item > 'b'");
        EXPECT_EQ(ErrorId{ErrorOf([&] { words.First(); }).id}, ErrorId::QueryCannotBeFiltered);
    });
}

TEST_P(QueryKeys, AFilterJoinsTheQuerysOwnCondition) {
    OnEachRoad(kSales + std::string(" WHERE item = 'nut' OR item = 'axle'"), [&](DataFile& sales) {
        // The query's own OR needs brackets once a filter is added: AND binds tighter, so without
        // them every nut would pass unfiltered. The filter also names total, an alias that
        // standard SQL does not accept in a WHERE.
        sales.Filter("total > :least AND name <> 'o''neil'", {{"least", 0}});
        EXPECT_EQ(Forward(sales),
                  database.Lines(kSalesByHand + std::string("WHERE o.id IN (10, 14) ORDER BY 8")));
        // CountFiltered obeys the filter, while Count still gives the four rows of the query
        // itself.
        EXPECT_EQ(sales.CountFiltered(), 2);
        EXPECT_EQ(sales.Count(), 4);

        // Order 14 lies within the range but costs 30, so only 13 is left. The first filter did
        // not let 13 through, which shows that a second call replaces the filter instead of adding
        // to it.
        sales.Filter("id", {13}, {15, false}, "price < 1");
        EXPECT_EQ(Forward(sales), database.Lines(kSalesByHand + std::string("WHERE o.id = 13")));
        sales.EnableFilter(false);
        EXPECT_EQ(Forward(sales).size(), 4U);
    });
}

TEST_P(QueryKeys, GroupsAreSearchedAndFilteredByTheirTotals) {
    // sold exists only after grouping, so a search or filter on it has to act on finished groups,
    // next to the query's HAVING.
    OnEachRoad("SELECT item, SUM(quantity) AS sold FROM orders GROUP BY item HAVING item <> 'bolt'",
               [&](DataFile& items) {
                   EXPECT_THAT(Forward(items, "sold"), ElementsAre("gear|1", "axle|2", "nut|9"));
                   EXPECT_THAT(Onward(items, items.Seek("sold", 2)), ElementsAre("axle|2", "nut|9"));
                   // gear falls out because it sold 1 and axle because of its name, which leaves
                   // nut with 9.
                   items.Filter("item <> 'axle' AND sold > 1");
                   EXPECT_THAT(Forward(items), ElementsAre("nut|9"));
               });
}

TEST_P(QueryKeys, ARowLimitChoosesTheRowsWhateverTheKey) {
    // The limit picks the three dearest orders, 14, 12 and 11, and only then does the key sort
    // them. Sorting by id before the limit would give 10, 11 and 12.
    OnEachRoad("SELECT id, price FROM orders ORDER BY price DESC LIMIT 3", [&](DataFile& dearest) {
        EXPECT_THAT(Forward(dearest, "id"), ElementsAre("11|1.25", "12|12", "14|30"));
        EXPECT_THAT(Backward(dearest, "id"), ElementsAre("11|1.25", "12|12", "14|30"));
        // Order 13 exists, but it is not among the three rows, so a search must not find it.
        EXPECT_FALSE(dearest.Seek("id", 13));
        EXPECT_EQ(dearest.Count(), 3);
    });
}

TEST_P(QueryKeys, AScanInTheQuerysOrderOutlivesACommit) {
    // Among these are mixed directions, computed values, a join, groups, a union and a limit. Some
    // sort by a value that repeats, such as item, with nothing to settle ties; the interrupted
    // scan must still agree with the plain one.
    for (const std::string sql :
         {"SELECT id, item FROM t_orders ORDER BY item DESC",
          "SELECT id, customer, quantity FROM t_orders ORDER BY customer, quantity DESC, id",
          "SELECT id FROM t_orders ORDER BY quantity * price, id",
          "SELECT id FROM t_orders ORDER BY price DESC",
          "SELECT o.id, c.id FROM t_orders o, customer c WHERE c.id = customer ORDER BY c.id DESC",
          "SELECT item, COUNT(*) FROM t_orders GROUP BY item ORDER BY 2",
          "SELECT item FROM t_orders UNION SELECT name FROM customer ORDER BY 1",
          "SELECT id FROM t_orders ORDER BY price DESC LIMIT 3"}) {
        SCOPED_TRACE(sql);
        DataFile query(session, Parsed(sql));
        query.SetReadOptions(ReadOption::QueryOrder);
        const Rows expected = Forward(query);
        Rows rows;
        // The bound of 20 turns a scan that starts over after a commit into a failed comparison
        // instead of an endless loop.
        for (bool found = query.First(); found && rows.size() < 20; found = query.Next()) {
            rows.push_back(query.Row());
            // An empty transaction between two rows: Next must find its place again even if the
            // commit has closed the cursor.
            session.Begin();
            session.Commit();
        }
        EXPECT_EQ(rows, expected);
    }
}

TEST_P(QueryKeys, TheKeyAskedForAtOpeningIsReadAtOnce) {
    const auto first = [&](const char* key) {
        // Row is called with no First or Seek before it, so opening alone must have read a record.
        // A key that the query lacks falls back to the query's own order.
        return DataFile(session, {.sql = "SELECT id, item FROM orders ORDER BY id DESC", .key = key}).Row();
    };
    EXPECT_EQ(first(""), "15|nut");
    EXPECT_EQ(first("item"), "14|axle");
    EXPECT_EQ(first("absent"), "15|nut");
}

TEST_P(QueryKeys, AScanThatWritesMeetsEachRowOnce) {
    // The limit is the hardest case: when a row is deleted, a query that ran again would let a
    // fifth row move up into the four.
    for (const std::string order :
         {"quantity * price, id", "price DESC, id", "item DESC, id", "item, id LIMIT 4"}) {
        SCOPED_TRACE(order);
        database.Execute(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, item VARCHAR(20), quantity INTEGER, price INTEGER, mark "
            "INTEGER)");
        database.Execute("INSERT INTO t SELECT id, item, quantity, price * 100, 0 FROM t_orders");
        // Taken before the scan, since the writes change what the table holds.
        const Rows expected = database.Lines("SELECT id FROM t ORDER BY " + order);
        Rows met;
        {
            // The inner block closes the query before the table is counted and dropped. mark is
            // read as seen, so Modify has to carry the alias back to the real column.
            DataFile query(session, Parsed("SELECT id, item, mark AS seen FROM t ORDER BY " + order));
            query.SetReadOptions(ReadOption::QueryOrder);
            for (bool found = query.First(); found && met.size() < 20; found = query.Next()) {
                met.push_back(query.Get("id").Text());
                // Odd rows are marked and even ones deleted. Six rows give three of each, "3|3";
                // the limit of four gives "2|2". A row met twice would upset the list of ids.
                met.size() % 2 == 0 ? query.Delete() : query.Modify({{"seen", 1}});
            }
        }
        EXPECT_EQ(met, expected);
        EXPECT_EQ(database.Line("SELECT SUM(mark), 6 - COUNT(*) FROM t"), met.size() == 4 ? "2|2" : "3|3");
        database.Execute("DROP TABLE t");
    }
}

TEST_P(QueryKeys, ARecordIsReadAgainThroughItsQuery) {
    DataFile sales(session, Parsed(kSales));
    ASSERT_TRUE(sales.Seek("item", "gear"));
    EXPECT_TRUE(sales.Reread());
    // The last field is computed again on rereading: quantity 1 times price 12.
    EXPECT_EQ(sales.Row(), "12|2|gear|1|12|2|alan|12");
    // Deleted behind the query's back, so only a real read can notice that the row is gone.
    database.Execute("DELETE FROM t_orders WHERE id = 12");
    EXPECT_FALSE(sales.Reread());
}

TEST_P(QueryKeys, EveryKeyFollowsTheWrites) {
    const char* const kSql = "SELECT id, name, since, notes FROM customer";
    for (const auto& [run, road] : {std::pair{Parsed(kSql), ReadOptions()},
                                    {Parsed(kSql), kFromMemory},
                                    {Unparsed(kSql), kFromMemory}}) {
        SCOPED_TRACE(testing::Message() << "options " << run.options.nBits() << ", " << road.nBits());
        database.Execute("DELETE FROM customer");
        // No two columns sort the rows alike: id gives 1 2 3 4, name 4 2 3 1, since 1 3 2 4 and
        // notes 2 4 1 3. Reading by the wrong key therefore shows at once.
        database.Execute(
            "INSERT INTO customer (id, name, since, notes) VALUES (1, 'd', '2001-01-01', 'n'),"
            " (2, 'b', '2003-01-01', 'l'), (3, 'c', '2002-01-01', 'o'), (4, 'a', '2004-01-01', 'm')");
        DataFile query(session, run);
        query.SetReadOptions(road);
        // Reads by each key to the end, which moves the file; that is why the steps below seek
        // their row before they write.
        const auto check = [&](const char* step) {
            for (const std::string key : {"id", "name", "since", "notes"}) {
                if (key == "notes" && road.bIsEmpty())
                    continue;  // a database is not asked to sort by a memo
                Rows ids;
                for (bool found = query.First(key); found && ids.size() < 20; found = query.Next())
                    ids.push_back(query.Get("id").Text());
                EXPECT_EQ(ids, database.Lines("SELECT id FROM customer ORDER BY " + key))
                    << step << ' ' << key;
            }
        };
        check("opened");
        // The new row goes first by id and notes, last by since, and between b and c by name, so
        // it must be placed anew under each key.
        query.Add({{"id", 0}, {"name", "bb"}, {"since", Value::Date("20050101")}, {"notes", "k"}});
        check("added");
        ASSERT_TRUE(query.Seek("name", "c"));
        // Moves row 3 to the end by name and to the front by notes.
        query.Modify({{"name", "e"}, {"notes", "a"}});
        check("modified");
        ASSERT_TRUE(query.Seek("name", "b"));
        query.Delete();
        // With b deleted, Next must go on from the gap it left to bb, neither skipping it nor
        // starting over.
        ASSERT_TRUE(query.Next());
        EXPECT_EQ(query.Get("name").Text(), "bb");
        check("deleted");
        EXPECT_THAT(database.Lines("SELECT id, name FROM customer ORDER BY id"),
                    ElementsAre("0|bb", "1|d", "3|e", "4|a"));
        EXPECT_EQ(query.Count(), 4);
        query.DeleteAll();
        EXPECT_EQ(database.Line("SELECT COUNT(*) FROM customer"), "0");
    }
}

}  // namespace
}  // namespace ov::test
