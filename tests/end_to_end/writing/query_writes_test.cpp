// Writing through a query, whose rows may be held in memory and sorted there.
#include "tests/end_to_end/writing/writing.h"

namespace ov::test {
namespace {

class QueryWrites : public OnEachRoad {
protected:
    static inline const std::vector<std::string> kFirstRows{"1|c", "2|a", "3|b"};

    void SetUp() override {
        database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(9))");
        database.Execute("INSERT INTO t VALUES (1, 'c'), (2, 'a'), (3, 'b')");
    }

    std::vector<std::string> Rows() { return database.Lines("SELECT * FROM t ORDER BY id"); }

    // From the rows at hand.
    static std::string Names(DataFile& query, std::string_view key) {
        std::string names;
        query.SetReadOptions(ReadOption::NoRefresh);
        for (bool found = query.First(key); found && names.size() < 20; found = query.Next())
            names += query.Get("name").Text();
        return names;
    }

    const QueryRun everyRow = Unparsed("SELECT id, name FROM t");
};
OV_RUN_ON_EACH_ROAD(QueryWrites);

TEST_P(QueryWrites, TheOrderInMemoryChangesOnlyForWritesThatHappened) {
    DataFile query(session, everyRow);
    ASSERT_EQ(Names(query, "name"), "abc");
    ASSERT_TRUE(query.First("name"));
    {
        const CScopedFault refusal({.member = "Recordset.Delete"});
        EXPECT_THAT(ErrorOf([&] { query.Delete(); }), IsFailure());
    }
    EXPECT_THAT(ErrorOf([&] { query.Modify({{"id", 3}, {"name", "y"}}); }), IsFailure());
    EXPECT_THAT(ErrorOf([&] { query.Add({{"id", 3}, {"name", "x"}}); }), IsFailure());
    EXPECT_EQ(Names(query, "name"), "abc");
    EXPECT_EQ(Rows(), kFirstRows);

    query.Add({{"id", 4}, {"name", "d"}});
    query.Modify({{"name", "e"}});
    ASSERT_TRUE(query.First("name"));
    query.Delete();
    ASSERT_TRUE(query.Next());
    query.Modify({{"name", "z"}});
    EXPECT_EQ(Names(query, "name"), "cez");
    EXPECT_EQ(Names(query, "id"), "cze");
    EXPECT_THAT(Rows(), ElementsAre("1|c", "3|z", "4|e"));
}

TEST_P(QueryWrites, ARowThatCannotBeReachedIsNotWrittenInPlaceOfAnother) {
    DataFile query(session, everyRow);
    ASSERT_TRUE(query.First("name"));
    {
        const CScopedFault lost({.member = "Recordset.put_Bookmark", .times = Fault::kAlways});
        EXPECT_THAT(ErrorOf([&] { query.Modify({{"name", "z"}}); }), HasId(ErrorId::SetBookmarkFailed));
        EXPECT_THAT(ErrorOf([&] { query.Delete(); }), HasId(ErrorId::SetBookmarkFailed));
    }
    EXPECT_EQ(Rows(), kFirstRows);
    query.Modify();
    EXPECT_THAT(Rows(), ElementsAre("1|c", "2|z", "3|b"));
}

TEST_P(QueryWrites, RowsInMemoryCanStillBeWrittenAfterACommit) {
    DataFile query(session, everyRow);
    ASSERT_TRUE(query.First("name"));
    session.Begin();
    session.Commit();
    query.Modify({{"name", "z"}});
    query.Add({{"id", 4}, {"name", "d"}});
    EXPECT_THAT(Rows(), ElementsAre("1|c", "2|z", "3|b", "4|d"));
}

TEST_P(QueryWrites, EmptyingAQueryDeletesItsRowsAndNoOthers) {
    DataFile(session, Parsed("SELECT id, name FROM t WHERE name > :least", {{"least", "a"}})).DeleteAll();
    EXPECT_THAT(Rows(), ElementsAre("2|a"));
    database.Execute("INSERT INTO t VALUES (1, 'x'), (3, 'x')");
    DataFile(session, Unparsed("SELECT id, name FROM t WHERE id < 3")).DeleteAll();
    EXPECT_THAT(Rows(), ElementsAre("3|x"));
}

TEST_P(QueryWrites, AnIdentifierIsNumberedFromTheWholeTable) {
    session.Declare(DeclareParts());
    DataFile parts(session, DeclareParts(), Opening::Create);
    parts.Add({{"name", "nut"}, {"stock", 0}});
    parts.Add({{"name", "bolt"}, {"stock", 5}});
    DataFile query(session, Parsed("SELECT p.id AS ref, p.name AS label FROM parts p WHERE p.stock = 0"));
    query.Add({{"label", "cog"}});
    EXPECT_EQ(query.Row(), "3|cog");
    EXPECT_EQ(database.Line("SELECT name FROM parts WHERE id = 3"), "cog");

    // The rowset that the add then opens itself has the query's names and none of its rows.
    session.Begin();
    session.Rollback();
    query.Add({{"label", "gear"}});
    EXPECT_EQ(query.Row(), "4|gear");
    EXPECT_EQ(database.Line("SELECT name FROM parts WHERE id = 4"), "gear");
}

// Without a rowset to add to, as after a transaction has ended, the add opens one of its own: in the
// database's SQL, and never with a second limit on a query that limits its rows.
TEST_P(QueryWrites, AnAddThroughAQueryOfItsOwnRowsetIsStored) {
    database.Execute("CREATE TABLE r (id {identity}, v INTEGER)");
    database.Execute("INSERT INTO r (v) VALUES (10), (30), (20)");
    const std::string limited = "SELECT id, v FROM r ORDER BY v DESC, id LIMIT 50";
    int32_t v = 30;
    for (const QueryRun& run :
         {Parsed(limited), Unparsed(limited), Parsed("SELECT id, [v] FROM r ORDER BY [v] DESC, id")}) {
        for (const bool rollback : {false, true}) {
            SCOPED_TRACE(run.sql + (rollback ? " after a rollback" : ""));
            DataFile query(session, run);
            if (rollback) {
                ASSERT_TRUE(query.First());
                session.Begin();
                session.Rollback();
            }
            const std::string added = std::to_string(v += 10);
            ASSERT_THAT(ErrorOf([&] { query.Add({{"v", v}}); }), Succeeded());
            EXPECT_EQ(query.Row(), database.Line("SELECT id, v FROM r WHERE v = " + added));
            std::vector<std::string> read;
            for (bool found = query.First("id"); found && read.size() < 20; found = query.Next())
                read.push_back(query.Row());
            EXPECT_EQ(read, database.Lines("SELECT id, v FROM r ORDER BY id"));
        }
    }
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM r"), "9");
}

}  // namespace
}  // namespace ov::test
