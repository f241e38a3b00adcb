// The cursors of the keys, and the table owner through which those of a query share their rows.
#include "framework/source/source_cursors.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_search.h"

#include <algorithm>

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/record/record_layout.h"
#include "framework/source/source_query.h"

namespace ov {

Ref<ICursor> CSourceCursors::pFindCursor(TextView keyName) const {
    return m_cursors.pFind(keyName);
}

Ref<ICursor> CSourceCursors::pCreateScratchCursor() {
    return m_access.pCreateCursor();
}

// In line in the selection below, which every read of a key makes.
[[gnu::always_inline]] inline Ref<ICursor> CSourceCursors::pFindOrCreate(TextView keyName) {
    Ref<ICursor> cursor = pFindCursor(keyName);
    if (!cursor) {
        cursor = pCreateScratchCursor();
        cursor->Register(keyName);
        m_cursors.Add(keyName, cursor);
    }
    return cursor;
}

Ref<ICursor> CSourceCursors::pFindOrCreateCursor(TextView keyName) {
    return pFindOrCreate(keyName);
}

Ref<ICursor> CSourceCursors::pSelectCursor(TextView keyName, ReadOptions options) {
    Ref<ICursor> cursor = pFindOrCreate(keyName);
    const ICursor* previous = std::exchange(m_current, cursor.Get());
    if (options.bHas(ReadOption::CarryFilter) && previous && cursor != previous &&
        previous->Search().bFilterActive())
        cursor->Search().SetFilter(previous->Search().pGetFilter());
    return cursor;
}

Ref<ICursor> CSourceCursors::pGetCurrentCursor() {
    return m_current ? Ref<ICursor>(m_current) : pSelectCursor(m_context.pszGetIdentifyingKeyName());
}

Ref<ICursor> CSourceCursors::pGetDefaultCursor() {
    return pFindOrCreateCursor(u"");
}

void CSourceCursors::RenameCursor(ICursor& cursor, TextView keyName) {
    const Ref<ICursor> kept(&cursor);
    m_cursors.bRemove(cursor.pszGetRegisteredKeyName(), &cursor);
    cursor.Register(keyName);
    m_cursors.Add(cursor.pszGetRegisteredKeyName(), kept);
}

// The key that stands for a query's own order. Its first sorted column is the identifying key, under the name
// that the database has given it.
TextView CSourceCursors::pszGetQueryKeyName() const {
    return m_context.pszGetIdentifyingKeyName();
}

// A condition would let other rows in under a row limit, and reach only the first member of a union.
bool CSourceCursors::bRefusesKeyRanges() const {
    return m_queries.bIsExternalQuery() ||
           (m_queries.pGetDescription() && !m_queries.bIsUnparsed() &&
            m_queries.pGetDescription()->eGetKind() == QueryKind::CompoundSelect);
}

// Whether no SELECT could go on from the middle of a read with these options.
bool CSourceCursors::bResumesOnlyInMemory(ReadOptions options) const {
    return m_queries.bIsUnparsed() || bRefusesKeyRanges() ||
           (m_queries.pGetDescription() && options.bHas(ReadOption::QueryOrder) &&
            m_queries.pGetDescription()->bSortsOutsideResult());
}

bool CSourceCursors::bSharesRows(ReadOptions options) const {
    return m_queries.bIsQuery() && !options.bHasAny(kUncachedRead) &&
           (options.bHas(ReadOption::BrowsedSet) || bResumesOnlyInMemory(options));
}

// Whether the rows in memory are the ones that this cursor should see.
bool CSourceCursors::bOwnerServes(const ICursor& cursor) const {
    const ITableOwner* owner = pGetOwner();
    return owner && !owner->bIsIdle() && owner->bServesFilter(cursor.Search().pGetFilter());
}

void CSourceCursors::CreateOwner() {
    DropOwner();
    m_owner = m_access.pCreateTableOwner();
}

void CSourceCursors::DropOwner() {
    // Forgotten first, because a cursor that lets go of its result comes back here.
    const Ref<ITableOwner> owner = std::move(m_owner);
    if (!owner)
        return;
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->Caches().CloseCacheIndex();
}

void CSourceCursors::DropOwnerForCursor(const ICursor& cursor) {
    if (m_owner && m_owner->bIsOwner(cursor))
        DropOwner();
}

// Rows that were fetched for another key are not in the query's own order.
bool CSourceCursors::bCanBorrowRows(const ICursor& cursor) const {
    const ReadOptions options = cursor.GetReadOptions();
    return bOwnerServes(cursor) && (!options.bHas(ReadOption::QueryOrder) ||
                                    cursor.Caches().bReadsTableCache() || bResumesOnlyInMemory(options));
}

bool CSourceCursors::bJoinTableOwner(ICursor& cursor, CErrorContext* errors) {
    if (!bCanBorrowRows(cursor)) {
        DropOwner();
        return true;
    }
    // Rows that arrived in the order of a key do not stay in it when they are written.
    if (!cursor.GetReadOptions().bHas(ReadOption::QueryOrder))
        return cursor.Caches().bUseCacheIndex(errors);
    // The rest is loaded now, since a write moves the result that it would be fetched from.
    return cursor.Caches().bReadsTableCache() ? m_owner->pGetLoadedCache(errors) != nullptr
                                              : cursor.Caches().bUseTableCache(errors);
}

void CSourceCursors::ReleaseAllCursorResults() {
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
void CSourceCursors::ForgetRowsInMemory() {
    DropOwner();
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->ReleaseResult();
}

void CSourceCursors::SetCurrentFilter(CRecordFilter* filter) {
    m_filter = Ref<CRecordFilter>(filter);
}

void CSourceCursors::Forget() {
    m_current = nullptr;
    m_cursors.RemoveAll();
}

}  // namespace ov
