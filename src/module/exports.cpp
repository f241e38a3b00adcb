// The module's exports. "ov/exports.h" says what each does and in which order a host calls them. The two that
// only compare numbers cannot throw; every other one stops what is thrown below it.
#include "ov/exports.h"

#include "foundation/errors/messages.h"
#include "foundation/host/attachment.h"
#include "foundation/values/host_entry_points.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "oledb/driver/oledb_driver.h"

namespace ov {

OV_EXPORT int32_t CheckVersion() {
    return kProductVersion;
}

OV_EXPORT Flag bDLLCompatible(CallerKind kind, uint32_t version, uint32_t* needed) {
    // A caller of another kind is turned away before anything is stored, so `needed` stays
    // untouched.
    if (kind != CallerKind::Host && kind != CallerKind::SqlModule)
        return false;
    // Kept even when the version turns out to be too old below.
    if (kind == CallerKind::SqlModule)
        gnSqlModuleVersion = version;
    if (needed)
        *needed = kInterfaceVersion;
    // Only older callers are refused; one with a newer interface than this module's is accepted.
    // `needed` is filled in either case, so a refused caller can tell which version it lacks.
    return version >= kInterfaceVersion;
}

OV_EXPORT Flag bExternalInitLibrary() try {
    StartModule();
    return true;
} catch (...) {
    return FailAtEdge(nullptr);
}

OV_EXPORT void ExternalTermLibrary() try { StopModule(); } catch (...) {
    // There is no result to carry the failure, so the host sees a normal return.
    FailAtEdge(nullptr);
}

OV_EXPORT int32_t Execution(ExecutionCode code, void* block) try {
    return nExecuteHostRequest(code, block);
} catch (...) {
    return FailAtEdge(nullptr);
}

OV_EXPORT Flag bInitKSConvFromVM(void* hostModule, int32_t version, int32_t oldestVersion) try {
    return bResolveConversionEntryPoints(hostModule, version, oldestVersion);
} catch (...) {
    return FailAtEdge(nullptr);
}

OV_EXPORT Flag bInitKSCalcFromVM(void* hostModule, int32_t version, int32_t oldestVersion) try {
    return bResolveCalculationEntryPoints(hostModule, version, oldestVersion);
} catch (...) {
    return FailAtEdge(nullptr);
}

OV_EXPORT int32_t CommandeComposante(ComponentCommand command, void* parameter) try {
    return nRunComponentCommand(static_cast<int32_t>(command), parameter);
} catch (...) {
    return FailAtEdge(nullptr);
}

OV_EXPORT IDriver* piQueryInterface() try {
    // Held while the driver is being made. If that throws, the lock is released before the handler
    // runs, as the locals of a function's try block are gone by then.
    const ModuleLock lock;
    IDriver* driver = new COleDbDriver;
    // This reference belongs to the caller, who has to release it.
    driver->AddRef();
    return driver;
} catch (...) {
    return FailAtEdge(nullptr);
}

}  // namespace ov
