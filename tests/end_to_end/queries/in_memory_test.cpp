// The in-memory indexes against the database, which holds the same rows.
#include <random>

#include "shop.h"

namespace ov::test {
namespace {

class InMemory : public OnEachEngine {
protected:
    Host host;
    Session session{host.Driver(), database.Settings()};
};
OV_RUN_ON_EACH_ENGINE(InMemory);

Rows Ids(DataFile& file, std::string_view key) {
    Rows ids;
    for (bool found = file.First(key); found && ids.size() < 1000; found = file.Next())
        ids.push_back(file.Get("id").Text());
    return ids;
}

TEST_P(InMemory, EachTypeSortsAsInTheDatabase) {
    database.Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, small SMALLINT, big BIGINT, wide DOUBLE PRECISION,"
        " money DECIMAL(12,2), exact DECIMAL(30,8), word VARCHAR(9), born DATE, alarm {time}, seen "
        "{timestamp}, note {text})");
    // The last row is NULL in every column, which each engine puts at its own end.
    database.Execute(
        "INSERT INTO t VALUES"
        " (1, 256, -5000000000, 1.5, 10.01, -2.5, 'b', '2024-02-29', '23:00:00', '2024-01-01 10:00:00', 'b'),"
        " (2, -1, 4294967296, -2, -0.01, 100, 'B', '1999-12-31', '07:30:01', '2024-01-01 09:59:59', 'B'),"
        " (3, 1, 1, -1e-3, 9.99, 0.00000001, 'ab', '2024-03-01', '07:30:00', '1970-06-01 23:00:00', 'ab'),"
        " (4, -256, -1, 1e20, -10, -10, 'a', '2000-01-01', '12:00:00', '2023-12-31 11:00:00', 'a'),"
        " (5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    for (const QueryRun& run : {Parsed("SELECT * FROM t"), Unparsed("SELECT * FROM t")}) {
        DataFile query(session, run);
        query.SetReadOptions(kFromMemory);
        for (const std::string key :
             {"id", "small", "big", "wide", "money", "exact", "word", "born", "alarm", "seen", "note"})
            EXPECT_EQ(Ids(query, key), database.Lines("SELECT id FROM t ORDER BY " + key)) << key;
    }
}

TEST_P(InMemory, TextSortsByItsCharactersAsABinaryCollationDoes) {
    database.Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, word VARCHAR(12) NOT NULL, note {text} NOT NULL)");
    int id = 0;
    for (const std::string word :
         {"Baby", "\u4E2D\u6587", "A", "\u0141\u00F3d\u017A", "Azymuth", "\u00FF", "\u0100", "b"})
        database.Execute("INSERT INTO t VALUES (" + std::to_string(++id) + ", '" + word + "', '" + word +
                         "')");
    for (const QueryRun& run :
         {Parsed("SELECT id, word, note FROM t"), Unparsed("SELECT id, word, note FROM t"),
          Parsed("SELECT word, note FROM t WHERE id > 4 UNION SELECT word, note FROM t"),
          Parsed("SELECT id, word, note FROM t ORDER BY id LIMIT 20"),
          Parsed("SELECT word, note FROM t ORDER BY id")}) {
        DataFile query(session, run);
        query.SetReadOptions(kFromMemory);
        for (const std::string key : {"word", "note"}) {
            SCOPED_TRACE(run.sql + " by " + key);
            const auto values = [&](bool found) {
                Rows rows;
                for (; found && rows.size() < 20; found = query.Next())
                    rows.push_back(query.Get(key).Text());
                return rows;
            };
            EXPECT_EQ(values(query.First(key)), database.Lines("SELECT word FROM t ORDER BY word"));
            EXPECT_EQ(values(query.Seek(key, "Baby")),
                      database.Lines("SELECT word FROM t WHERE word >= 'Baby' ORDER BY word"));
        }
    }
}

TEST_P(InMemory, RandomWritesLeaveEveryIndexInStep) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER NOT NULL, word VARCHAR(9) NOT NULL)");
    database.Execute("INSERT INTO t VALUES (1, 0, 'a'), (2, 0, 'b'), (3, 1, 'a'), (4, -1, 'c')");
    DataFile query(session, Parsed("SELECT id, n AS amount, word, n * 2 AS twice FROM t ORDER BY word DESC"));
    query.SetReadOptions(kFromMemory);
    const std::pair<const char*, std::string> keys[] = {{"id", "id"}, {"amount", "n"}, {"word", "word DESC"}};

    std::minstd_rand random(9);
    const auto below = [&](int64_t limit) {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(limit));
    };
    for (int32_t step = 5; step < 45; ++step) {
        SCOPED_TRACE(step);
        const std::string word(static_cast<size_t>(1 + below(2)), static_cast<char>('a' + below(3)));
        const int64_t count = query.Count();
        const int32_t write = count < 3 ? 0 : below(3);
        ASSERT_TRUE(query.Move(ReadMode::First, 1 + below(count), keys[below(3)].first));
        if (write == 0)
            query.Add({{"id", step}, {"amount", below(5) - 2}, {"word", word}});
        else if (write == 1)
            query.Modify({{"amount", below(5) - 2}, {"word", word}});
        else
            query.Delete();

        for (const auto& [key, order] : keys) {
            Rows rows, values;
            for (bool found = query.First(key); found && rows.size() < 100; found = query.Next()) {
                rows.push_back(query.Row({"id", "amount", "word"}));
                values.push_back(query.Get(key).Text());
            }
            // Rows with equal values come in no particular order.
            ASSERT_EQ(values, database.Lines("SELECT " + order.substr(0, order.find(' ')) +
                                             " FROM t ORDER BY " + order));
            ASSERT_THAT(rows, testing::UnorderedElementsAreArray(database.Lines("SELECT * FROM t")));
        }
    }
}

