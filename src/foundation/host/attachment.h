// How the host attaches to the module and leaves it. It does so from its loading thread, before and after
// all other calls, so nothing here is locked.
#pragma once

#include "ov/exports.h"

namespace ov {

// The work of the export "Execution".
int32_t nExecuteHostRequest(ExecutionCode code, void* block);

// For a host that stops without having detached.
void DropHostAttachment();

}  // namespace ov
