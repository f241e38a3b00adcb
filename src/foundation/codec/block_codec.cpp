/*
 * Wraps the LZW packer in self-describing blocks and undoes it. Compression tries to pack and
 * falls back to a stored copy when packing gives up or lacks room, so 0 comes back only if the
 * stored form fails too. Reading goes through ReadHeader, which brings both header forms to one
 * Header. The size queries need nothing else, while expansion also checks the payload against the
 * block and the target.
 */
#include "foundation/codec/block_codec.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "foundation/codec/lzw.h"

namespace ov {
namespace {

enum class Method : uint8_t { Stored = 0, Foreign = 2, Packed = 4 };

constexpr size_t kStoredHeader = 5;
constexpr size_t kPackedHeader = 11;
constexpr size_t kPayloadSizeAt = 1;
constexpr size_t kOriginalSizeAt = 5;
constexpr size_t kShortestToPack = 20;

// size is the length of the header itself, and so the offset of the payload. A stored block has a
// single number, which fills both payloadSize and originalSize.
struct Header {
    Method method;
    size_t size;
    uint32_t payloadSize;
    uint32_t originalSize;
};

// Copies bytewise because the numbers sit at offsets 1 and 5, which are not aligned. The caller
// must have checked the length.
uint32_t nReadNumber(CBlockCodec::Input block, size_t position) {
    uint32_t number = 0;
    std::memcpy(&number, &block[position], sizeof number);
    return number;
}

void WriteNumber(CBlockCodec::Output block, size_t position, size_t value) {
    const auto number = static_cast<uint32_t>(value);
    std::memcpy(&block[position], &number, sizeof number);
}

std::optional<Header> ReadHeader(CBlockCodec::Input block) {
    if (block.size() < kStoredHeader)
        return std::nullopt;
    const Method method{block[0]};
    const uint32_t payloadSize = nReadNumber(block, kPayloadSizeAt);
    if (method == Method::Stored)
        return Header{method, kStoredHeader, payloadSize, payloadSize};
    if ((method != Method::Packed && method != Method::Foreign) || block.size() < kPackedHeader)
        return std::nullopt;
    return Header{method, kPackedHeader, payloadSize, nReadNumber(block, kOriginalSizeAt)};
}

void WriteHeader(CBlockCodec::Output block, Method method, size_t payloadSize, size_t originalSize) {
    block[0] = static_cast<uint8_t>(method);
    WriteNumber(block, kPayloadSizeAt, payloadSize);
    if (method != Method::Stored) {
        WriteNumber(block, kOriginalSizeAt, originalSize);
        block[kPackedHeader - 2] = block[kPackedHeader - 1] = 0;
    }
}

}  // namespace

int64_t CBlockCodec::nGetBlockSize(Input block) {
    const std::optional<Header> header = ReadHeader(block);
    // Added in 64 bits, since a payload size near 4294967295 plus the header no longer fits 32.
    // The payload need not be present.
    return header ? int64_t{header->payloadSize} + static_cast<int64_t>(header->size) : kDamaged;
}

int64_t CBlockCodec::nGetOriginalSize(Input block) {
    const std::optional<Header> header = ReadHeader(block);
    return header ? header->originalSize : kDamaged;
}

size_t CBlockCodec::nCompress(Input data, Output block) {
    if (data.size() < kShortestToPack || data.size() > UINT32_MAX || block.size() < kPackedHeader)
        return nStoreUncompressed(data, block);

    // Packing is given up once the block has grown this long with data still to come.
    const size_t hopeless = data.size() + 3;
    // For 100 bytes and a block of 107 or more, the room behind the header is 96 bytes, and
    // packing gives up before the next code once 92 are written.
    const Output room =
        block.first(std::min(block.size(), nGetMaxBlockSize(data.size()))).subspan(kPackedHeader);
    const std::optional<size_t> packedSize = lzw::Pack(data, room, hopeless - kPackedHeader);
    if (!packedSize)
        return nStoreUncompressed(data, block);
    WriteHeader(block, Method::Packed, *packedSize, data.size());
    return kPackedHeader + *packedSize;
}

size_t CBlockCodec::nStoreUncompressed(Input data, Output block) {
    if (data.size() > UINT32_MAX || block.size() < kStoredHeader ||
        block.size() - kStoredHeader < data.size())
        return 0;
    WriteHeader(block, Method::Stored, data.size(), data.size());
    std::copy(data.begin(), data.end(), block.begin() + kStoredHeader);
    return kStoredHeader + data.size();
}

int64_t CBlockCodec::nDecompress(Input block, Output data) {
    // Comes before ReadHeader so that a method that cannot be expanded answers 0, not kDamaged,
    // even if its header is cut short. An empty block goes on and is found damaged.
    if (!block.empty() && Method{block[0]} != Method::Stored && Method{block[0]} != Method::Packed)
        return 0;
    const std::optional<Header> header = ReadHeader(block);
    // The subtraction cannot wrap, as ReadHeader accepts no block shorter than its header. Bytes
    // after the payload are ignored.
    if (!header || block.size() - header->size < header->payloadSize)
        return kDamaged;
    if (data.size() < header->originalSize)
        return 0;

    const Input payload = block.subspan(header->size, header->payloadSize);
    if (header->method == Method::Stored)
        std::copy(payload.begin(), payload.end(), data.begin());
    else if (!lzw::bExpand(payload, data.first(header->originalSize)))
        return kDamaged;
    return header->originalSize;
}

}  // namespace ov
