// printf-style formatting of UTF-16 text that is type-checked and ignores the C locale.
//
// Flags, width, precision and the usual conversions are understood. Size modifiers ("l", "I64") are read
// and ignored, since each argument knows its size. A conversion with no argument left prints nothing.
#pragma once

#include <array>

#include "foundation/text/format_arg.h"
#include "foundation/text/wide_string.h"

namespace ov {

CWideString FormatV(TextView format, FormatArgs args);

template <class... Args>
CWideString Format(TextView format, const Args&... args) {
    return FormatV(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// A generous guess at the length of the formatted text, for reserving room. Never rely on it as a bound.
size_t nPrintfSizeEstimate(TextView format, FormatArgs args);

}  // namespace ov
