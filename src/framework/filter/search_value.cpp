#include "framework/filter/search_value.h"

#include "framework/record/record_layout.h"

namespace ov {

void CSearchValue::Set(IItemDescription& key, const CTypedValue& value, Match match) {
    m_key = Ref<IItemDescription>(&key);
    m_value = value;
    // The host's NULL may come without a type, and is sought all the same.
    if (m_value.bIsUntyped())
        m_value.SetNull();
    m_match = match;
}

void CSearchValue::Clear() {
    m_key.Reset();
    m_value.Clear();
    m_match = Match::Exact;
}

bool CSearchValue::bMatchesLayout(const CRecordLayout& layout, CErrorContext* errors) const {
    if (!m_key)
        return true;
    CDataItem* item = layout.pFindItem(*m_key);
    return item && item->bValueEquals(m_value, m_match, errors);
}

}  // namespace ov
