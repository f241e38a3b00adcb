#include "testbed/host/services.h"

#include <mutex>

#include "foundation/host/attachment.h"
#include "foundation/values/host_entry_points.h"
#include "platform/process.h"

namespace ov::testbed {

Services& TheServices() {
    // Never destroyed: strings with static lives give their blocks back after main.
    static Services& services = *new Services;
    return services;
}

int32_t nGetHostMessage(uint32_t messageId, char16_t* buffer, int32_t capacity) {
    const auto found = TheServices().messages.find(messageId);
    if (found == TheServices().messages.end())
        return 0;
    const std::u16string& text = found->second;
    const size_t copied = text.copy(buffer, static_cast<size_t>(capacity));
    if (copied < static_cast<size_t>(capacity))
        buffer[copied] = 0;
    return static_cast<int32_t>(text.size());
}

AttachBlock MakeAttachBlock() {
    return {.nRevision = AttachBlock::kRevisionWithSkipFlag, .hostModule = platform::pGetExecutable()};
}

void AttachOwnFoundation() {
    static std::once_flag once;
    std::call_once(once, [] {
        AttachBlock block = MakeAttachBlock();
        nExecuteHostRequest(ExecutionCode::Attach, &block);
        bResolveConversionEntryPoints(block.hostModule, kValueEntryPointsVersion, kValueEntryPointsVersion);
        bResolveCalculationEntryPoints(block.hostModule, kValueEntryPointsVersion, kValueEntryPointsVersion);
    });
}

OV_EXPORT uintptr_t Execution(uint32_t request, uint32_t selector) {
    if (request != kServiceRequest)
        return 0;
    Services& services = TheServices();
    services.selectorsAsked.push_back(selector);
    switch (HostService{selector}) {
        case HostService::Level:
            return reinterpret_cast<uintptr_t>(static_cast<IHostLevel*>(&services.level));
        case HostService::Text:
            return reinterpret_cast<uintptr_t>(static_cast<IHostServices*>(&services.text));
        case HostService::Allocator:
            return reinterpret_cast<uintptr_t>(static_cast<IHostAllocator*>(&services.allocator));
    }
    return 0;
}

}  // namespace ov::testbed
