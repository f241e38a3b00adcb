#pragma once

#include <atomic>
#include <cstdint>

#include "platform/process.h"

namespace ov::test {

// While it lives the module's sleeps end at once, and are added up. On Windows they stay real, and a test
// that would wait long skips itself.
class SkippedSleeps {
public:
    SkippedSleeps() { s_milliseconds = 0; }
    SkippedSleeps(const SkippedSleeps&) = delete;
    SkippedSleeps& operator=(const SkippedSleeps&) = delete;
    ~SkippedSleeps() { platform::bReplaceSleep(nullptr); }

    bool bIsInEffect() const { return m_inEffect; }
    uint32_t nMilliseconds() const { return s_milliseconds; }

private:
    static inline std::atomic<uint32_t> s_milliseconds = 0;

    const bool m_inEffect =
        platform::bReplaceSleep([](uint32_t milliseconds) { s_milliseconds += milliseconds; });
};

}  // namespace ov::test
