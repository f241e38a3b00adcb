#pragma once

#include "foundation/containers/object_map.h"
#include "foundation/host/host_services.h"
#include "foundation/text/wide_string.h"

namespace ov {

struct NoCaseHashing {
    static uint32_t nHash(TextView key) { return nHashTextNoCase(key); }
    static bool bEqual(TextView wanted, TextView stored) { return bEqualNoCase(wanted, stored); }
};

// Counted objects by a text in which case does not count. It remembers its last hit, so that asking for
// the same key again costs no call to the host. Equal keys may be added.
template <class T>
class CKeyedObjectMap : private CObjectMap<CWideString, T, NoCaseHashing> {
    using Base = CObjectMap<CWideString, T, NoCaseHashing>;

public:
    using Base::begin;
    using Base::bIsEmpty;
    using Base::end;
    using Base::nGetCount;
    using Base::Snapshot;

    ~CKeyedObjectMap() { RemoveAll(); }

    void Add(TextView key, Ref<T> object) {
        m_lastHit = nullptr;
        this->Insert(key, std::move(object));
    }

    Ref<T> pFind(TextView key) const {
        if (!m_lastHit || !bEqualNoCase(key, m_lastHit->key)) {
            const auto* entry = this->pFindEntry(key);
            if (!entry)
                return nullptr;
            m_lastHit = entry;
        }
        return m_lastHit->value;
    }

    // Among the objects of the key, the first for which `test(const T&)` holds.
    template <class Test>
    Ref<T> pFindIf(TextView key, Test test) const {
        if (!m_lastHit || !test(*m_lastHit->value) || !bEqualNoCase(key, m_lastHit->key)) {
            const auto* entry = this->pFindEntry(key, [&](const Ref<T>& object) { return test(*object); });
            if (!entry)
                return nullptr;
            m_lastHit = entry;
        }
        return m_lastHit->value;
    }

    bool bRemove(TextView key) {
        m_lastHit = nullptr;
        return Base::bRemove(key);
    }

    // Removes this very object, whatever else has its key.
    bool bRemove(TextView key, const T* object) {
        m_lastHit = nullptr;
        return this->Take(key, [&](const Ref<T>& stored) { return stored == object; }).has_value();
    }

    void RemoveAll() {
        // An object's destructor may look another one up, and so set the last hit again.
        this->RemoveIf([this](const auto&) {
            m_lastHit = nullptr;
            return true;
        });
    }

private:
    mutable const typename Base::Entry* m_lastHit = nullptr;
};

}  // namespace ov
