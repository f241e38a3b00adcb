#pragma once

#include "foundation/containers/hash_table.h"
#include "ov/ref.h"

namespace ov {

// Counted objects by pointer or number. Loop over it as `for (const auto& [key, object] : map)`.
template <class Key, class T, class Hashing = IdentityHashing>
class CObjectMap : public CHashTable<Key, Ref<T>, Hashing> {
public:
    CObjectMap() = default;
    CObjectMap(const CObjectMap&) = delete;
    CObjectMap& operator=(const CObjectMap&) = delete;
    ~CObjectMap() { this->RemoveAll(); }

    Ref<T> pFind(const Key& key) const {
        const Ref<T>* object = this->pFindValue(key);
        return object ? *object : nullptr;
    }

    // The objects in loop order, for a loop that may add to the map or end its life.
    std::vector<Ref<T>> Snapshot() const {
        std::vector<Ref<T>> objects;
        objects.reserve(this->nGetCount());
        for (const auto& entry : *this)
            objects.push_back(entry.value);
        return objects;
    }
};

}  // namespace ov
