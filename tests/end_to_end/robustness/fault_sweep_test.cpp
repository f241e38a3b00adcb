// One scenario, run again and again: the first call to the provider fails, then the second, and so on until
// a run meets no fault. Likewise the requests to the host's allocator.
#include <cstdio>
#include <future>
#include <set>

#include <gmock/gmock.h>

#include "testbed/ado/calls.h"
#include "testbed/host/host.h"
#include "testbed/host/services.h"
#include "tests/end_to_end/robustness/scenario.h"

namespace ov::test {
namespace {

using namespace testbed;
using ::testing::Contains;

constexpr int kFailuresToShow = 40;

// Each of these makes the n-th call from its making fail. Culprit() is empty until that has happened.

class FailingProvider {
public:
    static constexpr bool kLosesConnection = false;

    explicit FailingProvider(size_t nth, bool throws = false) : m_fault({.nth = nth, .throws = throws}) {}
    std::string Culprit() const { return m_fault.GetFailedMember(); }

private:
    const CScopedFault m_fault;
};

class ThrowingProvider : public FailingProvider {
public:
    static constexpr bool kLosesConnection = true;

    explicit ThrowingProvider(size_t nth) : FailingProvider(nth, true) {}
};

class FailingAllocator {
public:
    static constexpr bool kLosesConnection = false;

    explicit FailingAllocator(size_t nth) { m_allocator.FailRequest(static_cast<int64_t>(nth)); }
    FailingAllocator(const FailingAllocator&) = delete;
    FailingAllocator& operator=(const FailingAllocator&) = delete;
    ~FailingAllocator() { m_allocator.FailRequest(0); }

    std::string Culprit() const { return m_allocator.bHasRefused() ? "the allocator" : ""; }

private:
    Allocator& m_allocator = TheServices().allocator;
};

void Require(bool holds, const std::string& complaint) {
    if (!holds)
        throw std::runtime_error(complaint);
}

// The lock is recursive, so only another thread can tell. One that is stuck can never be joined.
void RequireFreeLock(IDriver& driver) {
    if (kIs32Bit)  // Wine does not survive threads on an emulated processor
        return;
    auto visit = std::async(std::launch::async, [&] { Ref<IDriver>(&driver).Reset(); });
    if (visit.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
        std::fputs("The module lock was left held.\n", stderr);
        std::abort();
    }
}

// One run of the scenario. A step may fail once, if it says why and changes no row. When it is tried again
// it must then succeed, and so must the rest, unless the fault has cost the connection.
template <class Saboteur>
class SabotagedRun {
public:
    explicit SabotagedRun(TestDatabase& database) : m_database(database) {}

    // Throws when anything is amiss.
    void Play(size_t nth) {
        m_database.Execute(std::string("DROP TABLE IF EXISTS ") + Scenario::kTable);
        const int64_t blocks = TheServices().allocator.nLiveBlocks();
        const size_t objects = nLiveAdoObjects();
        PlayOneLife(nth);
        RequireRows();
        Require(TheServices().allocator.nLiveBlocks() == blocks, "string blocks are left alive");
        Require(nLiveAdoObjects() == objects, "ADO objects are left alive");
    }

    bool bMetFault() const { return m_saboteur && !m_saboteur->Culprit().empty(); }
    std::string Culprit() const { return m_saboteur ? m_saboteur->Culprit() : ""; }
    std::string Story() const {
        return "(" + m_saboteur->Culprit() + ", in \"" + m_sabotagedStep + "\"), then in \"" + m_step + "\"";
    }

private:
    void PlayOneLife(size_t nth) {
        const Host host;
        {
            Scenario scenario(host.Driver(), m_database);
            m_saboteur.emplace(nth);
            for (const Scenario::Step& step : scenario.Steps()) {
                if (!bTake(scenario, step) && !bTake(scenario, step))
                    break;
            }
            Enter("the clean-up");
        }
        RequireFreeLock(host.Driver());
    }

    bool bTake(Scenario& scenario, const Scenario::Step& step) {
        Enter(step.name);
        try {
            const std::string answer = scenario.Take(step);
            Require(answer == step.answer, "the answer is \"" + answer + "\", not \"" + step.answer + "\"");
        } catch (const ModuleError& error) {
            Require(error.kind != ErrorKind::None, "a call failed and recorded no error");
            Require(bMetFault() && (!m_hasFailed || Saboteur::kLosesConnection),
                    std::string("a step failed though nothing was wrong: ") + error.what());
            m_hasFailed = true;
            RequireRows();
            return false;
        }
        if (step.rows) {
            m_rows = *step.rows;
            RequireRows();
        }
        return true;
    }

    void Enter(const std::string& step) {
        m_step = step;
        if (!bMetFault())
            m_sabotagedStep = step;
    }

    void RequireRows() {
        const std::string rows = CommittedRows();
        Require(rows == m_rows, "the rows are \"" + rows + "\", not \"" + m_rows + "\"");
    }

    // A creation that loses its connection cannot take away again the table that it has begun, which lacks
    // some of its columns and holds no rows.
    std::string CommittedRows() {
        if (Saboteur::kLosesConnection && m_rows.empty() && m_database.bHasTable(Scenario::kTable) &&
            m_database.Line(std::string("SELECT COUNT(*) FROM ") + Scenario::kTable) == "0")
            return "";
        return Scenario::CommittedRows(m_database);
    }

    TestDatabase& m_database;
    std::optional<Saboteur> m_saboteur;
    std::string m_rows;  // as the steps that succeeded have left them
    std::string m_step;
    std::string m_sabotagedStep;
    bool m_hasFailed = false;
};

// Answers what was made to fail.
template <class Saboteur>
std::set<std::string> Sweep() {
    TestDatabase database;
    std::set<std::string> culprits;
    int failures = 0;
    for (size_t nth = 1; failures < kFailuresToShow; ++nth) {
        SabotagedRun<Saboteur> run(database);
        try {
            run.Play(nth);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "Call " << nth << " was made to fail " << run.Story() << ": " << failure.what();
            ++failures;
        }
        if (!run.bMetFault()) {
            EXPECT_GT(nth, 1U) << "nothing was made to fail";
            std::printf("%zu calls were made to fail in turn.\n", nth - 1);
            break;
        }
        culprits.insert(run.Culprit());
    }
    return culprits;
}

// A row is read field after field, each under its guard, and each read is among the calls that fail.
constexpr char kFieldRead[] = "Field.get_Value";

TEST(FaultSweep, SurvivesAFailureOfEachProviderCall) {
    EXPECT_THAT(Sweep<FailingProvider>(), Contains(kFieldRead));
}

TEST(FaultSweep, SurvivesAnExceptionFromEachProviderCall) {
    if (kIs32Bit)
        GTEST_SKIP() << "An exception cannot be caught across libraries on Windows.";
    EXPECT_THAT(Sweep<ThrowingProvider>(), Contains(kFieldRead));
}

TEST(FaultSweep, SurvivesARefusalOfEachHostAllocation) {
    Sweep<FailingAllocator>();
}

}  // namespace
}  // namespace ov::test
