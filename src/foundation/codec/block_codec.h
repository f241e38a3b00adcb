#pragma once

#include <cstdint>
#include <span>

namespace ov {

// Compresses a block of bytes into one that describes itself, and expands it again. All numbers are
// little-endian:
//
//   stored   0, size (32 bits), the data
//   packed   4, packed size (32 bits), size (32 bits), 0 (16 bits), a stream of LZW codes
//
// Method 2 has the packed header; its sizes can be read, but it cannot be expanded. The work tables last
// for one operation, so the codec has no state and any thread may use it.
class CBlockCodec {
public:
    using Input = std::span<const uint8_t>;
    using Output = std::span<uint8_t>;

    static constexpr int64_t kDamaged = -1;

    // Both read the header. kDamaged for an unknown method or a header that is cut short.
    static int64_t nGetBlockSize(Input block);
    static int64_t nGetOriginalSize(Input block);

    // The room that compressing so many bytes may need.
    static constexpr size_t nGetMaxBlockSize(size_t size) { return size + 7; }

    // They answer the size of the block, or 0 when it does not fit. Data that does not shrink is stored.
    static size_t nCompress(Input data, Output block);
    static size_t nStoreUncompressed(Input data, Output block);

    // Answers the size of the data; 0 when that does not fit or the method cannot be expanded; or kDamaged.
    static int64_t nDecompress(Input block, Output data);
};

}  // namespace ov
