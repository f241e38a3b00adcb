#include "framework/services/module_lock.h"

#include <optional>

#include "foundation/host/attachment.h"
#include "platform/recursive_lock.h"

namespace ov {
namespace {

int32_t gnStartCount = 0;
std::optional<platform::RecursiveLock> gcsModule;
uint64_t gnTakes = 0;  // guarded by gcsModule

}  // namespace

uint32_t gnSqlModuleVersion = 0;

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
    ++gnTakes;
}

uint64_t ModuleLock::nTakes() {
    return gnTakes;
}

ModuleLock::~ModuleLock() {
    if (gcsModule)
        gcsModule->Leave();
}

}  // namespace ov
