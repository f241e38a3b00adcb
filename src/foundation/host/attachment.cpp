#include "foundation/host/attachment.h"

#include "foundation/host/host_services.h"
#include "platform/process.h"

namespace ov {
namespace {

// Attaches not yet detached.
int32_t gnAttachCount = 0;

// The selectors that are asked after the three kept ones, in the host's order, with no use for their answers;
// the attach block may have the module leave one of them out.
constexpr int kUnusedSelectors[] = {15, 14, 17, 7, 1, 5, 2, 3, 4, 8};
constexpr int kSkippableSelector = 7;
constexpr int kSelectorAfterLevel = 10;

// The host expects every selector, in this order, though the module keeps only three of the answers.
bool bHandshakeWithHost(platform::LibraryHandle hostModule, bool skipSelector7) {
    if (!hostModule)
        return true;
    const auto execution = reinterpret_cast<HostExecution>(platform::pFindSymbol(hostModule, "Execution"));
    if (!execution)
        return false;
    const auto ask = [&](auto selector) {
        return execution(kServiceRequest, static_cast<uint32_t>(selector));
    };

    gstHost.level = reinterpret_cast<IHostLevel*>(ask(HostService::Level));
    ask(kSelectorAfterLevel);
    gstHost.text = reinterpret_cast<IHostServices*>(ask(HostService::Text));
    gstHost.allocator = reinterpret_cast<IHostAllocator*>(ask(HostService::Allocator));
    for (const int selector : kUnusedSelectors) {
        if (selector != kSkippableSelector || !skipSelector7)
            ask(selector);
    }
    return true;
}

bool bAttach(const AttachBlock* block) {
    if (gnAttachCount == 0) {
        if (!block)
            return false;
        const bool skipSelector7 =
            block->nRevision >= AttachBlock::kRevisionWithSkipFlag && block->bSkipSelector7;
        if (!bHandshakeWithHost(block->hostModule, skipSelector7))
            return false;
    }
    ++gnAttachCount;
    return true;
}

// An attached module accepts any level.
int32_t nCheckLevel() {
    constexpr int32_t kAccepted = 1, kRefused = 2, kFirstLevelToAccept = 2;
    const bool needsAcceptance = gstHost.level && gstHost.level->nGetLevel() >= kFirstLevelToAccept;
    return needsAcceptance && gnAttachCount == 0 ? kRefused : kAccepted;
}

}  // namespace

int32_t nExecuteHostRequest(ExecutionCode code, void* block) {
    switch (code) {
        case ExecutionCode::Attach: return bAttach(static_cast<const AttachBlock*>(block));
        case ExecutionCode::Detach:
            if (gnAttachCount > 0)
                --gnAttachCount;
            return 1;
        case ExecutionCode::ReplaceTextServices: gstHost.text = static_cast<IHostServices*>(block); return 1;
        case ExecutionCode::CheckLevel: return nCheckLevel();
        case ExecutionCode::Notice4879:
        case ExecutionCode::Notice5684:
        case ExecutionCode::Notice5864: return 1;
        case ExecutionCode::Request5238: return 0;
    }
    return 0;
}

void DropHostAttachment() {
    gnAttachCount = 0;
}

}  // namespace ov
