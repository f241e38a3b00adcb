// The cursors of the keys, and the table owner through which those of a query share their rows.
#include "framework/source/record_source.h"

#include "framework/description/query_description.h"
#include "framework/driver/driver.h"

namespace ov {

Ref<ICursor> CRecordSource::pCreateScratchCursor() {
    return gpDriver->pNewQuery(*this);
}

Ref<ICursor> CRecordSource::pFindOrCreateCursor(TextView keyName) {
    Ref<ICursor> cursor = pFindCursor(keyName);
    if (!cursor) {
        cursor = pCreateScratchCursor();
        cursor->Register(keyName);
        m_cursors.Add(keyName, cursor);
    }
    return cursor;
}

Ref<ICursor> CRecordSource::pSelectCursor(TextView keyName, ReadOptions options) {
    Ref<ICursor> cursor = pFindOrCreateCursor(keyName);
    const ICursor* previous = std::exchange(m_currentCursor, cursor.Get());
    if (options.bHas(ReadOption::CarryFilter) && previous && cursor != previous && previous->bFilterActive())
        cursor->SetFilter(previous->pGetFilter());
    return cursor;
}

Ref<ICursor> CRecordSource::pGetCurrentCursor() {
    return m_currentCursor ? Ref<ICursor>(m_currentCursor) : pSelectCursor(pszGetIdentifyingKeyName());
}

Ref<ICursor> CRecordSource::pGetDefaultCursor() {
    return pFindOrCreateCursor(u"");
}

void CRecordSource::RenameCursor(ICursor& cursor, TextView keyName) {
    const Ref<ICursor> kept(&cursor);
    m_cursors.bRemove(cursor.pszGetRegisteredKeyName(), &cursor);
    cursor.Register(keyName);
    m_cursors.Add(cursor.pszGetRegisteredKeyName(), kept);
}

// The key that stands for a query's own order.
TextView CRecordSource::pszGetQueryKeyName() const {
    const char16_t* sorted = m_query.description ? m_query.description->pszGetFirstSortItemName() : nullptr;
    return sorted ? sorted : pszGetIdentifyingKeyName();
}

// A query that the database cannot sort by another key for us must be sorted in memory; others may ask for
// it.
bool CRecordSource::bSharesRows(ReadOptions options) const {
    return bIsQuerySource() && !options.bHasAny(kUncachedRead) &&
           (options.bHas(ReadOption::BrowsedSet) || bIsUnparsedQuery() || bIsExternalQuery());
}

// Whether the rows in memory are the ones that this cursor should see.
bool CRecordSource::bOwnerServes(const ICursor& cursor) const {
    return m_owner && !m_owner->bIsIdle() && m_owner->bServesFilter(cursor.pGetFilter());
}

void CRecordSource::CreateOwner() {
    DropOwner();
    m_owner = pCreateTableOwner();
}

void CRecordSource::DropOwner() {
    // Forgotten first, because a cursor that lets go of its result comes back here.
    const Ref<ITableOwner> owner = std::move(m_owner);
    if (!owner)
        return;
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->CloseCacheIndex();
}

void CRecordSource::DropOwnerForCursor(const ICursor& cursor) {
    if (m_owner && m_owner->bIsOwner(cursor))
        DropOwner();
}

bool CRecordSource::bJoinTableOwner(ICursor& cursor, CErrorContext* errors) {
    if (!bOwnerServes(cursor)) {
        DropOwner();
        return true;
    }
    // The rest is loaded now, since a write moves the result that it would be fetched from.
    if (cursor.bReadsTableCache())
        return m_owner->pGetLoadedCache(errors) != nullptr;
    return cursor.GetReadOptions().bHas(ReadOption::QueryOrder) ? cursor.bUseTableCache(errors)
                                                                : cursor.bUseCacheIndex(errors);
}

void CRecordSource::ReleaseAllCursorResults() {
    // Other queries go on by key from where they stand. These two cannot, so they go on from memory.
    const bool needsRows = m_owner && (bIsUnparsedQuery() || bIsExternalQuery());
    if (!needsRows || !m_owner->pGetLoadedCache(nullptr))
        DropOwner();
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->ReleaseResult();
}

}  // namespace ov