TEST_P(InMemory, ServesPositionsWithoutTheDatabase) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)");
    database.Execute("INSERT INTO t VALUES (1, 40), (2, 30), (3, 20), (4, 10)");
    DataFile query(session, Parsed("SELECT * FROM t"));
    query.SetReadOptions(kFromMemory);
    query.First("id");
    query.Seek("n", 20);
    database.Execute("DELETE FROM t");

    const int32_t saved = query.SavePosition();
    EXPECT_EQ(query.nPerMille(), 500);
    query.MoveToPerMille(1000);
    EXPECT_EQ(query.Row(), "1|40");
    query.RestorePosition(saved);
    query.ChangeKey("id");
    EXPECT_THAT(Onward(query, query.Previous(), ReadMode::Previous), ElementsAre("2|30", "1|40"));

    query.SetReadOptions(ReadOption::BrowsedSet);
    EXPECT_FALSE(query.First("n"));
}

TEST_P(InMemory, ASearchForNullFindsTheRowsWithoutAValue) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)");
    database.Execute("INSERT INTO t VALUES (1, 20), (2, NULL), (3, 10), (4, NULL), (5, 30)");
    for (const QueryRun& run : {Parsed("SELECT * FROM t"), Unparsed("SELECT * FROM t")}) {
        DataFile query(session, run);
        query.SetReadOptions(kFromMemory);
        ASSERT_TRUE(query.First("n"));
        EXPECT_TRUE(query.Seek("n", nullptr));
        EXPECT_EQ(query.Row(), "2|NULL");
        ASSERT_TRUE(query.Next());
        EXPECT_EQ(query.Row(), "4|NULL");
        EXPECT_TRUE(query.bMatches());
        EXPECT_TRUE(query.SeekLast("n", nullptr));
        EXPECT_EQ(query.Row(), "4|NULL");
        EXPECT_TRUE(query.Seek("n", 10));
        EXPECT_EQ(query.Row(), "3|10");
    }
}

// The database holds the host's empty date as NULL, and so must the rows in memory when they are searched.
TEST_P(InMemory, ASearchForTheEmptyDateFindsTheRowsWithoutADate) {
    database.Execute("CREATE TABLE d (id INTEGER PRIMARY KEY, day DATE)");
    database.Execute("INSERT INTO d VALUES (1, '2000-01-01'), (2, NULL), (3, '1999-12-31')");
    // A date that follows in the key's order is no match, not even of the empty date as a prefix.
    const auto seekEmptyDate = [](DataFile& file) {
        for (const bool prefix : {false, true}) {
            EXPECT_TRUE(prefix ? file.SeekPrefix("day", Value::Date("")) : file.Seek("day", Value::Date("")));
            EXPECT_EQ(file.Row(), "2|NULL");
            EXPECT_TRUE(file.bMatches());
            for (bool found = file.Next(); found; found = file.Next())
                EXPECT_FALSE(file.bMatches()) << file.Row();
        }
    };
    DataFile table(session, "d");
    {
        SCOPED_TRACE("on the table");
        seekEmptyDate(table);
    }
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "in memory" : "before the rows are in memory");
        DataFile query(session, Parsed("SELECT id, day FROM d"));
        query.SetReadOptions(kFromMemory);
        if (loaded) {
            ASSERT_TRUE(query.First("day"));
        }
        seekEmptyDate(query);
    }
}

