// A server that dies under the module's feet, and comes back; a provider that throws. The servers are this
// program's own: it runs under a scripts/with-databases of its own, since it stops them.
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/errors/error_id.h"
#include "testbed/ado/ado_classes.h"
#include "testbed/ado/calls.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::testbed {
namespace {

using namespace std::chrono_literals;
using test::TestDatabase;
using testing::ElementsAre;

constexpr int32_t kRows = 2000;

// The server of one engine, as scripts/with-databases left it in its folder.
class Server {
public:
    explicit Server(Engine engine) : m_engine(engine), m_folder(std::getenv("OV_DATABASES")) {}

    // PostgreSQL stops at once, as after a crash; MariaDB closes its connections and stops.
    void Kill() const {
        const pid_t pid = nReadPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, m_engine == Engine::PostgreSql ? SIGQUIT : SIGTERM), 0);
        // Each takes its pid file away when it has stopped.
        for (int wait = 0; wait < 3000 && std::filesystem::exists(PidFile()); ++wait)
            std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(std::filesystem::exists(PidFile()));
    }

    void Start() const { ASSERT_EQ(std::system(StartCommand().c_str()), 0) << StartCommand(); }

private:
    std::filesystem::path PidFile() const {
        return m_folder / (m_engine == Engine::PostgreSql ? "postgresql/data/postmaster.pid" : "mariadb/pid");
    }
    pid_t nReadPid() const {
        std::ifstream file(PidFile());
        pid_t pid = 0;
        file >> pid;
        return pid;
    }
    std::string StartCommand() const {
        const std::string folder = m_folder.string();
        if (m_engine == Engine::PostgreSql) {
            const std::string start = "pg_ctl start --wait --silent --pgdata " + folder +
                                      "/postgresql/data --log " + folder + "/postgresql/again.log";
            return getuid() == 0 ? "cd / && runuser -u postgres -- " + start : start;
        }
        return "(mariadbd --defaults-file=" + folder + "/mariadb/settings.cnf >>" + folder +
               "/mariadb.log 2>&1 </dev/null &) && for i in $(seq 1200); do mariadb-admin --no-defaults " +
               "--socket=" + folder +
               "/mariadb/socket ping >/dev/null 2>&1 && exit 0; sleep 0.05; done; exit 1";
    }

    const Engine m_engine;
    const std::filesystem::path m_folder;
};

// A session and an SQL connection at work on a table, when the server goes away.
class LostConnection : public testing::TestWithParam<Engine> {
protected:
    bool bCreateTable() {
        database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20))");
        std::string values;
        for (int32_t id = 1; id <= kRows; ++id)
            values += (id > 1 ? ",(" : "(") + std::to_string(id) + ",'row')";
        database.Execute("INSERT INTO t VALUES " + values);
        // The server does not wait for the disk, and would lose the rows when it stops at once.
        if (GetParam() == Engine::PostgreSql)
            database.Execute("CHECKPOINT");
        return true;
    }

    // A new user of the same description, after the server is back: nothing of the transaction was kept.
    void ExpectNewUsersWork() {
        Session later(host.Driver(), settings);
        DataFile again(later, "t");
        EXPECT_EQ(again.Count(), kRows);
        ASSERT_TRUE(again.Seek("id", 1));
        EXPECT_EQ(again.Get("name").Text(), "row");
        EXPECT_FALSE(again.Seek("id", kRows + 1));
        SqlConnection sqlLater(host.Driver(), settings);
        EXPECT_THAT(sqlLater.Execute("SELECT COUNT(*) FROM t").Lines(), ElementsAre(std::to_string(kRows)));
    }

    TestDatabase database{GetParam()};
    const bool tableCreated = bCreateTable();
    const Server server{GetParam()};
    Host host;
    const ConnectionSettings settings = database.Settings();
    Session session{host.Driver(), settings};
    DataFile rows{session, "t"};
    SqlConnection sql{host.Driver(), settings};
};
INSTANTIATE_TEST_SUITE_P(, LostConnection, testing::Values(Engine::PostgreSql, Engine::MariaDb),
                         testing::PrintToStringParamName());

// Passes when the step fails with this error.
template <class Step>
testing::AssertionResult FailsWith(ErrorId id, Step&& step) {
    const ModuleError error = ErrorOf(step);
    return testing::AssertionResult(error.id == static_cast<uint32_t>(id))
           << "error " << error.id << ": " << error.what();
}

template <class Step>
testing::AssertionResult Fails(Step&& step) {
    const ModuleError error = ErrorOf(step);
    return testing::AssertionResult(error.id != 0) << "it succeeded";
}

TEST_P(LostConnection, AScanFailsCleanlyAndNewUsersGetAConnectionOfTheirOwn) {
    int32_t expected = 1;
    for (bool found = rows.First("id"); found && expected < 10; found = rows.Next())
        ASSERT_EQ(rows.Get("id").Integer(), expected++);
    session.Begin();
    server.Kill();

    // What was fetched before may still be read, but in order; then the scan fails, or ends where it should.
    const ModuleError scan = ErrorOf([&] {
        for (bool found = true; found; found = rows.Next())
            ASSERT_EQ(rows.Get("id").Integer(), expected++);
    });
    EXPECT_TRUE(scan.id != 0 || expected == kRows + 1) << expected;
    EXPECT_TRUE(Fails([&] { rows.First("name"); }));
    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { session.Commit(); }));
    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { session.Rollback(); }));

    EXPECT_TRUE(FailsWith(ErrorId::ConnectFailed, [&] { Session meanwhile(host.Driver(), settings); }));
    EXPECT_TRUE(FailsWith(ErrorId::ConnectFailed, [&] { SqlConnection meanwhile(host.Driver(), settings); }));
    server.Start();
    ExpectNewUsersWork();
    EXPECT_TRUE(Fails([&] { rows.First("id"); }));
}

