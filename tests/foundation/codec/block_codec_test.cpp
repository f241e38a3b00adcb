#include "foundation/codec/block_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace ov {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Noise(size_t size, uint32_t letters, uint32_t seed = 1) {
    std::mt19937 random(seed);
    Bytes data(size);
    for (uint8_t& byte : data)
        byte = static_cast<uint8_t>(random() % letters);
    return data;
}

Bytes Compressed(const Bytes& data) {
    Bytes block(CBlockCodec::nGetMaxBlockSize(data.size()));
    block.resize(CBlockCodec::nCompress(data, block));
    return block;
}

void ExpectRoundTrip(const Bytes& data) {
    const Bytes block = Compressed(data);
    ASSERT_EQ(CBlockCodec::nGetBlockSize(block), std::ssize(block));
    ASSERT_EQ(CBlockCodec::nGetOriginalSize(block), std::ssize(data));
    Bytes back(data.size());
    ASSERT_EQ(CBlockCodec::nDecompress(block, back), std::ssize(data));
    ASSERT_TRUE(back == data);
}

TEST(BlockCodec, WritesTheDocumentedFormat) {
    EXPECT_EQ(Compressed({7, 8}), (Bytes{0, 2, 0, 0, 0, 7, 8}));
    // The codes 1, 258, 259, 260, 261, 261 and 257, of nine bits each.
    EXPECT_EQ(Compressed(Bytes(20, 0)),
              (Bytes{4, 8, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0x01, 0x04, 0x0E, 0x24, 0x58, 0xB0, 0x60, 0x40}));
}

TEST(BlockCodec, GivesBackWhatItTook) {
    // Short inputs of middling order end right around the size at which packing is given up.
    for (uint32_t size = 0; size < 700; ++size)
        ExpectRoundTrip(Noise(size, size % 40 + 1, size));
    // These fill the dictionary; the last then changes its nature, which makes the dictionary start again.
    ExpectRoundTrip(Noise(600000, 16));
    ExpectRoundTrip(Noise(100000, 256));
    Bytes changing = Noise(1000000, 2);
    const Bytes tail = Noise(600000, 256);
    changing.insert(changing.end(), tail.begin(), tail.end());
    ExpectRoundTrip(changing);
}

TEST(BlockCodec, StaysInsideItsBuffersWhateverTheBlockHolds) {
    const Bytes data = Noise(3000, 4);
    const Bytes block = Compressed(data);
    Bytes out(data.size());
    for (size_t size = 0; size < block.size(); ++size)
        EXPECT_EQ(CBlockCodec::nDecompress(Bytes(block.begin(), block.begin() + size), out),
                  CBlockCodec::kDamaged);

    size_t refused = 0;
    for (size_t position = 0; position < block.size(); ++position) {
        Bytes damaged = block;
        damaged[position] ^= 0xFF;
        refused += CBlockCodec::nDecompress(damaged, out) <= 0;
    }
    EXPECT_GT(refused, block.size() / 2);

    out.pop_back();
    EXPECT_EQ(CBlockCodec::nDecompress(block, out), 0);
    EXPECT_EQ(CBlockCodec::nGetBlockSize(Bytes(11, 1)), CBlockCodec::kDamaged);
}

}  // namespace
}  // namespace ov
