// Numbers as decimal texts, whatever the C locale.
#pragma once

#include <cstdint>

#include "foundation/text/wide_string.h"

namespace ov {

CWideString Int64ToText(int64_t value);
CWideString UInt64ToText(uint64_t value);

// The number with which the text begins, after white space; 0 when there is none. It saturates.
int64_t nTextToInt64(TextView text);

// Likewise. 'D' marks an exponent as 'E' does; hexadecimal, "inf" and "nan" are not numbers.
double dTextToDouble(TextView text);

}  // namespace ov
