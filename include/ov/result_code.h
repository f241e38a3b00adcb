// The one scale on which value operations, the host's entry points and its allocator answer.
#pragma once

#include <cstdint>

namespace ov {

enum class ResultCode : int32_t {
    Ok = 0,
    Wrapped = 1,  // done, but the number overflowed its type
    // From here on, failures.
    CodePageFailed = 100,
    OutOfMemory = 100,
    OutOfRange = 101,
    NotAvailable = 102,
    IsNull = 103,
    NoConversion = 104,
    Incompatible = 105,
    SystemCallFailed = 106,
    BadFormat = 107,
    TextTooLong = 108,
    UnsupportedType = 109,
};

constexpr bool bFailed(ResultCode code) {
    return code >= ResultCode::CodePageFailed;
}

constexpr bool bSucceeded(ResultCode code) {
    return !bFailed(code);
}

}  // namespace ov
