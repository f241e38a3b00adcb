// What the reading functions mean for rows that come from a query which the module cannot rewrite.
#include "testbed/ado/calls.h"
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

class QueryRows : public WithPeople {
protected:
    static constexpr char kSql[] = "SELECT id, name FROM people ORDER BY id";

    // Asks for the query to be run as it stands and its rows not to be kept, so a row that has
    // been passed cannot be had from memory.
    static QueryRun Uncached() {
        return {.sql = kSql, .options = {OpenOption::Unparsed, OpenOption::Uncached}};
    }
    // Returns the result instead of passing it to Check, because one test needs to see the lock
    // fail.
    static Flag bLock(DataFile& query) {
        return query.Interface().bSetLockMode(query.File(), LockMode::Write);
    }
};
OV_RUN_ON_EACH_ROAD(QueryRows);

TEST_P(QueryRows, ThatAreNotKeptCannotBeFoundAgain) {
    DataFile query(session, Uncached());
    query.SetReadOptions({ReadOption::SinglePass, ReadOption::ForwardOnly, ReadOption::QueryOrder});
    ASSERT_TRUE(query.First() && query.Next());
    // The commit costs the query its result, and with no rows kept there is nothing to find the
    // place in. Only a new First can start over.
    EndATransaction();
    EXPECT_THAT(ErrorOf([&] { query.Next(); }), IsError(83, "3.28"));
    EXPECT_TRUE(query.First());
}

TEST_P(QueryRows, OnACursorThatOnlyGoesForwardCannotBeReadBack) {
    // Has to be in place before the session below is made, so that its connection gets the changed
    // options.
    const CScopedPersonality forwardOnly(
        [](Personality& provider) { provider.server->options = provider.client.options = kWritingOptions; });
    ConnectionSettings settings = Settings();
    settings.name = "forward only";
    Session other(host.Driver(), settings);
    DataFile query(other, Uncached());
    query.SetReadOptions({ReadOption::SinglePass, ReadOption::ForwardOnly, ReadOption::QueryOrder});
    ASSERT_TRUE(query.First() && query.Next());
    EXPECT_THAT(ErrorOf([&] { query.Previous(); }), IsError(82, "3.27"));
    // The refused Previous must not cost the place: from row 2 the scan goes on to 3.
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.Row(), "3|barbara");
}

TEST_P(QueryRows, AreAllBroughtInByALock) {
    DataFile query(session, Unparsed(kSql));
    query.SetReadOptions(ReadOption::QueryOrder);
    ASSERT_TRUE(query.First());
    {
        // Fails the lock while it is still fetching rows. The second lock, with the fault gone,
        // must complete the set rather than take the part already read for the whole.
        const CScopedFault fault({.member = "Recordset.MoveNext", .nth = 3});
        EXPECT_FALSE(bLock(query));
        EXPECT_NE(query.LastError().id, 0U);
    }
    EXPECT_TRUE(bLock(query));

    const CCallLog log;
    // Seven on from row 1 is row 8, the last. No MoveNext in the log means that all of them were
    // in memory already.
    ASSERT_TRUE(query.Move(ReadMode::Next, 7));
    EXPECT_EQ(query.Row(), "8|ada");
    EXPECT_EQ(log.nCount("Recordset.MoveNext"), 0U);
}

TEST_P(QueryRows, AreServedFromMemoryUntilTheyAreDropped) {
    DataFile query(session, Unparsed(kSql));
    query.SetReadOptions(ReadOption::NoRefresh);
    ASSERT_TRUE(query.Last("name"));
    database.Execute("DELETE FROM people WHERE name = 'grace'");
    ASSERT_TRUE(query.Last("name"));
    // The row is deleted in the database, but memory still answers.
    EXPECT_EQ(query.Row(), "1|grace");

    query.Check(query.Interface().bDropClientResult(query.File()));
    ASSERT_TRUE(query.Last("name"));
    // Dropping the rows makes the query run again: without grace the last name is edsger, and
    // seven rows remain.
    EXPECT_EQ(query.Row(), "7|edsger");
    EXPECT_EQ(query.Count(), 7);
}

}  // namespace
}  // namespace ov::test
