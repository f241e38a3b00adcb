#include "foundation/host/com_start.h"

#include "platform/com.h"

namespace ov {

bool bInitCom(com::HResult* result) {
    const com::HResult answer = com::CoInitialize();
    if (result)
        *result = answer;
    return answer == com::kOk || answer == com::kFalse || answer == com::kChangedMode;
}

}  // namespace ov
