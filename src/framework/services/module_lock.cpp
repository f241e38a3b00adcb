#include "framework/services/module_lock.h"

#include <optional>

#include "foundation/host/attachment.h"
#include "platform/recursive_lock.h"

namespace ov {
namespace {

int32_t gnStartCount = 0;
std::optional<platform::RecursiveLock> gcsModule;

}  // namespace

uint32_t gnSqlModuleVersion = 0;
uint64_t gnModuleLockTakes = 0;

void StartModule() {
    if (gnStartCount++ <= 0 && !gcsModule) {
        gnSqlModuleVersion = 0;
        gcsModule.emplace();
    }
}

void StopModule() {
    if (--gnStartCount == 0) {
        gcsModule.reset();
        DropHostAttachment();
    }
}

// A host may give its last references back after the stop, when nothing else runs and no lock is left.
ModuleLock::ModuleLock() {
    if (gcsModule)
        gcsModule->Enter();
    ++gnModuleLockTakes;
}

ModuleLock::~ModuleLock() {
    if (gcsModule)
        gcsModule->Leave();
}

}  // namespace ov
