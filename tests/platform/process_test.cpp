/*
 * Checks symbol lookup in the running program and the mutual exclusion of RecursiveLock. The lock
 * tests share plain integers between threads, so a lock that lets two threads in shows up as a
 * wrong count.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/recursive_lock.h"

namespace ov::platform {
namespace {

TEST(Process, FindsExportsByName) {
    EXPECT_NE(pFindSymbol(pGetExecutable(), "Execution"), nullptr);
    EXPECT_EQ(pFindSymbol(pGetExecutable(), "NoSuchExport"), nullptr);
    EXPECT_EQ(pFindSymbol(nullptr, "Execution"), nullptr);
    EXPECT_EQ(pLoadLibrary("no_such_library"), nullptr);
}

TEST(RecursiveLock, KeepsOthersOutUntilTheLastLeave) {
    RecursiveLock lock;
    int32_t count = 0;
    const auto work = [&] {
        for (int32_t round = 0; round < 2000; ++round) {
            lock.Enter();
            lock.Enter();
            const int32_t seen = count;
            lock.Leave();
            // One Enter is still outstanding here. If the inner Leave had freed the lock, the
            // other thread could change count during the yield and this write would lose its
            // increments, leaving less than 2 * 2000.
            std::this_thread::yield();
            count = seen + 1;
            lock.Leave();
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(count, 4000);
}

// The waiters fall asleep while the lock is held for long; each leave must wake the next, or the test hangs.
TEST(RecursiveLock, WakesEveryWaiterThatSleptInTurn) {
    RecursiveLock lock;
    int32_t inside = 0;
    int32_t entries = 0;
    lock.Enter();
    std::vector<std::thread> waiters;
    for (int32_t waiter = 0; waiter < 3; ++waiter) {
        waiters.emplace_back([&] {
            lock.Enter();
            EXPECT_EQ(++inside, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++entries;
            --inside;
            lock.Leave();
        });
    }
    // Gives the three waiters time to reach Enter and fall asleep before the lock is first
    // released.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lock.Leave();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(entries, 3);
}

}  // namespace
}  // namespace ov::platform
