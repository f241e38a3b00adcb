#pragma once

#include "platform/com_types.h"

namespace ov {

// Readies COM on the calling thread, which stays so for good. A thread that is ready already, in whichever
// model, is accepted. `result` receives the system's answer.
bool bInitCom(com::HResult* result = nullptr);

}  // namespace ov
