#pragma once

#include <stdexcept>
#include <string>

#include "ov/error_context.h"

namespace ov::testbed {

// What an error context held at one moment; what() is its message. The record functions throw it.
struct ModuleError : std::runtime_error {
    ModuleError() : std::runtime_error("") {}
    explicit ModuleError(IErrorContext& errors);

    ErrorKind kind = ErrorKind::None;
    uint32_t id = 0;
    ErrorLevel level = ErrorLevel::None;
    std::string table;
    std::string item;
};

// The error that a step fails with; of kind None and id 0 when it succeeds.
template <class Step>
ModuleError ErrorOf(Step&& step) {
    try {
        step();
        return {};
    } catch (const ModuleError& error) {
        return error;
    }
}

}  // namespace ov::testbed
