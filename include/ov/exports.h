// The nine functions that the module exports, as the types a host looks up by name.
//
// A host calls them in this order: bDLLCompatible, CheckVersion, bExternalInitLibrary, Execution (Attach),
// bInitKSConvFromVM, bInitKSCalcFromVM, CommandeComposante, piQueryInterface. At the end it releases the
// driver and calls Execution (Detach) and ExternalTermLibrary.
#pragma once

#include <cstddef>

#include "ov/abi.h"
#include "ov/messages.h"

namespace ov {

class IDriver;

// What CheckVersion answers, and the interface that bDLLCompatible needs. Hosts check both, so they stay as
// they are from one release to the next; the release itself is in ov/version.h.
inline constexpr int32_t kProductVersion = 23;
inline constexpr uint32_t kInterfaceVersion = 36;

// Who asks bDLLCompatible.
enum class CallerKind : int32_t { Host = 7, SqlModule = 28 };

enum class ExecutionCode : uint32_t {
    Attach = 3985,  // with an AttachBlock
    Detach = 4875,
    ReplaceTextServices = 4878,  // with an IHostServices
    Notice4879 = 4879,
    CheckLevel = 4963,  // answers 1 when the module accepts the host's level, else 2
    Request5238 = 5238,
    Notice5684 = 5684,
    Notice5864 = 5864,
};

struct AttachBlock {
    static constexpr uint32_t kRevisionWithSkipFlag = 12;

    uint32_t nRevision;
    void* hostModule;  // the handle of the module that exports the host's "Execution"
    uintptr_t hookArguments[2];
    Flag bSkipSelector7;  // absent from older revisions
};
static_assert(!kIs32Bit || offsetof(AttachBlock, bSkipSelector7) == 16);

namespace exports {

using CheckVersion = int32_t();
// Writes the version that the module needs and answers whether the caller's is enough.
using bDLLCompatible = Flag(CallerKind kind, uint32_t version, uint32_t* needed);
// Starts and stops nest.
using bExternalInitLibrary = Flag();
using ExternalTermLibrary = void();
using Execution = int32_t(ExecutionCode code, void* block);
// Both resolve the host's value entry points by name. The two versions must bracket 2.
using bInitKSConvFromVM = Flag(void* hostModule, int32_t version, int32_t oldestVersion);
using bInitKSCalcFromVM = Flag(void* hostModule, int32_t version, int32_t oldestVersion);
using CommandeComposante = int32_t(ComponentCommand command, void* parameter);
// A new driver with one reference for the host; null when memory runs out.
using piQueryInterface = IDriver*();

}  // namespace exports
}  // namespace ov
