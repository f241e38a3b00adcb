// The cursors of the keys, and the table owner through which those of a query share their rows.
#include "framework/source/record_source.h"

#include <algorithm>

#include "framework/description/query_description.h"
#include "framework/ports/driver_port.h"

namespace ov {

Ref<ICursor> CRecordSource::pCreateScratchCursor() {
    return gpDriverPort->pNewQuery(*this);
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

// The key that stands for a query's own order. Its first sorted column is the identifying key, under the name
// that the database has given it.
TextView CRecordSource::pszGetQueryKeyName() const {
    return pszGetIdentifyingKeyName();
}

// A condition would let other rows in under a row limit, and reach only the first member of a union.
bool CRecordSource::bRefusesKeyRanges() const {
    return bIsExternalQuery() || (m_query.description && !bIsUnparsedQuery() &&
                                  m_query.description->eGetKind() == QueryKind::CompoundSelect);
}

// Whether no SELECT could go on from the middle of a read with these options.
bool CRecordSource::bResumesOnlyInMemory(ReadOptions options) const {
    return bIsUnparsedQuery() || bRefusesKeyRanges() ||
           (m_query.description && options.bHas(ReadOption::QueryOrder) &&
            m_query.description->bSortsOutsideResult());
}

bool CRecordSource::bSharesRows(ReadOptions options) const {
    return bIsQuerySource() && !options.bHasAny(kUncachedRead) &&
           (options.bHas(ReadOption::BrowsedSet) || bResumesOnlyInMemory(options));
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

// Rows that were fetched for another key are not in the query's own order.
bool CRecordSource::bCanBorrowRows(const ICursor& cursor) const {
    const ReadOptions options = cursor.GetReadOptions();
    return bOwnerServes(cursor) && (!options.bHas(ReadOption::QueryOrder) || cursor.bReadsTableCache() ||
                                    bResumesOnlyInMemory(options));
}

bool CRecordSource::bJoinTableOwner(ICursor& cursor, CErrorContext* errors) {
    if (!bCanBorrowRows(cursor)) {
        DropOwner();
        return true;
    }
    // Rows that arrived in the order of a key do not stay in it when they are written.
    if (!cursor.GetReadOptions().bHas(ReadOption::QueryOrder))
        return cursor.bUseCacheIndex(errors);
    // The rest is loaded now, since a write moves the result that it would be fetched from.
    return cursor.bReadsTableCache() ? m_owner->pGetLoadedCache(errors) != nullptr
                                     : cursor.bUseTableCache(errors);
}

void CRecordSource::ReleaseAllCursorResults() {
    // The others go on by key from where they stand.
    const bool needsRows =
        m_owner && std::ranges::any_of(m_cursors.Snapshot(), [&](const Ref<ICursor>& cursor) {
            return bResumesOnlyInMemory(cursor->GetReadOptions());
        });
    if (!needsRows || !m_owner->pGetLoadedCache(nullptr))
        DropOwner();
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->ReleaseResult();
}

// Without the table owner no cursor reads the shared rows, so each lets go of its own.
void CRecordSource::ForgetRowsInMemory() {
    DropOwner();
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->ReleaseResult();
}

}  // namespace ov
