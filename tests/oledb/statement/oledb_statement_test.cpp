// The moves of an executed statement, in both directions, and the failure of one; a single value read through
// a statement.
#include "oledb/statement/oledb_statement.h"

#include <gmock/gmock.h>

#include "oledb/connection/oledb_connection.h"
#include "oledb/driver/oledb_driver.h"
#include "testbed/ado/calls.h"
#include "testbed/values/script_value.h"
#include "tests/support/test_database.h"

namespace ov {
namespace {

class OleDbStatement : public test::OnEachEngine {
protected:
    OleDbStatement() {
        database.Execute("CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY)");
        database.Execute("INSERT INTO t VALUES (1), (2), (3)");
        EXPECT_TRUE(connection->bOpen(&errors) &&
                    statement->bExecute(u"SELECT id FROM t ORDER BY id", nullptr, &errors))
            << testbed::Narrow(errors.pszGetMessage());
    }

    // The row that the move reached and the position that it left, or "end" and the position kept.
    std::string Move(ReadMode move) {
        if (!statement->bMove(move, &errors))
            return "failed: " + testbed::Narrow(errors.pszGetMessage());
        testbed::Value id;
        const bool read = statement->bIsAtEnd() || statement->bGetColumnText(*id.Typed(), 0, &errors);
        const std::string row = statement->bIsAtEnd() ? "end" : read ? id.Text() : "unread";
        return row + "@" + std::to_string(statement->nGetRowPosition());
    }

    const Ref<COleDbDriver> driver = MakeRef<COleDbDriver>();
    CErrorContext& errors = driver->ErrorContext();
    const ConnectionLease connection =
        driver->pGetConnection(*MakeRef<testbed::ConnectionDescription>(database.Settings()));
    // The OLE DB driver made the connection.
    const Ref<COleDbStatement> statement =
        MakeRef<COleDbStatement>(static_cast<COleDbConnection&>(*connection));
};
OV_RUN_ON_EACH_ENGINE(OleDbStatement);

// A move that finds no row leaves the position where it was; the last row's position is the row count.
TEST_P(OleDbStatement, MovesToEitherEndAndStepsBothWays) {
    using enum ReadMode;
    std::vector<std::string> moves;
    for (const ReadMode move : {First, Next, Next, Next, Last, Previous, Previous, Previous})
        moves.push_back(Move(move));
    EXPECT_THAT(moves, testing::ElementsAre("1@0", "2@1", "3@2", "end@2", "3@3", "2@2", "1@1", "end@1"));
}

TEST_P(OleDbStatement, AMoveThatTheProviderRefusesIsToldAndFails) {
    ASSERT_EQ(Move(ReadMode::First), "1@0");
    const testbed::CScopedFault fault({.member = "Recordset.MoveNext"});
    EXPECT_FALSE(statement->bMove(ReadMode::Next, &errors));
    EXPECT_TRUE(fault.bHasFired());
    EXPECT_TRUE(errors.bHasError());
}

// One column of the first row comes as text; with no row the value stays, and a failure says why. The
// statement is closed after each read.
TEST_P(OleDbStatement, ReadsOneColumnOfTheFirstRowAndClosesAfter) {
    testbed::Value value = "before";
    const auto read = [&](TextView sql) {
        const bool done = statement->bExecuteScalar(*value.Typed(), 1, sql, &errors);
        EXPECT_TRUE(statement->bIsAtEnd() && statement->nGetColumnCount() == 0);
        return done ? value.Text() : "failed";
    };
    EXPECT_EQ(read(u"SELECT id, id * 10 FROM t WHERE id >= 2 ORDER BY id"), "20");
    EXPECT_EQ(read(u"SELECT id, id * 10 FROM t WHERE id > 3"), "20");
    EXPECT_FALSE(errors.bHasError());
    EXPECT_EQ(read(u"SELECT id, id * 10 FROM no_such_table"), "failed");
    EXPECT_TRUE(errors.bHasError());
    EXPECT_EQ(value.Text(), "20");
}

}  // namespace
}  // namespace ov