// The database refuses a date or a time that is none, and the rows in memory must too: the same search
// would otherwise answer "not found" once they are loaded.
TEST_P(InMemory, ASearchForADateThatIsNoneIsRefused) {
    database.Execute("CREATE TABLE d (id INTEGER PRIMARY KEY, day DATE, hour {time}, seen {timestamp})");
    database.Execute("INSERT INTO d VALUES (1, '2000-01-01', '12:00:00', '2000-01-01 12:00:00')");
    const std::pair<const char*, Value> noDates[] = {
        {"day", Value::Digits(ValueType::AnsiDate, "00000315")},
        {"day", Value::Digits(ValueType::WideDate, "2024ab01")},
        {"day", Value::Date("00010101")},
        {"hour", Value::Digits(ValueType::AnsiTime, "12x000")},
        {"seen", Value::Moment(0, 3, 15, 1000)},
    };
    for (const bool loaded : {false, true}) {
        DataFile query(session, Parsed("SELECT id, day, hour, seen FROM d"));
        query.SetReadOptions(kFromMemory);
        if (loaded) {
            ASSERT_TRUE(query.First("day"));
        }
        for (const auto& [key, value] : noDates) {
            SCOPED_TRACE(std::string(key) + (loaded ? " in memory" : " before the rows are in memory"));
            EXPECT_EQ(ErrorOf([&] { query.Seek(key, value); }).id,
                      static_cast<uint32_t>(ErrorId::InvalidDateTime));
        }
        EXPECT_TRUE(query.Seek("day", Value::Date("20000101")));
        EXPECT_TRUE(query.Seek("hour", Value::Digits(ValueType::AnsiTime, "120000")));
    }
}

// Whatever the rows in memory took from a transaction goes with it when the transaction is taken back.
TEST_P(InMemory, ARollbackTakesBackWhatTheRowsInMemoryHeld) {
    // What is added falls between the first rows in every order, so that the first one stays.
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER DEFAULT 25, word VARCHAR(9))");
    const struct {
        QueryRun run;
        ReadOptions options;
        std::string order;
    } queries[] = {
        {Unparsed("SELECT id, n, word FROM t"), {}, "id"},
        {Parsed("SELECT id, n, word FROM t"), kFromMemory, "id"},
        {Parsed("SELECT id, n, word FROM t ORDER BY n DESC, id LIMIT 20"), ReadOption::QueryOrder,
         "n DESC, id"},
        {Parsed("SELECT id, word FROM t ORDER BY n, id"), ReadOption::QueryOrder, "n, id"},
    };
    for (const auto& [run, options, order] : queries) {
        SCOPED_TRACE(run.sql);
        database.Execute("DELETE FROM t");
        database.Execute("INSERT INTO t VALUES (1, 40, 'a'), (2, 30, 'b'), (3, 20, 'c'), (4, 10, 'd')");
        DataFile query(session, run);
        query.SetReadOptions(options);
        const bool byKey = !options.bHas(ReadOption::QueryOrder);
        const std::string key = byKey ? "id" : "";
        const std::string columns = run.sql.substr(7, run.sql.find(" FROM") - 7);
        const Rows stored = database.Lines("SELECT " + columns + " FROM t ORDER BY " + order);
        ASSERT_EQ(Forward(query, key), stored);

        ASSERT_TRUE(query.First(key));
        session.Begin();
        query.Add({{"id", 5}, {"word", "e"}});
        ASSERT_TRUE(query.First(key));
        ASSERT_TRUE(query.Next());
        query.Modify({{"word", "x"}});
        ASSERT_TRUE(query.Next());
        query.Delete();
        ASSERT_TRUE(query.First(key));
        session.Rollback();

        // Going on from the current record, and reading the rows at hand again.
        EXPECT_EQ(Onward(query, query.Next()), Rows(stored.begin() + 1, stored.end()));
        query.SetReadOptions(options | ReadOption::NoRefresh);
        EXPECT_EQ(Forward(query, key), stored);
        EXPECT_EQ(Backward(query, key), stored);
        EXPECT_EQ(query.Count(options | ReadOption::BrowsedSet), 4);
    }
}

TEST_P(InMemory, AfterACommitFailsTheRowsAreThoseThatTheDatabaseKept) {
    if (database.bHas(Quirk::ChecksConstraintsAtOnce))
        GTEST_SKIP() << "Only a constraint that waits for the commit can make one fail here.";
    database.Execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    database.Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY "
        "DEFERRED)");
    database.Execute("INSERT INTO parent VALUES (1)");
    database.Execute("INSERT INTO t VALUES (1, 1), (2, 1), (3, 1)");
    DataFile query(session, Unparsed("SELECT id, parent FROM t"));
    ASSERT_TRUE(query.First("id"));

    session.Begin();
    query.Add({{"id", 4}, {"parent", 1}});
    ASSERT_TRUE(query.First("id"));
    ASSERT_TRUE(query.Next());
    // The parent is missing, which the database finds only at the commit.
    query.Modify({{"parent", 9}});
    ASSERT_TRUE(query.First("id"));
    EXPECT_EQ(ErrorId{ErrorOf([&] { session.Commit(); }).id}, ErrorId::CommitFailed);

    // Some engines keep the transaction, others have rolled it back. The same connection tells which.
    DataFile table(session, "t");
    const Rows kept = Forward(table, "id");
    EXPECT_EQ(Onward(query, query.Next()), Rows(kept.begin() + 1, kept.end()));
    query.SetReadOptions(kFromMemory);
    EXPECT_EQ(Forward(query, "id"), kept);
    ErrorOf([&] { session.Rollback(); });
    EXPECT_EQ(Forward(query, "id"), database.Lines("SELECT id, parent FROM t ORDER BY id"));
}

}  // namespace
}  // namespace ov::test
