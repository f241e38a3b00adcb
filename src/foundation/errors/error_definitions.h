#pragma once

#include <cstdint>
#include <span>

#include "foundation/errors/error_id.h"
#include "ov/error.h"

namespace ov {

struct ErrorDefinition {
    uint32_t errorId = 0;
    uint32_t messageId = 0;
    ErrorLevel level = ErrorLevel::Fatal;
    uint32_t publicCode = errorId;
};

struct ErrorDefinitionTable {
    std::span<const ErrorDefinition> entries;
    const char16_t* moduleName;
    const char16_t* version;
};

extern const ErrorDefinitionTable gstErrorDef;

// Null for an id that the module does not define.
const ErrorDefinition* pFindErrorDefinition(ErrorId id);

}  // namespace ov
