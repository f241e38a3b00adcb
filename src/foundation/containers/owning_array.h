#pragma once

#include <memory>

#include "foundation/containers/dyn_array.h"
#include "ov/ref.h"

namespace ov {

// Counted objects, which are released from the last to the first. Null entries are allowed.
template <class T>
class COwningArray : public CDynArray<Ref<T>> {
public:
    using CDynArray<Ref<T>>::CDynArray;
    COwningArray() = default;
    COwningArray(const COwningArray&) = default;
    COwningArray(COwningArray&&) noexcept = default;
    COwningArray& operator=(const COwningArray&) = default;
    COwningArray& operator=(COwningArray&&) noexcept = default;
    ~COwningArray() { ReleaseAll(); }

    void ReleaseAll() { this->RemoveAll(); }
};

// An owning array with several holders, on any thread; the last of them releases the elements.
template <class T>
using CSharedOwningArray = std::shared_ptr<COwningArray<T>>;

}  // namespace ov
