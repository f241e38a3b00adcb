// The stand-ins' side of the call logs and faults.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string_view>

#include "testbed/ado/calls.h"

namespace ov::testbed {

// A call as it arrives. It borrows everything, so that nothing is copied while nobody watches.
struct CallView {
    CallView(const char* memberName, std::string_view passedText = {},
             std::initializer_list<int32_t> passedNumbers = {})
        : member(memberName), text(passedText), numbers(passedNumbers) {}

    const char* member;
    std::string_view text;
    std::initializer_list<int32_t> numbers;
};

class CWatchers {
public:
    // Throws what a fault asks for.
    static void NoteCall(const CallView& call) {
        if (s_count.load(std::memory_order_relaxed) != 0)
            Tell(call);
    }

    static void NoteEngineStatement(std::string_view sql);

private:
    friend class CCallLog;
    friend class CScopedFault;

    static void Tell(const CallView& call);

    static inline std::atomic<int> s_count = 0;
};

}  // namespace ov::testbed
