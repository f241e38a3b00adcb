// The module's exports. "ov/exports.h" says what each does and in which order a host calls them.
#include "ov/exports.h"

#include <new>

#include "foundation/errors/messages.h"
#include "foundation/host/attachment.h"
#include "foundation/values/host_entry_points.h"
#include "framework/services/module_lock.h"
#include "oledb/driver/oledb_driver.h"

namespace ov {

OV_EXPORT int32_t CheckVersion() {
    return kProductVersion;
}

OV_EXPORT Flag bDLLCompatible(CallerKind kind, uint32_t version, uint32_t* needed) {
    if (kind != CallerKind::Host && kind != CallerKind::SqlModule)
        return false;
    if (kind == CallerKind::SqlModule)
        gnSqlModuleVersion = version;
    if (needed)
        *needed = kInterfaceVersion;
    return version >= kInterfaceVersion;
}

OV_EXPORT Flag bExternalInitLibrary() {
    StartModule();
    return true;
}

OV_EXPORT void ExternalTermLibrary() {
    StopModule();
}

OV_EXPORT int32_t Execution(ExecutionCode code, void* block) {
    return nExecuteHostRequest(code, block);
}

OV_EXPORT Flag bInitKSConvFromVM(void* hostModule, int32_t version, int32_t oldestVersion) {
    return bResolveConversionEntryPoints(hostModule, version, oldestVersion);
}

OV_EXPORT Flag bInitKSCalcFromVM(void* hostModule, int32_t version, int32_t oldestVersion) {
    return bResolveCalculationEntryPoints(hostModule, version, oldestVersion);
}

OV_EXPORT int32_t CommandeComposante(ComponentCommand command, void* parameter) {
    return nRunComponentCommand(static_cast<int32_t>(command), parameter);
}

OV_EXPORT IDriver* piQueryInterface() {
    const ModuleLock lock;
    try {
        IDriver* driver = new COleDbDriver;
        driver->AddRef();
        return driver;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace ov
