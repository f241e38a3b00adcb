#include "platform/recursive_lock.h"

#include <mutex>

namespace ov::platform {

struct RecursiveLock::Native {
    std::recursive_mutex mutex;
};

RecursiveLock::RecursiveLock() : m_native(std::make_unique<Native>()) {}

RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::Enter() {
    m_native->mutex.lock();
}

void RecursiveLock::Leave() {
    m_native->mutex.unlock();
}

}  // namespace ov::platform
