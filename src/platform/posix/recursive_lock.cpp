#include "platform/recursive_lock.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace ov::platform {
namespace {

// The states of the lock's word. A thread that finds the lock taken marks it contended and sleeps on the
// word; the leave that finds it contended wakes one sleeper, which marks it contended again, as it cannot
// know whether others sleep too.
enum : uint32_t { kFree = 0, kTaken = 1, kContended = 2 };

// Out of line, so that a take that finds the lock free stays a few instructions.
[[gnu::noinline]] void WaitForTurn(std::atomic<uint32_t>& state, uint32_t seen) {
    if (seen != kContended)
        seen = state.exchange(kContended, std::memory_order_acquire);
    while (seen != kFree) {
        state.wait(kContended, std::memory_order_relaxed);
        seen = state.exchange(kContended, std::memory_order_acquire);
    }
}

}  // namespace

// A recursive lock is a plain one with its owner and depth beside it. A thread finds its own id as the owner
// only while it holds the lock, as it writes the id after taking and clears it before leaving, so a take that
// it already holds needs no atomic step. Only the owner touches the depth. A cleared owner is 0, which no
// thread's id is here.
struct RecursiveLock::Native {
    std::atomic<uint32_t> state{kFree};
    std::atomic<pthread_t> owner{};
    uint32_t depth = 0;
};

RecursiveLock::RecursiveLock() : m_native(std::make_unique<Native>()) {}

RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::Enter() {
    Native& native = *m_native;
    const pthread_t self = pthread_self();
    if (pthread_equal(native.owner.load(std::memory_order_relaxed), self)) {
        ++native.depth;
        return;
    }
    uint32_t seen = kFree;
    if (!native.state.compare_exchange_strong(seen, kTaken, std::memory_order_acquire))
        WaitForTurn(native.state, seen);
    native.owner.store(self, std::memory_order_relaxed);
    native.depth = 1;
}

void RecursiveLock::Leave() {
    Native& native = *m_native;
    if (--native.depth != 0)
        return;
    native.owner.store(pthread_t{}, std::memory_order_relaxed);
    if (native.state.exchange(kFree, std::memory_order_release) == kContended)
        native.state.notify_one();
}

}  // namespace ov::platform
