// The code stream of a packed block: codes of 9 to 16 bits, least significant bit first.
//
// Code 0 starts the dictionary again, 1 to 256 are the single bytes, 257 ends the data, and each code from
// 258 on stands for an earlier code's string and one more byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ov::lzw {

// The length of the stream. Nothing when it does not fit, or reaches `giveUpAt` bytes before its last string.
std::optional<size_t> Pack(std::span<const uint8_t> data, std::span<uint8_t> stream, size_t giveUpAt);

// False when the stream is damaged or ends before the data is full.
bool bExpand(std::span<const uint8_t> stream, std::span<uint8_t> data);

}  // namespace ov::lzw
