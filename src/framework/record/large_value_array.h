#pragma once

#include <cstddef>
#include <vector>

#include "ov/ref.h"

namespace ov {

class CErrorContext;
class CItemValueBuffer;

// The memo values of one row: element i belongs to memo item i of the layout, and may be absent.
// Those of a layout's current record are the items' own buffers, which is why a copy goes into the
// buffers that are there and never replaces them.
class CLargeValueArray {
public:
    CLargeValueArray();
    CLargeValueArray(CLargeValueArray&&) noexcept;
    CLargeValueArray& operator=(CLargeValueArray&&) noexcept;
    ~CLargeValueArray();

    // Null past the end too.
    CItemValueBuffer* pGetAt(size_t index) const;
    // Shares the buffer.
    void PutAt(size_t index, Ref<CItemValueBuffer> buffer);
    // Copies the buffer's value; no buffer makes the element null.
    bool bSetFrom(size_t index, const CItemValueBuffer* buffer, CErrorContext* errors);
    // A record with no memo, the most common, copies nothing here.
    bool bCopyFrom(const CLargeValueArray& other, CErrorContext* errors) {
        return (m_values.empty() && other.m_values.empty()) || bCopyEach(other, errors);
    }
    // An absent element equals a null one.
    bool bEquals(const CLargeValueArray& other) const;

private:
    bool bCopyEach(const CLargeValueArray& other, CErrorContext* errors);

    std::vector<Ref<CItemValueBuffer>> m_values;
};

}  // namespace ov
