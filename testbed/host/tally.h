#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace ov::testbed {

// A count that any thread may change. The thread that made it has a share of its own and needs no locked
// step, so that the host's bookkeeping weighs little in a benchmark.
class Tally {
public:
    void Add(int64_t change) {
        if (std::this_thread::get_id() == m_owner)
            m_own.store(m_own.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
        else
            m_others += change;
    }
    int64_t nGet() const { return m_own + m_others; }

private:
    const std::thread::id m_owner = std::this_thread::get_id();
    std::atomic<int64_t> m_own = 0;
    std::atomic<int64_t> m_others = 0;
};

}  // namespace ov::testbed
