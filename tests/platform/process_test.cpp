#include "platform/process.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
}  // namespace ov::platform
