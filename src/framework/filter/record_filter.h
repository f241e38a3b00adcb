#pragma once

#include "framework/filter/key_range.h"

namespace ov {

class ISqlModule;

// One end of a filter; without a value that end is open.
struct KeyBound {
    const CTypedValue* value = nullptr;
    bool inclusive = true;
};

// Restricts a record source to a range of one key and to the condition of a query. A cursor writes it
// together with its own key range.
class CRecordFilter final : public CKeyRange {
public:
    using CKeyRange::CKeyRange;

    // The bounds come in the order that the key reads, and the filter holds what a scan of the key reads
    // from the one to the other. With RangeOption::CurrentValues the key's current value stands for the
    // lower bound, and without an upper bound the key must equal it. `key` may be null when there are no
    // bounds. Whether the filter is active does not change, and a bound that does not suit the key changes
    // nothing.
    bool bSetKeyBounds(const CRecordLayout& layout, IItemDescription* key, KeyBound lower, KeyBound upper,
                       ISqlModule* query, RangeOptions options, CErrorContext* errors);
    void SetActive(bool active) { active ? Activate() : Deactivate(); }
    Ref<CRecordFilter> pClone() const;
};

// No filter equals an inactive one.
bool bFiltersEqual(const CRecordFilter* left, const CRecordFilter* right);

// Remembers a filter, and whether it was active then, so that a cursor can tell when its statement no
// longer fits.
class CFilterHolder {
public:
    void SetFilter(CRecordFilter* filter);
    void Clear() { SetFilter(nullptr); }
    CRecordFilter* pGetFilter() const { return m_filter.Get(); }
    bool bWasActive() const { return m_wasActive; }
    bool bSameFilter(const CRecordFilter* filter) const;

private:
    Ref<CRecordFilter> m_filter;
    bool m_wasActive = false;
};

}  // namespace ov
