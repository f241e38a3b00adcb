// The record that a cursor stands on: keeping it apart from the result, saving it, and following writes.
#include "sql/cursor/cursor_positions.h"

#include "framework/index/cache_index.h"
#include "sql/cursor/saved_position.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

bool CCursorPositions::bHasRecord() const {
    return m_cursor.m_position.hasRecord;
}

bool CCursorPositions::bIsPinned() const {
    return static_cast<bool>(m_cursor.m_position.pin);
}

bool CCursorPositions::bStandsOn(const CRecord& record) const {
    return m_cursor.m_reader.bIsOnResult() && m_cursor.m_position.hasRecord && !m_cursor.m_position.gone &&
           m_cursor.m_record->bEquals(record, false);
}

CursorRow CCursorPositions::GetCursorRow() {
    if (!m_cursor.m_position.hasRecord)
        return {};
    return {m_cursor.m_position.pin ? m_cursor.m_position.pin : Owner().PinRecord(*m_cursor.m_record),
            m_cursor.m_position.repeatCount, m_cursor.m_position.gone};
}

void CCursorPositions::SetCursorRow(CursorRow row) {
    m_cursor.m_position.hasRecord = row.record.bRead(*m_cursor.m_record, nullptr);
    m_cursor.m_position.pin = std::move(row.record);
    m_cursor.m_position.repeatCount = row.repeatCount;
    m_cursor.m_position.gone = row.gone;
    m_cursor.m_search.ForgetFailure();
}

void CCursorPositions::PinCurrentRow() {
    if (m_cursor.m_position.hasRecord && !m_cursor.m_position.pin) {
        m_cursor.m_position.pin = Owner().PinRecord(*m_cursor.m_record);
        m_cursor.m_position.hasRecord = static_cast<bool>(m_cursor.m_position.pin);
    }
}

void CCursorPositions::SetRepeatCount(int count) {
    m_cursor.m_position.repeatCount = count;
    m_cursor.Layout().SetRepeatCount(count);
}

void CCursorPositions::ResetCurrentRecord() {
    m_cursor.m_result.stale |= !m_cursor.m_result.fresh;
    m_cursor.m_position = {};
    m_cursor.m_record = MakeRef<CRecord>();
    m_cursor.m_caches.ForgetFillLayout();
}

Ref<ISavedPosition> CCursorPositions::pSavePosition() {
    CCursorCaches& caches = m_cursor.m_caches;
    const Ref<CSavedPosition> position = MakeRef<CSavedPosition>(*this, m_cursor);
    CSavedPosition& saved = *position;
    saved.Keep(m_cursor.m_position.hasRecord ? GetCursorRow() : Owner().GetStoredRow(),
               m_cursor.m_search.GetSoughtValue(),
               m_cursor.m_result.active && m_cursor.m_search.bFilterChanged()
                   ? Owner().pGetCurrentFilter()
                   : m_cursor.m_search.pGetFilter());

    if (m_cursor.m_reader.bIsOnResult() && m_cursor.m_position.hasRecord && !m_cursor.m_position.gone) {
        saved.KeepRowNumber(m_cursor.m_resultSerial, m_cursor.m_position.row);
        saved.SetReachableByRow(caches.bRecordCacheEnabled() ? !caches.bUsesCacheIndex()
                                                             : m_cursor.m_backend->bGetBookmark(saved));
    }
    m_cursor.m_search.ForgetFailure();
    return position;
}

bool CCursorPositions::bRestorePosition(const CSavedPosition& saved, RestoreOptions options,
                                        CErrorContext* errors) {
    if (options.bHas(RestoreOption::Filter)) {
        m_cursor.m_search.SetFilter(saved.GetFilter().pGetFilter());
        if (CRecordFilter* filter = m_cursor.m_search.pGetFilter())
            filter->SetActive(saved.GetFilter().bWasActive());
        Owner().SetCurrentFilter(m_cursor.m_search.pGetFilter());
    }
    m_cursor.m_search.SetSoughtValue(saved.GetSearch());
    m_cursor.m_search.MarkKeyRangeChanged();
    if (!saved.GetCursorRow())
        return true;

    SetCursorRow(saved.GetCursorRow());
    if (saved.GetSecondRow()) {
        // The record source brings that one back; ours is only where reading goes on.
        m_cursor.m_reader.MarkFound();
        return true;
    }
    if (saved.bIsReachableByRow() && saved.nGetRowNumber() >= 0 && !m_cursor.m_result.stale &&
        !m_cursor.m_result.staleBehind && !saved.GetRow().bIsDeleted())
        return bGoToSavedPosition(saved, errors);
    return Owner().bRepositionOnRecord(m_cursor, errors);
}

