/*
 * Wraps a Win32 critical section, which its holding thread may enter again; each Enter needs its
 * own Leave before another thread gets in.
 */
#include "platform/recursive_lock.h"

#include <windows.h>

namespace ov::platform {

struct RecursiveLock::Native {
    CRITICAL_SECTION section;
};

RecursiveLock::RecursiveLock() : m_native(std::make_unique<Native>()) {
    InitializeCriticalSection(&m_native->section);
}

RecursiveLock::~RecursiveLock() {
    DeleteCriticalSection(&m_native->section);
}

void RecursiveLock::Enter() {
    EnterCriticalSection(&m_native->section);
}

void RecursiveLock::Leave() {
    LeaveCriticalSection(&m_native->section);
}

}  // namespace ov::platform
