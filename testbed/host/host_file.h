#pragma once

#include "ov/host_objects.h"
#include "testbed/host/counted.h"

namespace ov::testbed {

inline constexpr uint32_t kMainContext = 1;

// Names a data file of a context, or the context itself. Each has a file identity of its own. The module
// keeps no reference on one, so it may live on the stack.
class HostFile final : public Counted<IHostFileObject> {
public:
    explicit HostFile(uint32_t contextId = kMainContext) : m_contextId(contextId) {}

    uint32_t nGetFileId() const override { return m_fileId; }
    uint32_t nGetContextId() const override { return m_contextId; }

private:
    static inline std::atomic<uint32_t> s_lastFileId = 0;

    const uint32_t m_fileId = ++s_lastFileId;
    const uint32_t m_contextId;
};

}  // namespace ov::testbed
