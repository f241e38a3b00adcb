/*
 * Keeps the count of nested starts that decides when the module lock is made and deleted: after
 * two starts and one stop it is 1, and the lock stays.
 */
#include "framework/services/module_lock.h"

#include "foundation/host/attachment.h"

namespace ov {
namespace {

int32_t gnStartCount = 0;

}  // namespace

std::optional<platform::RecursiveLock> gcsModule;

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

}  // namespace ov
