/*
 * Keeps a sparse list of shared value buffers, in which an absent element and a null one mean the
 * same. Copying writes into the buffers that exist and clones one only for a value that has no
 * place yet; comparing treats missing elements as null.
 */
#include "framework/record/large_value_array.h"

#include <algorithm>

#include "framework/record/item_value_buffer.h"

namespace ov {

// Defined here because the header only declares CItemValueBuffer, and releasing the references
// needs the whole class.
CLargeValueArray::CLargeValueArray() = default;
CLargeValueArray::CLargeValueArray(CLargeValueArray&&) noexcept = default;
CLargeValueArray& CLargeValueArray::operator=(CLargeValueArray&&) noexcept = default;
CLargeValueArray::~CLargeValueArray() = default;

CItemValueBuffer* CLargeValueArray::pGetAt(size_t index) const {
    return index < m_values.size() ? m_values[index].Get() : nullptr;
}

void CLargeValueArray::PutAt(size_t index, Ref<CItemValueBuffer> buffer) {
    if (index >= m_values.size())
        m_values.resize(index + 1);
    m_values[index] = std::move(buffer);
}

bool CLargeValueArray::bSetFrom(size_t index, const CItemValueBuffer* buffer, CErrorContext* errors) {
    if (CItemValueBuffer* own = pGetAt(index))
        return own == buffer || own->bCopyFrom(buffer, errors);
    // An absent element already reads as null, so a cached row pays nothing for a null memo.
    if (!buffer || buffer->bIsNull())
        return true;
    // A clone that fails leaves the element absent, which the next line turns into false.
    PutAt(index, buffer->pClone(errors));
    return pGetAt(index) != nullptr;
}

bool CLargeValueArray::bCopyEach(const CLargeValueArray& other, CErrorContext* errors) {
    // The longer list counts: with 3 elements here and 1 there, elements 1 and 2 are set to null.
    // A failure midway leaves the earlier elements copied.
    const size_t count = std::max(m_values.size(), other.m_values.size());
    for (size_t i = 0; i < count; ++i) {
        if (!bSetFrom(i, other.pGetAt(i), errors))
            return false;
    }
    return true;
}

bool CLargeValueArray::bEquals(const CLargeValueArray& other) const {
    const size_t count = std::max(m_values.size(), other.m_values.size());
    for (size_t i = 0; i < count; ++i) {
        if (!bValueBuffersEqual(pGetAt(i), other.pGetAt(i)))
            return false;
    }
    return true;
}

}  // namespace ov
