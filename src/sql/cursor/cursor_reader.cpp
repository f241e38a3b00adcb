// Moving a cursor. This is the path of every row, and it allocates nothing.
#include "sql/cursor/cursor_reader.h"

#include "framework/description/query_description.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

bool CCursorReader::bRead(const Move& requested, CErrorContext* errors) {
    // With no record to go on from, the next one is the first and the previous one the last.
    Move move = requested;
    if (!m_cursor.m_position.hasRecord)
        move.mode = bReadsForward(move.mode) ? ReadMode::First : ReadMode::Last;
    const ReadMode onResult = bIsOrderReversed() ? eMirror(move.mode) : move.mode;

    m_outcome = {};
    m_cursor.m_result.active = true;
    m_cursor.m_result.movedForward = bReadsForward(move.mode);
    bool found = false;
    const bool moved = m_cursor.m_caches.bRecordCacheEnabled()
                           ? m_cursor.m_caches.bMove(onResult, move, found, errors)
                           : bMoveOnResult(onResult, move, found, errors);
    if (moved && (!found || bTakeCurrentRecord(move, errors)))
        return true;
    // The result may stand anywhere now; the cursor is still on its old record.
    m_cursor.m_result.stale = true;
    return false;
}

// In line in the read above, its one caller.
[[gnu::always_inline]] inline bool CCursorReader::bMoveOnResult(ReadMode mode, const Move& move, bool& found,
                                                                CErrorContext* errors) {
    if (!m_cursor.m_backend->bFetchNext(mode, move.count, m_cursor.m_position.row, found, errors))
        return false;
    if (!found) {
        // After one step off an end the result comes back to its row, if it can move that way at all.
        m_cursor.m_result.stale |=
            move.count != 1 || (m_cursor.m_position.hasRecord && !m_cursor.m_backend->bCanMovePrevious());
        return true;
    }
    m_cursor.m_result.fresh = false;
    return move.delivery == Delivery::Position || bReadCurrentRow(errors);
}

// A row read in part would show the values of two rows as one record. The cursor is still on its own, which
// the layout takes back whole.
bool CCursorReader::bReadCurrentRow(CErrorContext* errors) {
    if (m_cursor.m_backend->bReadItemValues(m_cursor.Layout(), errors))
        return true;
    if (m_cursor.m_position.hasRecord)
        m_cursor.Layout().pGetCurrentRecord()->bCopyFrom(*m_cursor.m_record, kWholeRecord, nullptr);
    return false;
}

bool CCursorReader::bTakeCurrentRecord(const Move& move, CErrorContext* errors) {
    CRecordLayout& layout = m_cursor.Layout();
    const bool delivered = move.delivery != Delivery::Position;
    CRecord& record = delivered ? *layout.pGetCurrentRecord() : *layout.pGetSavedRecord();
    record.SetStatus(RowStatus::Live);

    m_cursor.m_positions.SetRepeatCount(nRepeatCountAfter(move, record));
    m_cursor.m_position.pin.Reset();
    m_cursor.m_position.gone = false;
    m_cursor.m_position.hasRecord = m_cursor.m_record->bCopyFrom(record, kWholeRecord, errors);
    if (!m_cursor.m_position.hasRecord ||
        (delivered && !Owner().bTakeDeliveredRecord(m_cursor, move.delivery)))
        return false;
    m_outcome = {true, m_cursor.m_search.bMatchesLayout(errors)};
    return true;
}

int CCursorReader::nRepeatCountAfter(const Move& move, const CRecord& record) const {
    const bool forward = bReadsForward(move.mode);
    if (bStartsRead(move.mode) || !m_cursor.m_record->bEquals(record, false))
        return forward ? 0 : -1;
    const int steps = static_cast<int>(move.count);
    return m_cursor.m_position.repeatCount + (forward ? steps : -steps);
}

bool CCursorReader::bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) {
    const bool done = bRead({ReadMode::First}, errors);
    notFound = bIsNotFound();
    if (!done || notFound)
        return done;
    CDataItem* first = m_cursor.Layout().pGetItem(0);
    return !first || first->bGetWholeValue(value, errors);
}

void CCursorReader::ActivateFilterHolder() {
    m_cursor.m_result.active = true;
    m_cursor.m_result.filter.Clear();
    m_cursor.m_result.filter.SetFilter(m_cursor.m_search.pGetFilter());
}

bool CCursorReader::bIsOrderReversed() const {
    return !m_cursor.m_caches.bUsesCacheIndex() && m_cursor.m_statement &&
           m_cursor.m_statement->bIsOrderReversed();
}

bool CCursorReader::bIsOnResult() const {
    return m_cursor.m_result.active && !m_cursor.m_result.stale && !m_cursor.m_position.pin &&
           !m_cursor.m_search.bFilterChanged() &&
           (m_cursor.m_backend->bHasResult() || m_cursor.m_caches.bRecordCacheComplete());
}

bool CCursorReader::bCanMove(ReadMode mode) const {
    if (m_cursor.m_result.staleBehind &&
        (bStartsRead(mode) || bReadsForward(mode) != m_cursor.m_result.movedForward))
        return false;
    return bReadsForward(mode) != bIsOrderReversed() || m_cursor.m_caches.bRecordCacheEnabled() ||
           m_cursor.m_backend->bCanMovePrevious();
}

bool CCursorReader::bResultStopsShort(KeyDirection direction) const {
    return direction == KeyDirection::Forward ? m_cursor.m_result.stopsShortForward
                                              : m_cursor.m_result.stopsShortBackward;
}

bool CCursorReader::bCanUseKeyRange() const {
    const CQueryDescription* query = Owner().pGetQueryDescription();
    if (Owner().bIsUnparsedQuery())
        return false;
    // One key can stand for a query's own order only when that order has one column.
    return !query || !m_cursor.m_readOptions.bHas(ReadOption::QueryOrder) || query->SortEntries().size() <= 1;
}

bool CCursorReader::bIsActive() const {
    return m_cursor.m_result.active;
}

bool CCursorReader::bIsFresh() const {
    return m_cursor.m_result.fresh;
}

}  // namespace ov
