#pragma once

#include "foundation/values/typed_value.h"
#include "framework/record/data_item.h"
#include "ov/ref.h"

namespace ov {

// The search that a cursor has pending: a key and the value sought in it. Copies are independent.
class CSearchValue {
public:
    void Set(IItemDescription& key, const CTypedValue& value, Match match);
    void Clear();

    bool bIsPending() const { return static_cast<bool>(m_key); }
    IItemDescription* pGetKeyItem() const { return m_key.Get(); }
    const CTypedValue& GetValue() const { return m_value; }
    Match eGetMatch() const { return m_match; }

    // Whether the layout's current record is one that was sought. Any record is when nothing was.
    bool bMatchesLayout(const CRecordLayout& layout, CErrorContext* errors) const;

private:
    Ref<IItemDescription> m_key;
    CTypedValue m_value;
    Match m_match = Match::Exact;
};

}  // namespace ov
