// The system's conversions between UTF-16 and 8-bit code pages.
//
// Both answer the number of units written. With an empty output they only count. When the output is too
// small they fill it and answer 0, as they do for an empty input and for an unknown code page.
#pragma once

#include <cstdint>
#include <span>

#include "ov/text_view.h"

namespace ov::platform {

enum class InvalidBytes { Replace, Refuse };

size_t nMultiByteToWide(uint32_t codePage, ByteView bytes, std::span<char16_t> out,
                        InvalidBytes invalid = InvalidBytes::Replace);

// A character that the code page lacks becomes a look-alike, where the system knows one, or '?'.
size_t nWideToMultiByte(uint32_t codePage, TextView text, std::span<char> out);

// Whether the code page has every character of the text, look-alikes not counted. Needs NT 5.1.
bool bCodePageHasAll(uint32_t codePage, TextView text);

}  // namespace ov::platform
