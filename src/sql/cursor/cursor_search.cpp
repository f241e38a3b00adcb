// A cursor's search: the value sought, and the key range that selects the rows around it.
#include "sql/cursor/cursor_search.h"

#include "foundation/values/value_dump.h"
#include "foundation/values/variant_conversion.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

namespace {

// Whether the database would refuse the value as a date or a time that is none. A time is compared there as
// its digits, which must only be digits; a value that the item takes for NULL is sought as NULL.
bool bIsNoMoment(const CDataItem& key, const CTypedValue& value) {
    const ValueType type = value.eGetType();
    const bool isTime = bIsTimeDigitsType(type);
    if ((!isTime && !bIsDateDigitsType(type) && type != ValueType::DateTime) || key.bIsComposite() ||
        key.bValueCountsAsNull(value))
        return false;
    com::Variant exported;
    const ResultCode result = nTypedValueToVariant(value, exported);
    return isTime ? result == ResultCode::BadFormat : result != ResultCode::Ok;
}

}  // namespace

Ref<CKeyRange> CCursorSearch::pNewKeyRange() const {
    Ref<CKeyRange> range = MakeRef<CKeyRange>(&m_cursor.Connection());
    range->SetEmptyAsNull(m_cursor.m_backend->bStoresEmptyTextAsNull());
    return range;
}

Ref<CRecordFilter> CCursorSearch::pNewRecordFilter() const {
    Ref<CRecordFilter> filter = MakeRef<CRecordFilter>(&m_cursor.Connection());
    filter->SetEmptyAsNull(m_cursor.m_backend->bStoresEmptyTextAsNull());
    return filter;
}

CKeyRange& CCursorSearch::GetKeyRange() {
    if (!m_range)
        m_range = pNewKeyRange();
    return *m_range;
}

bool CCursorSearch::bSetKeyByName(TextView keyName, const CTypedValue& value, KeyDirection direction,
                                  Match match, CErrorContext* errors) {
    CItemDescription* key = Owner().pFindKey(keyName);
    if (!key)
        return m_cursor.bFail(errors, ErrorId::UnknownKey, Site{9}, keyName, keyName);
    // The rows in memory are searched without the database, which refuses a date that is none: the same
    // search would otherwise answer "not found" once they are loaded.
    if (const CDataItem* item = m_cursor.Layout().pFindItemByName(keyName);
        item && match == Match::Exact && m_cursor.m_caches.bUsesCacheIndex() && bIsNoMoment(*item, value))
        return m_cursor.bFail(errors, ErrorId::InvalidDateTime, Site{15}, keyName, DumpTypedValue(value));

    RestartSearch();
    m_cursor.SetKeyName(keyName);
    m_cursor.m_position = {};
    m_value.Set(*key, value, match);
    // An index reads the sought value itself.
    return m_cursor.m_caches.bUsesCacheIndex() ||
           GetKeyRange().bSetSearch(m_cursor.Layout(), *key, value, direction, match, errors);
}

void CCursorSearch::ResetKeyRange() {
    if (m_range)
        m_range->Deactivate();
}

void CCursorSearch::RestartSearch() {
    ResetKeyRange();
    m_value.Clear();
    m_rangeChanged = false;
    m_failed = false;
}

bool CCursorSearch::bReportKeyNotFound(ov::Site site, CErrorContext* errors) {
    m_cursor.m_reader.ForgetOutcome();
    m_failed = true;
    if (!errors)
        return false;

    CTypedValue sought;
    if (CDataItem* key = m_cursor.Layout().pFindItemByName(m_cursor.m_keyName))
        key->bGetWholeValue(sought, nullptr);
    bReport({errors, &m_cursor.Connection(), ErrorKind::KeyNotFound}, ErrorId::KeyValueNotFound, site,
            OnItem{Owner().pszGetFileName(), m_cursor.m_keyName}, m_cursor.m_keyName, DumpTypedValue(sought));
    errors->AppendDebugMessage(MessageId::SoughtKeyDetail, m_cursor.Layout().DumpCurrentRecord(nullptr));
    return false;
}

// While the SELECT is the search's own, the database has decided, and by its own collation.
bool CCursorSearch::bMatchesLayout(CErrorContext* errors) const {
    if (m_rangeChanged || m_cursor.m_caches.bUsesCacheIndex())
        return m_value.bMatchesLayout(m_cursor.Layout(), errors);
    return !bKeyRangeActive() || m_range->bIsPending();
}

bool CCursorSearch::bFilterChanged() const {
    return !m_cursor.m_result.filter.bSameFilter(m_filter.Get());
}

}  // namespace ov