TEST_P(LostConnection, ATransactionThatLostItsServerIsNeverReportedEnded) {
    ASSERT_TRUE(rows.First("id"));
    session.Begin();
    rows.Set("name", Value("changed"));
    rows.Modify();
    sql.Begin();
    sql.Execute("INSERT INTO t VALUES (?, 'new')", {kRows + 1});
    server.Kill();

    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { session.Commit(); }));
    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { sql.Commit(); }));
    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { session.Rollback(); }));
    EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { sql.Rollback(); }));
    server.Start();
    ExpectNewUsersWork();
    EXPECT_TRUE(Fails([&] { sql.Execute("SELECT COUNT(*) FROM t"); }));
    EXPECT_TRUE(Fails([&] { rows.Reread(); }));
}

// A provider that throws leaves its connection in no known state, with a transaction that nobody can end:
// whoever holds it keeps failing on it, and nothing more of theirs reaches the database. A new user of the
// same description is given a connection of its own.
class ThrownCall : public test::OnEachEngine {
protected:
    ThrownCall() {
        database.Execute("CREATE TABLE n (id INTEGER PRIMARY KEY, name VARCHAR(20))");
        database.Execute("INSERT INTO n VALUES (1, 'one'), (2, 'two')");
    }

    // The next call to the provider throws, whatever it is.
    template <class Step>
    void ThrowDuring(Step&& step) {
        const CScopedFault fault({.throws = true});
        EXPECT_TRUE(Fails(step));
        EXPECT_TRUE(fault.bHasFired());
    }

    std::vector<std::string> Ids() { return database.Lines("SELECT id FROM n ORDER BY id"); }

    Host host;
    const ConnectionSettings settings = database.Settings();
    const size_t adoObjectsBefore = nLiveAdoObjects();
};
OV_RUN_ON_EACH_ENGINE(ThrownCall);

TEST_P(ThrownCall, TheSessionKeepsItsDeadConnectionAndANewSessionWorks) {
    Ref<ConnectionDescription> oldDescription;
    {
        Session old(host.Driver(), settings);
        oldDescription = Ref<ConnectionDescription>(old.Description());
        DataFile oldRows(old, "n");
        ASSERT_TRUE(oldRows.Seek("id", 1));
        old.Begin();
        ThrowDuring([&] { oldRows.Seek("id", 2); });

        Session fresh(host.Driver(), settings);
        DataFile freshRows(fresh, "n");
        EXPECT_EQ(freshRows.Count(), 2);
        fresh.Begin();
        freshRows.Add({{"id", 3}, {"name", "three"}});
        fresh.Commit();
        EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));

        // Neither the old files, nor a file opened anew, nor the old transaction go on the new connection.
        const auto lost = [](auto step) { return FailsWith(ErrorId::ProviderException, step); };
        EXPECT_TRUE(lost([&] { oldRows.Seek("id", 2); }));
        EXPECT_TRUE(lost([&] { oldRows.Delete(); }));
        EXPECT_TRUE(lost([&] { oldRows.Add({{"id", 4}, {"name", "four"}}); }));
        EXPECT_TRUE(lost([&] { DataFile(old, "n").Add({{"id", 5}, {"name", "five"}}); }));
        EXPECT_TRUE(lost([&] { DataFile(old, "n").DeleteAll(); }));
        // A connect that fails on it leaves the dead connection with its users all the same.
        EXPECT_TRUE(lost([&] { old.Check(host.Driver().bOpenConnection(old.Description())); }));
        EXPECT_TRUE(lost([&] { old.Commit(); }));
        EXPECT_TRUE(lost([&] { old.Begin(); }));
        EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));

        EXPECT_TRUE(freshRows.Seek("id", 2));
        freshRows.Delete();
        EXPECT_THAT(Ids(), ElementsAre("1", "3"));
    }
    // Once its users have let it go, the dead connection is gone, though its transaction never ended, and
    // their description connects again.
    EXPECT_EQ(nLiveAdoObjects(), adoObjectsBefore);
    IDriver& driver = host.Driver();
    Flag exists = false;
    EXPECT_TRUE(driver.bOpenConnection(oldDescription.Get()));
    EXPECT_TRUE(driver.bTableExistsOn(&exists, u"n", oldDescription.Get()) && exists);
    EXPECT_TRUE(driver.bCloseConnection(oldDescription.Get()));
}

TEST_P(ThrownCall, AnSqlConnectionKeepsItsDeadConnectionAndANewConnectWorks) {
    {
        SqlConnection old(host.Driver(), settings);
        old.Begin();
        ThrowDuring([&] { old.Execute("SELECT name FROM n"); });

        SqlConnection fresh(host.Driver(), settings);
        fresh.Execute("INSERT INTO n VALUES (3, 'three')");
        EXPECT_THAT(fresh.Execute("SELECT COUNT(*) FROM n").Lines(), ElementsAre("3"));

        EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { old.Execute("DELETE FROM n"); }));
        EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { old.Rollback(); }));
        EXPECT_TRUE(FailsWith(ErrorId::ProviderException, [&] { old.Begin(); }));
        EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));
    }
    EXPECT_EQ(nLiveAdoObjects(), adoObjectsBefore);
}

}  // namespace
}  // namespace ov::testbed
