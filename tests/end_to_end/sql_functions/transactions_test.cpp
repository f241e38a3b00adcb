/*
 * Runs transactions on one connection and checks what became of them from outside, through a
 * second connection or the test database itself. Faults put into the provider's calls show which
 * state a failed begin or commit leaves behind. Locks are tried without a transaction and within
 * one.
 */
#include "sql_fixture.h"

namespace ov::testbed {
namespace {

class Transactions : public SqlFixture {
protected:
    Transactions() { database.Execute("CREATE TABLE t (id INTEGER)"); }

    void Insert(int32_t id) { sql.Execute("INSERT INTO t VALUES (?)", {id}); }
    std::vector<std::string> Stored() { return database.Lines("SELECT id FROM t ORDER BY id"); }

    SqlConnection sql = Connect();
};
OV_RUN_ON_EACH_ENGINE(Transactions);

TEST_P(Transactions, OthersSeeOnlyWhatIsCommitted) {
    sql.Begin();
    Insert(1);
    EXPECT_THAT(sql.Execute("SELECT id FROM t").Lines(), ElementsAre("1"));
    EXPECT_THAT(Connect().Execute("SELECT id FROM t").Lines(), IsEmpty());
    sql.Commit();
    sql.Begin();
    Insert(2);
    sql.Rollback();
    // Runs after the rollback and outside any transaction, so it is stored at once.
    Insert(3);
    EXPECT_THAT(Stored(), ElementsAre("1", "3"));
}

TEST_P(Transactions, AFailedCommitCanBeRolledBackOrTriedAgain) {
    for (const int32_t id : {1, 2}) {
        sql.Begin();
        Insert(id);
        // Made anew in each round, and it strikes one commit only: the second Commit for id 2
        // succeeds while the fault is still in scope.
        const CScopedFault fault({.member = "Connection.CommitTrans"});
        EXPECT_TRUE(FailsWith(ErrorId::CommitFailed, [&] { sql.Commit(); }));
        id == 1 ? sql.Rollback() : sql.Commit();
    }
    EXPECT_THAT(Stored(), ElementsAre("2"));
}

TEST_P(Transactions, AFailedBeginStartsNone) {
    const CScopedFault fault({.member = "Connection.BeginTrans"});
    EXPECT_TRUE(FailsWith(ErrorId::BeginTransactionFailed, [&] { sql.Begin(); }));
    // The lock is refused, which shows that the failed Begin did not count as a transaction.
    EXPECT_TRUE(FailsWith(ErrorId::TransactionRequired, [&] { sql.LockTable("t"); }));
    sql.Begin();
    Insert(1);
    sql.Commit();
    EXPECT_THAT(Stored(), ElementsAre("1"));
}

TEST_P(Transactions, LocksReachTheDatabaseOnlyInsideOne) {
    EXPECT_TRUE(FailsWith(ErrorId::TransactionRequired, [&] { sql.SelectForUpdate("SELECT id FROM t"); }));
    sql.Begin();
    const CCallLog log;
    // Not every engine knows these.
    ErrorOf([&] { sql.SelectForUpdate("SELECT id FROM t -- all"); });
    ErrorOf([&] { sql.LockTable("t IN SHARE MODE"); });
    EXPECT_THAT(log.GetStatements(), ElementsAre(testing::StartsWith("SELECT id FROM t FOR UPDATE"),
                                                 "LOCK TABLE t IN SHARE MODE"));
    sql.Rollback();
}

}  // namespace
}  // namespace ov::testbed
