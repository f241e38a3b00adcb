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

void WaitForTurn(std::atomic<uint32_t>& state, uint32_t seen) {
    if (seen != kContended)
        seen = state.exchange(kContended, std::memory_order_acquire);
    while (seen != kFree) {
        state.wait(kContended, std::memory_order_relaxed);
        seen = state.exchange(kContended, std::memory_order_acquire);
    }
}

// This thread's identity: the thread register, which points to the thread's own control block and so differs
// between any two live threads. It is read in line, where pthread_self would be a call at every take.
uintptr_t nThisThread() {
#if __has_builtin(__builtin_thread_pointer)
    return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
#else
    return reinterpret_cast<uintptr_t>(pthread_self());
#endif
}

}  // namespace

// A recursive lock is a plain one with its owner and depth beside it. A thread finds its own identity as the
// owner only while it holds the lock, as it writes it after taking and clears it before leaving, so a take
// that it already holds needs no atomic step. Only the owner touches the depth. A cleared owner is 0, which
// no thread's identity is.
struct RecursiveLock::Native {
    std::atomic<uint32_t> state{kFree};
    std::atomic<uintptr_t> owner{};
    uint32_t depth = 0;

    void Own(uintptr_t self) {
        owner.store(self, std::memory_order_relaxed);
        depth = 1;
    }
    // Out of line, and last, so that a take that finds the lock free calls nothing and saves nothing.
    [[gnu::noinline]] void WaitAndOwn(uint32_t seen, uintptr_t self) {
        WaitForTurn(state, seen);
        Own(self);
    }
};

RecursiveLock::RecursiveLock() : m_native(std::make_unique<Native>()) {}

RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::Enter() {
    Native& native = *m_native;
    const uintptr_t self = nThisThread();
    if (native.owner.load(std::memory_order_relaxed) == self) {
        ++native.depth;
        return;
    }
    uint32_t seen = kFree;
    if (!native.state.compare_exchange_strong(seen, kTaken, std::memory_order_acquire)) [[unlikely]]
        return native.WaitAndOwn(seen, self);
    native.Own(self);
}

void RecursiveLock::Leave() {
    Native& native = *m_native;
    if (--native.depth != 0)
        return;
    native.owner.store(0, std::memory_order_relaxed);
    if (native.state.exchange(kFree, std::memory_order_release) == kContended)
        native.state.notify_one();
}

}  // namespace ov::platform
