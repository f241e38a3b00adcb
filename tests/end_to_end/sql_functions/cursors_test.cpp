// Which cursors the module asks a provider for.
#include "sql_fixture.h"

namespace ov::testbed {
namespace {

using ado::CursorOption;

// Each open since the last call, as "location type lock".
std::vector<std::string> TakeOpens(CCallLog& log) {
    // The logged numbers are location, type and lock, in that order, and the last two index these
    // tables, so both must lie in 0 to 3. A server open with type 1 and lock 3 reads "server
    // keyset", since locks 0 and 3 add no word.
    const char* const types[] = {"forward", "keyset", "dynamic", "static"};
    const char* const locks[] = {"", " read-only", " pessimistic", ""};
    std::vector<std::string> opens;
    for (const Call& call : log.GetCalls("Recordset.Open")) {
        const bool onClient = ado::CursorLocation{call.numbers[0]} == ado::CursorLocation::Client;
        if (!call.text.ends_with("WHERE 0=1"))
            opens.push_back(std::string(onClient ? "client " : "server ") + types[call.numbers[1]] +
                            locks[call.numbers[2]]);
    }
    // Emptying the log lets a test call this twice and see only the opens made in between.
    log.Clear();
    return opens;
}

class Cursors : public SqlFixture {
protected:
    Cursors() {
        database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)");
        database.Execute("INSERT INTO t VALUES (1, 10), (2, 20)");
    }

    Session Open(Flags<ConnectionOption> options = {}) {
        ConnectionSettings settings = database.Settings();
        settings.options = options;
        return {host.Driver(), settings};
    }

    // The log is cleared after the file object is built, so only the opens of the read itself
    // count. When First throws, its EXPECT_TRUE is never evaluated: the failure lands in error,
    // for the test to judge.
    std::vector<std::string> OpensOfARead(Session& session) {
        DataFile file(session, "t");
        log.Clear();
        error = ErrorOf([&] { EXPECT_TRUE(file.First("id")); });
        return TakeOpens(log);
    }

    static void Lose(CursorRules& rules, CursorOption option) { rules.options &= ~OptionBits(option); }

    CCallLog log;
    ModuleError error;
};
OV_RUN_ON_EACH_ENGINE(Cursors);

TEST_P(Cursors, TheFirstThatWillDoIsTaken) {
    Session session = Open();
    EXPECT_THAT(OpensOfARead(session), ElementsAre("server keyset"));
}

// Without MovePrevious all four server cursors are turned down in the order listed, and the
// client's is taken. The second read builds a new DataFile on the same session and goes straight
// to that cursor.
TEST_P(Cursors, TheSearchIsMadeOnceForAConnection) {
    const CScopedPersonality weak([](Personality& p) { Lose(*p.server, CursorOption::MovePrevious); });
    Session session = Open();
    EXPECT_THAT(OpensOfARead(session), ElementsAre("server keyset", "server static", "server dynamic",
                                                   "server forward", "client static"));
    EXPECT_THAT(OpensOfARead(session), ElementsAre("client static"));
}

// The two locations lack different options, so all five candidates fail. The report has one
// numbered section for each, and adBookmark can only come from the client's.
TEST_P(Cursors, WhenNoneWillDoTheReportTellsWhy) {
    const CScopedPersonality weak([](Personality& p) {
        Lose(*p.server, CursorOption::Find);
        Lose(p.client, CursorOption::Bookmark);
    });
    Session session = Open();
    EXPECT_EQ(OpensOfARead(session).size(), 5u);
    EXPECT_EQ(ErrorId{error.id}, ErrorId::NoSuitableCursor);
    EXPECT_THAT(session.DescribeCapabilities(""),
                AllOf(HasSubstr("[Recordset 5]"), Not(HasSubstr("[Recordset 6]")),
                      testing::ContainsRegex("CapacitiesNotsupported = <adBookmark;")));
}

// A cursor that opens but lacks an option sends the search on to the next one. An open that fails
// stops it at once, with the error of the open instead of NoSuitableCursor. The text filter aims
// the fault at the read's sorted statement.
TEST_P(Cursors, AFailureEndsTheSearch) {
    Session session = Open();
    const CScopedFault fault({.member = "Recordset.Open", .textContains = "ORDER BY"});
    EXPECT_THAT(OpensOfARead(session), ElementsAre("server keyset"));
    EXPECT_EQ(ErrorId{error.id}, ErrorId::OpenRecordsetFailed);
}

TEST_P(Cursors, TheHostsChoiceIsKeptAndProbedOnce) {
    const CScopedPersonality weak([](Personality& p) { Lose(*p.server, CursorOption::Find); });
    using enum ConnectionOption;
    Session session = Open({ServerCursor, DynamicCursor, PessimisticLock});
    EXPECT_THAT(OpensOfARead(session), ElementsAre("server dynamic pessimistic"));
    EXPECT_THAT(OpensOfARead(session), ElementsAre("server dynamic pessimistic"));
    EXPECT_THAT(session.DescribeCapabilities("t"),
                AllOf(HasSubstr("adFind;"), Not(HasSubstr("[Recordset 2]"))));
}

// The provider is left with a forward-only cursor and no options, yet the statement still asks for
// a keyset and never calls Supports. The log shows what was asked for, not what was granted.
TEST_P(Cursors, StatementsTakeAnyCursorWithoutAProbe) {
    const CScopedPersonality weak(
        [](Personality& p) { p.server = {.type = ado::CursorType::ForwardOnly, .options = 0}; });
    EXPECT_THAT(Connect().Execute("SELECT id FROM t ORDER BY id").Lines(), ElementsAre("1", "2"));
    EXPECT_EQ(log.nCount("Recordset.Supports"), 0u);
    EXPECT_THAT(TakeOpens(log), ElementsAre("server keyset"));
}

TEST_P(Cursors, WithoutBookmarksAnAddSucceedsAndNoWrongRowIsWritten) {
    const CScopedPersonality weak([](Personality& p) { Lose(*p.server, CursorOption::Bookmark); });
    Session session = Open({ConnectionOption::ServerCursor, ConnectionOption::KeysetCursor});
    DataFile file(session, "t");
    file.Add({{"id", 3}, {"n", 30}});
    ASSERT_TRUE(file.First("id") && file.Next() && file.Previous());
    // Refusing the delete is as good as doing it right. First, Next and Previous lead back to row
    // 1, so the sum 10 + 20 + 30 = 60 either stays or drops to 50. Deleting row 2 by mistake would
    // give 40.
    const bool deleted = ErrorOf([&] { file.Delete(); }).id == 0;
    EXPECT_EQ(database.Line("SELECT SUM(n) FROM t"), deleted ? "50" : "60");
}

// The source differs from the test database's own only in its driver name, so that name alone
// turns the usual "server keyset" of a statement into "client forward".
TEST(StatementCursor, IsOnTheClientForOraclesOdbcDriver) {
    const Host host;
    const TestDatabase database;
    DataSource oracle = database.Source();
    oracle.driverName = "Oracle in OraClient";
    const CRegisteredDataSource source("oracle", oracle);
    CCallLog log;
    SqlConnection(host.Driver(), {.dataSource = "oracle"}).Execute("SELECT 1");
    EXPECT_THAT(TakeOpens(log), ElementsAre("client forward"));
}

}  // namespace
}  // namespace ov::testbed
