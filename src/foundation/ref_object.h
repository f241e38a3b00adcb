#pragma once

#include <cstdint>

#include "ov/ref.h"

namespace ov {

// The base of the framework's shared objects. The module and the host each have a count; both start at 0,
// and the object goes when the last reference of either kind does.
//
// The counts are plain: they change only under the module lock.
class CRefObject {
public:
    CRefObject(const CRefObject&) = delete;
    CRefObject& operator=(const CRefObject&) = delete;

    void Retain() const { ++m_refCount; }
    void RetainForHost() const { ++m_hostRefCount; }

    // Each answers what is left of its own count. A surplus release does nothing.
    int32_t nRelease() const { return nDrop(m_refCount); }
    int32_t nReleaseForHost() const { return nDrop(m_hostRefCount); }
    // What a deleting position does: the object goes now, or else as soon as the module has done with it.
    void DropHostReferences() const {
        m_hostRefCount = 1;
        nReleaseForHost();
    }

    int32_t nRefCount() const { return m_refCount; }
    int32_t nHostRefCount() const { return m_hostRefCount; }

protected:
    CRefObject() = default;
    virtual ~CRefObject() = default;

private:
    int32_t nDrop(int32_t& count) const {
        if (count > 1)
            return --count;
        DropLast(count);
        return 0;
    }
    void DropLast(int32_t& count) const;

    mutable int32_t m_refCount = 0;
    mutable int32_t m_hostRefCount = 0;
};

}  // namespace ov
