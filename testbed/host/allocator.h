#pragma once

#include <atomic>

#include "ov/host_services.h"
#include "testbed/host/tally.h"

namespace ov::testbed {

// The host's string allocator. It gives exactly the room asked for, so that a sanitizer sees any overrun.
class Allocator final : public IHostAllocator {
public:
    void Free(void* data) override;
    ResultCode nAllocate(void** data, uint32_t bytes, uint32_t reserved) override;
    ResultCode nReallocate(void** data, uint32_t bytes, uint32_t reserved) override;

    int64_t nLiveBlocks() const { return m_liveBlocks.nGet(); }

    // Refuses the n-th request from now, counting from 1; 0 refuses none.
    void FailRequest(int64_t n) { m_refusedRequest = n > 0 ? m_requests + n : 0; }
    bool bHasRefused() const { return m_refusedRequest != 0 && m_requests >= m_refusedRequest; }

private:
    ResultCode nResize(void** data, StringHeader* header, uint32_t bytes);

    Tally m_liveBlocks;
    std::atomic<int64_t> m_requests = 0;  // Counted only while one is to be refused.
    std::atomic<int64_t> m_refusedRequest = 0;
};

}  // namespace ov::testbed
