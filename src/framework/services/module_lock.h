// The module's start and stop, and the one lock that lives between them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/recursive_lock.h"

namespace ov {

// Starts and stops nest. The outermost start makes the lock; the outermost stop deletes it, and the host's
// attachment if that is still there. The host makes these calls while no other call runs.
void StartModule();
void StopModule();

// The module lock, there from the outermost start to the outermost stop; only ModuleLock takes it.
extern std::optional<platform::RecursiveLock> gcsModule;

// How many times the module lock has been taken, but for the uncounted takes; only ModuleLock counts, under
// the lock.
extern uint64_t gnModuleLockTakes;

// Holds the module lock, `gcsModule`, for a scope. The lock is recursive and there is no other, so there is
// no lock order. It guards every framework object, their counts and all module-wide state. Every entry takes
// it, so it is taken in line. A host may give its last references back after the stop, when nothing else runs
// and no lock is left.
class [[nodiscard]] ModuleLock {
public:
    ModuleLock() {
        if (gcsModule)
            gcsModule->Enter();
        ++gnModuleLockTakes;
    }
    // For an entry that only lets go of an object which owns no other (a record image): it can close no file
    // and release no context, source or driver, so it leaves the count alone, and the host's questions after
    // a read still find that nobody ran in between when the host let the previous row's image go.
    struct Uncounted {};
    explicit ModuleLock(Uncounted) {
        if (gcsModule)
            gcsModule->Enter();
    }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() {
        if (gcsModule)
            gcsModule->Leave();
    }

    // How many times the lock has been taken, nested takes included. Read under the lock, it tells an entry
    // whether any other that could change a file, context, source or driver, on any thread, has run since a
    // given one: then the number has moved on by more than its own take.
    static uint64_t nTakes() { return gnModuleLockTakes; }
};

// The version that the sibling SQL module announced; 0 after each outermost start.
extern uint32_t gnSqlModuleVersion;

}  // namespace ov
