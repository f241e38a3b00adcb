/*
 * Hands out string blocks with a StringHeader directly before the data; callers see only the data
 * pointer. New and resized blocks both go through nResize, which can refuse a chosen request.
 */
#include "testbed/host/allocator.h"

#include <cstdlib>

namespace ov::testbed {
namespace {

StringHeader* pHeaderOf(void* data) {
    return static_cast<StringHeader*>(data) - 1;
}

}  // namespace

void Allocator::Free(void* data) {
    std::free(pHeaderOf(data));
    m_liveBlocks.Add(-1);
}

ResultCode Allocator::nAllocate(void** data, uint32_t bytes, uint32_t) {
    const ResultCode result = nResize(data, nullptr, bytes);
    if (result == ResultCode::Ok) {
        *pHeaderOf(*data) = {.nFlags = 0, .nShareCount = 1, .nCapacity = bytes, .nLength = 0};
        m_liveBlocks.Add(1);
    }
    return result;
}

ResultCode Allocator::nReallocate(void** data, uint32_t bytes, uint32_t) {
    // The live count stays, as the block is only resized.
    return nResize(data, pHeaderOf(*data), bytes);
}

ResultCode Allocator::nResize(void** data, StringHeader* header, uint32_t bytes) {
    // Leaves room for a terminator beyond the bytes asked for.
    constexpr size_t kOverhead = sizeof(StringHeader) + sizeof(char16_t);
    // After FailRequest(2) at count 0, the first request makes 1 and passes; the second makes 2
    // and is refused.
    if ((m_refusedRequest != 0 && ++m_requests == m_refusedRequest) || bytes > UINT32_MAX - kOverhead)
        return ResultCode::OutOfMemory;
    header = static_cast<StringHeader*>(header ? std::realloc(header, kOverhead + bytes)
                                               : std::malloc(kOverhead + bytes));
    // The old block and *data are still valid here.
    if (!header)
        return ResultCode::OutOfMemory;
    header->nCapacity = bytes;
    *data = header + 1;
    return ResultCode::Ok;
}

}  // namespace ov::testbed
