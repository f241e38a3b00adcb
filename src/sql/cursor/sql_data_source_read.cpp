// Moving a cursor. This is the path of every row, and it allocates nothing.
#include "framework/description/query_description.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

bool CSqlDataSource::bRead(const Move& requested, CErrorContext* errors) {
    // With no record to go on from, the next one is the first and the previous one the last.
    Move move = requested;
    if (!m_position.hasRecord)
        move.mode = bReadsForward(move.mode) ? ReadMode::First : ReadMode::Last;
    const ReadMode onResult = bIsOrderReversed() ? eMirror(move.mode) : move.mode;

    m_outcome = {};
    m_result.active = true;
    m_result.movedForward = bReadsForward(move.mode);
    bool found = false;
    const bool moved = m_caches.bRecordCacheEnabled() ? m_caches.bMove(onResult, move, found, errors)
                                                      : bMoveOnResult(onResult, move, found, errors);
    if (moved && (!found || bTakeCurrentRecord(move, errors)))
        return true;
    // The result may stand anywhere now; the cursor is still on its old record.
    m_result.stale = true;
    return false;
}

bool CSqlDataSource::bMoveOnResult(ReadMode mode, const Move& move, bool& found, CErrorContext* errors) {
    if (!m_method.bFetchNext(mode, move.count, m_position.row, found, errors))
        return false;
    if (!found) {
        // After one step off an end the result comes back to its row, if it can move that way at all.
        m_result.stale |= move.count != 1 || (m_position.hasRecord && !m_method.bCanMovePrevious());
        return true;
    }
    m_result.fresh = false;
    return move.delivery == Delivery::Position || bReadCurrentRow(errors);
}

// A row read in part would show the values of two rows as one record. The cursor is still on its own, which
// the layout takes back whole.
bool CSqlDataSource::bReadCurrentRow(CErrorContext* errors) {
    if (m_method.bReadItemValues(Layout(), errors))
        return true;
    if (m_position.hasRecord)
        Layout().pGetCurrentRecord()->bCopyFrom(*m_record, kWholeRecord, nullptr);
    return false;
}

bool CSqlDataSource::bReadEachItem(const CRecordLayout& layout, CErrorContext* errors) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite())
            break;  // they come last, and have no column
        if (!item->bFetchFromQuery(*this, errors))
            return false;
    }
    return true;
}

// The move has ended on a row, whose values the layout holds.
bool CSqlDataSource::bTakeCurrentRecord(const Move& move, CErrorContext* errors) {
    CRecordLayout& layout = Layout();
    const bool delivered = move.delivery != Delivery::Position;
    CRecord& record = delivered ? *layout.pGetCurrentRecord() : *layout.pGetSavedRecord();
    record.SetStatus(RowStatus::Live);

    m_positions.SetRepeatCount(nRepeatCountAfter(move, record));
    m_position.pin.Reset();
    m_position.gone = false;
    m_position.hasRecord = m_record->bCopyFrom(record, kWholeRecord, errors);
    if (!m_position.hasRecord ||
        (delivered && !m_source.StoredRecord().bTakeDeliveredRecord(*this, move.delivery)))
        return false;
    m_outcome = {true, m_search.bMatchesLayout(errors)};
    return true;
}

int CSqlDataSource::nRepeatCountAfter(const Move& move, const CRecord& record) const {
    const bool forward = bReadsForward(move.mode);
    if (bStartsRead(move.mode) || !m_record->bEquals(record, false))
        return forward ? 0 : -1;
    const int steps = static_cast<int>(move.count);
    return m_position.repeatCount + (forward ? steps : -steps);
}

bool CSqlDataSource::bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) {
    const bool done = bRead({ReadMode::First}, errors);
    notFound = bIsNotFound();
    if (!done || notFound)
        return done;
    CDataItem* first = Layout().pGetItem(0);
    return !first || first->bGetWholeValue(value, errors);
}

bool CSqlDataSource::bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) {
    return memo.bSaveToFile(path, errors);
}

void CSqlDataSource::ActivateFilterHolder() {
    m_result.active = true;
    m_result.filter.Clear();
    m_result.filter.SetFilter(m_search.pGetFilter());
}

bool CSqlDataSource::bIsOrderReversed() const {
    return !m_caches.bUsesCacheIndex() && m_statement && m_statement->bIsOrderReversed();
}

bool CSqlDataSource::bIsOnResult() const {
    return m_result.active && !m_result.stale && !m_position.pin && !m_search.bFilterChanged() &&
           (m_method.bHasResult() || m_caches.bRecordCacheComplete());
}

bool CSqlDataSource::bCanMove(ReadMode mode) const {
    if (m_result.staleBehind && (bStartsRead(mode) || bReadsForward(mode) != m_result.movedForward))
        return false;
    return bReadsForward(mode) != bIsOrderReversed() || m_caches.bRecordCacheEnabled() ||
           m_method.bCanMovePrevious();
}

bool CSqlDataSource::bResultStopsShort(KeyDirection direction) const {
    return direction == KeyDirection::Forward ? m_result.stopsShortForward : m_result.stopsShortBackward;
}

bool CSqlDataSource::bCanUseKeyRange() const {
    const CQueryDescription* query = m_source.pGetQueryDescription();
    if (m_source.bIsUnparsedQuery())
        return false;
    // One key can stand for a query's own order only when that order has one column.
    return !query || !m_readOptions.bHas(ReadOption::QueryOrder) || query->SortEntries().size() <= 1;
}

}  // namespace ov
