// What the running program, as a host, offers through its export "Execution". There is one set per process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ov/exports.h"
#include "testbed/host/allocator.h"
#include "testbed/host/numeric.h"
#include "testbed/host/text_services.h"

namespace ov::testbed {

struct Level final : IHostLevel {
    int32_t nGetLevel() override { return level; }

    int32_t level = 1;
};

struct Services {
    TextServices text;
    Allocator allocator;
    Level level;
    NumericService numerics;
    std::map<uint32_t, std::u16string> messages;  // templates that stand in for the module's own
    std::vector<uint32_t> selectorsAsked;
};

Services& TheServices();

// A MessageCallback over Services::messages.
int32_t nGetHostMessage(uint32_t messageId, char16_t* buffer, int32_t capacity);

AttachBlock MakeAttachBlock();

// The program links a copy of the foundation for its own strings and values. This attaches that copy, once.
void AttachOwnFoundation();

}  // namespace ov::testbed
