// A cursor's search: the value sought, and the key range that selects the rows around it.
#include "foundation/values/value_dump.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

Ref<CKeyRange> CSqlDataSource::pNewKeyRange() const {
    Ref<CKeyRange> range = MakeRef<CKeyRange>(&Connection());
    range->SetEmptyAsNull(bStoresEmptyTextAsNull());
    return range;
}

Ref<CRecordFilter> CSqlDataSource::pNewRecordFilter() const {
    Ref<CRecordFilter> filter = MakeRef<CRecordFilter>(&Connection());
    filter->SetEmptyAsNull(bStoresEmptyTextAsNull());
    return filter;
}

CKeyRange& CSqlDataSource::GetKeyRange() {
    if (!m_search.range)
        m_search.range = pNewKeyRange();
    return *m_search.range;
}

bool CSqlDataSource::bSetKeyByName(TextView keyName, const CTypedValue& value, KeyDirection direction,
                                   Match match, CErrorContext* errors) {
    CItemDescription* key = m_source.pFindKey(keyName);
    if (!key)
        return bFail(errors, ErrorId::UnknownKey, Site{9}, keyName, keyName);

    RestartSearch();
    SetKeyName(keyName);
    m_position = {};
    m_search.value.Set(*key, value, match);
    // An index reads the sought value itself.
    return m_caches.bUsesCacheIndex() ||
           GetKeyRange().bSetSearch(Layout(), *key, value, direction, match, errors);
}

void CSqlDataSource::ResetKeyRange() {
    if (m_search.range)
        m_search.range->Deactivate();
}

void CSqlDataSource::RestartSearch() {
    ResetKeyRange();
    m_search.value.Clear();
    m_search.rangeChanged = false;
    m_search.failed = false;
}

bool CSqlDataSource::bReportKeyNotFound(ov::Site site, CErrorContext* errors) {
    m_outcome = {};
    m_search.failed = true;
    if (!errors)
        return false;

    CTypedValue sought;
    if (CDataItem* key = Layout().pFindItemByName(m_keyName))
        key->bGetWholeValue(sought, nullptr);
    bReport({errors, &Connection(), ErrorKind::KeyNotFound}, ErrorId::KeyValueNotFound, site,
            OnItem{m_source.pszGetFileName(), m_keyName}, m_keyName, DumpTypedValue(sought));
    errors->AppendDebugMessage(MessageId::SoughtKeyDetail, Layout().DumpCurrentRecord(nullptr));
    return false;
}

}  // namespace ov