bool CCursorPositions::bGoToSavedPosition(const CSavedPosition& position, CErrorContext* errors) {
    CCursorCaches& caches = m_cursor.m_caches;
    const int64_t row = position.nGetRowNumber();
    m_cursor.m_reader.ForgetOutcome();
    if (caches.bRecordCacheEnabled() && !caches.bHasRow(row))
        return m_cursor.bFail(errors, ErrorId::UnknownPosition, Site{11}, m_cursor.m_keyName);
    if (caches.bRecordCacheEnabled() ? !caches.bReadRow(row, errors)
                                     : !(m_cursor.m_backend->bGoToBookmark(position, errors) &&
                                         m_cursor.m_reader.bReadCurrentRow(errors)))
        return false;

    m_cursor.m_position.row = row;
    if (!m_cursor.m_reader.bTakeCurrentRecord({ReadMode::First}, errors))
        return false;
    SetRepeatCount(position.GetCursorRow().repeatCount);
    return true;
}

// An open result does not show what was written after it was selected, so a write sends most cursors back to
// the database at their next move. Two kinds stay: those on the table owner's rows, unless they have
// relied on the order of arrival for that of their key, and the writer of a modification that leaves the
// record where it was in the key.
void CCursorPositions::OnRecordChanged(const RecordChange& change, CErrorContext* errors) {
    CCursorCaches& caches = m_cursor.m_caches;
    const CRecord& written = *m_cursor.Layout().pGetCurrentRecord();
    const bool keptInStep = caches.bReadsTableCache() &&
                            (caches.bUsesCacheIndex() || m_cursor.m_readOptions.bHas(ReadOption::QueryOrder));
    const bool inPlace =
        change.kind == ChangeKind::Update && change.writer == &m_cursor && !bKeyWasModified(errors);
    if (CCacheIndex* index = caches.pGetIndex())
        index->OnRowChanged(change.kind, change.tableRow);

    if (bIsOnChangedRecord(change)) {
        const bool differs = !m_cursor.m_record->bEquals(written, false);
        if (change.kind == ChangeKind::Delete) {
            m_cursor.m_position.gone = true;
            // An index forgets the key of a removed row, and could not tell on which side of it a new one
            // falls.
            if (caches.bUsesCacheIndex())
                PinCurrentRow();
        } else if (differs && !inPlace && change.tableRow == kNoRow) {
            // Reading goes on from where the record was, whereas its pinned row has followed it. Among rows
            // in memory only the new values can be found, so there the cursor follows too.
            m_cursor.m_position.gone = true;
            m_cursor.m_position.pin.Reset();
        } else {
            m_cursor.m_position.repeatCount = differs ? 0 : m_cursor.m_position.repeatCount;
            m_cursor.m_record->bCopyFrom(written, kWholeRecord, errors);
        }
    }
    if (!keptInStep && !inPlace) {
        PinCurrentRow();
        m_cursor.m_result.stale = true;
    }
    if (inPlace && !caches.bReadsTableCache() && m_cursor.m_search.bFilterActive() &&
        m_cursor.m_reader.bCanUseKeyRange())
        m_cursor.m_result.staleBehind = true;
    if (change.options.bHas(WriteOption::MoveToRecord) && change.kind != ChangeKind::Delete && !inPlace)
        SetCursorRow({Owner().PinRecord(written), change.kind == ChangeKind::Insert ? -1 : 0});
}

bool CCursorPositions::bIsOnChangedRecord(const RecordChange& change) const {
    CCursorCaches& caches = m_cursor.m_caches;
    if (!m_cursor.m_position.hasRecord || change.kind == ChangeKind::Insert)
        return false;
    if (!m_cursor.m_position.pin && caches.bReadsTableCache())
        return m_cursor.m_position.row == change.tableRow;
    return m_cursor.m_record->bEquals(*m_cursor.Layout().pGetSavedRecord(), false);
}

// A cursor without a key has no order to lose its place in. Among equal values of its key, the identifying
// key gives the order.
bool CCursorPositions::bKeyWasModified(CErrorContext* errors) const {
    if (m_cursor.m_keyName.bIsEmpty())
        return false;
    CDataItem* key = m_cursor.Layout().pFindItemByName(m_cursor.m_keyName);
    if (!key || key->bIsMemo() || key->bIsModified(errors))
        return true;
    const CItemDescription* identifying = Owner().pGetIdentifyingKey();
    CDataItem* tieBreaker = identifying ? m_cursor.Layout().pFindItem(*identifying) : nullptr;
    return !key->bIsUniqueKey() && tieBreaker && tieBreaker->bIsModified(errors);
}

}  // namespace ov
