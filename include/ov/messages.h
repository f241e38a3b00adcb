#pragma once

// The commands of the export CommandeComposante(command, parameter). Any other command answers 0.

#include <cstdint>

namespace ov {

enum class ComponentCommand : int32_t {
    SetMessageCallback = 2,  // the parameter is a MessageCallback; answers 1
    GetMessageText = 3,      // the parameter points to a MessageRequest; answers its result
    GetMessageKind = 4,      // the parameter is a message id; answers its kind, or -1 when unknown
};

// Writes the host's template for a message and answers its full length, or 0 for an unknown id.
using MessageCallback = int32_t (*)(uint32_t messageId, char16_t* buffer, int32_t capacity);

struct MessageRequest {
    uint32_t reserved = 0;
    uint32_t messageId = 0;
    char16_t* buffer = nullptr;
    int32_t capacity = 0;  // in characters, the terminator included
    int32_t result = 0;    // the characters written; 0 for an unknown id
};

static_assert(sizeof(void*) != 4 || sizeof(MessageRequest) == 20);

}  // namespace ov
