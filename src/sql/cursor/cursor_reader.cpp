// Moving a cursor. This is the path of every row, and it allocates nothing.
#include "sql/cursor/cursor_reader.h"

#include "framework/description/query_description.h"
#include "sql/cursor/cursor_backend.h"
#include "sql/cursor/cursor_caches.h"
#include "sql/cursor/cursor_place.h"
#include "sql/cursor/cursor_search.h"
#include "sql/cursor/cursor_statement.h"

namespace ov {

bool CCursorReader::bRead(const Move& requested, CErrorContext* errors) {
    // With no record to go on from, the next one is the first and the previous one the last.
    Move move = requested;
    if (!m_place.bHasRecord())
        move.mode = bReadsForward(move.mode) ? ReadMode::First : ReadMode::Last;
    const ReadMode onResult = bIsOrderReversed() ? eMirror(move.mode) : move.mode;

    m_place.StartMove(bReadsForward(move.mode));
    bool found = false;
    const bool moved = m_caches.bRecordCacheEnabled() ? m_caches.bMove(onResult, move, found, errors)
                                                      : bMoveOnResult(onResult, move, found, errors);
    if (moved && (!found || bTakeCurrentRecord(move, errors)))
        return true;
    // The result may stand anywhere now; the cursor is still on its old record.
    m_place.MarkStale();
    return false;
}

// In line in the read above, its one caller.
[[gnu::always_inline]] inline bool CCursorReader::bMoveOnResult(ReadMode mode, const Move& move, bool& found,
                                                                CErrorContext* errors) {
    if (!m_backend.bFetchNext(mode, move.count, m_place.Row(), found, errors))
        return false;
    if (!found) {
        // After one step off an end the result comes back to its row, if it can move that way at all.
        if (move.count != 1 || (m_place.bHasRecord() && !m_backend.bCanMovePrevious()))
            m_place.MarkStale();
        return true;
    }
    m_place.MarkRead();
    return move.delivery == Delivery::Position || bReadCurrentRow(errors);
}

// A row read in part would show the values of two rows as one record. The cursor is still on its own, which
// the layout takes back whole.
bool CCursorReader::bReadCurrentRow(CErrorContext* errors) {
    CRecordLayout& layout = m_context.Layout();
    if (m_backend.bReadItemValues(layout, errors))
        return true;
    if (m_place.bHasRecord())
        layout.pGetCurrentRecord()->bCopyFrom(m_place.Record(), kWholeRecord, nullptr);
    return false;
}

bool CCursorReader::bTakeCurrentRecord(const Move& move, CErrorContext* errors) {
    CRecordLayout& layout = m_context.Layout();
    const bool delivered = move.delivery != Delivery::Position;
    CRecord& record = delivered ? *layout.pGetCurrentRecord() : *layout.pGetSavedRecord();
    record.SetStatus(RowStatus::Live);

    if (!m_place.bTakeRecord(record, nRepeatCountAfter(move, record), errors) ||
        (delivered && !Owner().bTakeDeliveredRecord(m_context.Cursor(), move.delivery)))
        return false;
    m_place.MarkFound(m_search.bMatchesLayout(m_caches.bUsesCacheIndex(), errors));
    return true;
}

int CCursorReader::nRepeatCountAfter(const Move& move, const CRecord& record) const {
    const bool forward = bReadsForward(move.mode);
    if (bStartsRead(move.mode) || !m_place.Record().bEquals(record, false))
        return forward ? 0 : -1;
    const int steps = static_cast<int>(move.count);
    return m_place.nGetRepeatCount() + (forward ? steps : -steps);
}

bool CCursorReader::bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) {
    const bool done = bRead({ReadMode::First}, errors);
    notFound = bIsNotFound();
    if (!done || notFound)
        return done;
    CDataItem* first = m_context.Layout().pGetItem(0);
    return !first || first->bGetWholeValue(value, errors);
}

void CCursorReader::ActivateFilterHolder() {
    m_place.ApplyFilter(m_search.pGetFilter());
}

bool CCursorReader::bIsOrderReversed() const {
    return !m_caches.bUsesCacheIndex() && m_statement.bIsOrderReversed();
}

bool CCursorReader::bIsOnResult() const {
    return m_place.bFollowsResult() && !m_search.bFilterChanged() &&
           (m_backend.bHasResult() || m_caches.bRecordCacheComplete());
}

bool CCursorReader::bCanMove(ReadMode mode) const {
    if (m_place.bMayOnlyGoOn(mode))
        return false;
    return bReadsForward(mode) != bIsOrderReversed() || m_caches.bRecordCacheEnabled() ||
           m_backend.bCanMovePrevious();
}

bool CCursorReader::bResultStopsShort(KeyDirection direction) const {
    return m_place.bStopsShort(direction);
}

bool CCursorReader::bCanUseKeyRange() const {
    const CQueryDescription* query = Owner().pGetQueryDescription();
    if (Owner().bIsUnparsedQuery())
        return false;
    // One key can stand for a query's own order only when that order has one column.
    return !query || !m_context.GetReadOptions().bHas(ReadOption::QueryOrder) ||
           query->SortEntries().size() <= 1;
}

bool CCursorReader::bIsNotFound() const {
    return !m_place.bFound();
}

bool CCursorReader::bIsMatch() const {
    return m_place.bMatches();
}

bool CCursorReader::bIsActive() const {
    return m_place.bIsActive();
}

bool CCursorReader::bIsFresh() const {
    return m_place.bIsFresh();
}

}  // namespace ov
