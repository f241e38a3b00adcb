// Eight host threads at once, each in a context of its own. The thread sanitizer judges the rest.
#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::testbed {
namespace {

constexpr int kThreads = 8;
constexpr int kRows = 12;  // that each thread adds

std::string Text(int number) {
    return std::to_string(number);
}

class Threads : public test::OnEachEngine {
protected:
    Threads() {
        database.Execute(
            "CREATE TABLE entry (id INTEGER PRIMARY KEY, author INTEGER, amount INTEGER, "
            "notes {text})");
        database.Execute("CREATE INDEX entry_author ON entry (author)");
    }

    void SetUp() override {
        if (kIs32Bit)
            GTEST_SKIP() << "Where Wine runs on an emulated processor, even idle threads crash it.";
    }

    // The even threads share one connection, and with it the table's interface and its description.
    ConnectionSettings SettingsOf(int thread) const {
        ConnectionSettings settings = database.Settings();
        settings.name = thread % 2 == 0 ? "shared" : "own " + Text(thread);
        return settings;
    }
    static uint32_t nContextOf(int thread) { return kMainContext + 1 + static_cast<uint32_t>(thread); }

    template <class Work>
    static void RunOnAll(Work work) {
        std::latch ready(kThreads);
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, thread] {
                const CAdoClasses classes;
                ready.arrive_and_wait();
                try {
                    work(thread);
                } catch (const std::exception& failure) {
                    ADD_FAILURE() << "thread " << thread << ": " << failure.what();
                }
            });
        }
        threads.clear();
    }

    const Host host;
};
OV_RUN_ON_EACH_ENGINE(Threads);

// Adds its rows, doubles each amount, and deletes every third row.
void WriteOwnRows(DataFile& entries, int thread) {
    const int first = thread * kRows;
    for (int id = first; id < first + kRows; ++id)
        entries.Add({{"id", id}, {"author", thread}, {"amount", id}, {"notes", "by " + Text(thread)}});
    for (int id = first; id < first + kRows; ++id) {
        ASSERT_TRUE(entries.Seek("id", id));
        if (id % 3 == 0)
            entries.Delete();
        else
            entries.Modify({{"amount", entries.Get("amount").Integer() * 2}});
    }
}

std::vector<std::string> RowsLeftBy(int thread) {
    std::vector<std::string> rows;
    for (int id = thread * kRows; id < (thread + 1) * kRows; ++id) {
        if (id % 3 != 0)
            rows.push_back(Text(id) + '|' + Text(thread) + '|' + Text(id * 2) + "|by " + Text(thread));
    }
    return rows;
}

TEST_P(Threads, EachReadsWhatItWroteWhileTheOthersWrite) {
    const std::string select = "SELECT * FROM entry WHERE author = ";
    RunOnAll([&](int thread) {
        Session session(host.Driver(), SettingsOf(thread));
        DataFile entries(session, "entry", nContextOf(thread));
        WriteOwnRows(entries, thread);

        std::vector<std::string> rows;
        entries.Filter("author", {thread}, {thread});
        for (bool found = entries.First(); found; found = entries.Next())
            rows.push_back(entries.Row());
        EXPECT_EQ(rows, RowsLeftBy(thread));

        SqlConnection sql(host.Driver(), SettingsOf(thread));
        EXPECT_EQ(sql.Execute(select + "? ORDER BY id", {thread}).Lines(), rows);
        sql.Execute("INSERT INTO entry (id, author) VALUES (?, -1)", {-1 - thread});
    });

    for (int thread = 0; thread < kThreads; ++thread)
        EXPECT_EQ(database.Lines(select + Text(thread) + " ORDER BY id"), RowsLeftBy(thread));
    EXPECT_EQ(database.Lines(select + "-1").size(), size_t{kThreads});
}

// The end of a transaction reaches into every file of its connection, whichever thread is reading it.
TEST_P(Threads, ReadersKeepTheirPlaceWhileConnectionsAndTransactionsComeAndGo) {
    for (int id = 0; id < kRows; ++id)
        database.Execute("INSERT INTO entry (id, author) VALUES (" + Text(id) + ", " + Text(-id) + ")");

    RunOnAll([&](int thread) {
        for (int round = 0; round < 3; ++round) {
            Session session(host.Driver(), SettingsOf(thread));
            DataFile entries(session, "entry", nContextOf(thread));
            int expected = kRows;
            for (bool found = entries.First("author"); found; found = entries.Next()) {
                ASSERT_EQ(entries.Get("id").Integer(), --expected);
                // A connection has one chain of transactions, so one of those who share it leads them.
                if (expected % 4 == 0 && (thread == 0 || thread % 2 == 1)) {
                    session.Begin();
                    expected % 8 == 0 ? session.Commit() : session.Rollback();
                }
            }
            EXPECT_EQ(expected, 0);
            EXPECT_EQ(session.ListTables(), "entry");
        }
    });
}

TEST_P(Threads, EachContextHoldsItsOwnError) {
    RunOnAll([&](int thread) {
        Session session(host.Driver(), SettingsOf(thread));
        DataFile entries(session, "entry", nContextOf(thread));
        entries.Add({{"id", thread}});
        IFileInterface& file = entries.Interface();
        for (int round = 0; round < kRows; ++round) {
            const std::string key = "key" + Text(thread);
            EXPECT_FALSE(file.bReadByKey(entries.File(), Widen(key).pszGetText(), ReadMode::First, 1,
                                         RecordAccess::Unlocked, 0, 0));
            EXPECT_THAT(Narrow(file.pGetErrorContext(entries.File())->pszGetMessage()),
                        testing::HasSubstr(key));
            EXPECT_FALSE(file.bAdd(entries.File(), 0, RecordAccess::Unlocked));
            EXPECT_EQ(file.pGetErrorContext(entries.File())->nGetKind(), ErrorKind::DuplicateKey);
            // The driver's own context is everyone's, so only the answer tells of this failure.
            EXPECT_FALSE(host.Driver().bUnsupportedFileRequest(0, 0, 0, u"entry", 0, 0, 0));
        }
        EXPECT_TRUE(host.Driver().bCloseContext(entries.File()));
    });
}

// The host asks whether a read found a record right after the read. Here another thread closes the file in
// between, so the question must find it closed.
TEST_P(Threads, AQuestionAfterAReadSeesWhatAnotherThreadDidInBetween) {
    database.Execute("INSERT INTO entry (id, author) VALUES (1, 1)");
    Session session(host.Driver(), database.Settings());
    DataFile entries(session, "entry");
    ASSERT_TRUE(entries.First("id"));
    std::jthread([&] {
        const CAdoClasses classes;
        entries.Close();
    }).join();
    EXPECT_EQ(ErrorOf([&] { entries.bIsOut(); }).id, 19U);
    entries.Open();
    EXPECT_TRUE(entries.First("id"));
    EXPECT_FALSE(entries.bIsOut());
}

}  // namespace
}  // namespace ov::testbed
