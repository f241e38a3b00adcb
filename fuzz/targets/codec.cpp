/*
 * Tests CBlockCodec with one input in two roles: as data that must survive compressing and
 * expanding, and as a block that may be malformed. A property that fails throws through Require.
 */
#include <algorithm>
#include <vector>

#include "foundation/codec/block_codec.h"
#include "fuzz/targets/targets.h"

namespace ov::fuzz {
namespace {

// Every buffer has its exact size, so that the sanitizer sees one byte too many.
using Block = std::vector<uint8_t>;

void CheckRoundTrip(const Block& data) {
    Block block(CBlockCodec::nGetMaxBlockSize(data.size()));
    const size_t size = CBlockCodec::nCompress(data, block);
    // The worst-case buffer is replaced by a new vector, because shrinking it would keep the spare
    // room behind the block.
    block = Block(block.data(), block.data() + size);
    Require(CBlockCodec::nGetBlockSize(block) == std::ssize(block) &&
                CBlockCodec::nGetOriginalSize(block) == std::ssize(data),
            "a block's header tells both sizes");

    Block expanded(data.size());
    Require(CBlockCodec::nDecompress(block, expanded) == std::ssize(data) && expanded == data,
            "a block expands to its data");
}

void CheckAsBlock(const Block& block) {
    constexpr int64_t kMostRoom = 1 << 16;
    const int64_t promised = CBlockCodec::nGetOriginalSize(block);
    // The promised size comes from arbitrary bytes and may be negative or huge. A promise of
    // 100000 gets 65536 bytes of room, and the block must then be refused.
    Block data(static_cast<size_t>(std::clamp<int64_t>(promised, 0, kMostRoom)));
    const int64_t size = CBlockCodec::nDecompress(block, data);
    Require(size <= 0 || size == promised, "a block gives all that its header promises, or is refused");
}

}  // namespace

void FuzzCodec(Input& input) {
    const ByteView bytes = input.Rest();
    const Block block(bytes.begin(), bytes.end());
    CheckRoundTrip(block);
    CheckAsBlock(block);
}

}  // namespace ov::fuzz
