// The record that a cursor stands on: keeping it apart from the result, saving it, and following writes.
#include "sql/cursor/cursor_positions.h"

#include "framework/index/cache_index.h"
#include "sql/cursor/cursor_backend.h"
#include "sql/cursor/cursor_caches.h"
#include "sql/cursor/cursor_place.h"
#include "sql/cursor/cursor_reader.h"
#include "sql/cursor/cursor_search.h"
#include "sql/cursor/saved_position.h"

namespace ov {

bool CCursorPositions::bHasRecord() const {
    return m_place.bHasRecord();
}

bool CCursorPositions::bIsPinned() const {
    return m_place.bIsPinned();
}

bool CCursorPositions::bStandsOn(const CRecord& record) const {
    return m_reader.bIsOnResult() && m_place.bHasRecord() && !m_place.bIsGone() &&
           m_place.Record().bEquals(record, false);
}

CursorRow CCursorPositions::GetCursorRow() {
    return m_place.GetCursorRow();
}

void CCursorPositions::SetCursorRow(CursorRow row) {
    m_place.SetCursorRow(std::move(row));
    m_search.ForgetFailure();
}

void CCursorPositions::PinCurrentRow() {
    m_place.Pin();
}

void CCursorPositions::SetRepeatCount(int count) {
    m_place.SetRepeatCount(count);
}

void CCursorPositions::ResetCurrentRecord() {
    m_place.ResetRecord();
    m_caches.ForgetFillLayout();
}

Ref<ISavedPosition> CCursorPositions::pSavePosition() {
    const Ref<CSavedPosition> position = MakeRef<CSavedPosition>(m_context.Cursor(), *this, m_place);
    CSavedPosition& saved = *position;
    saved.Keep(m_place.bHasRecord() ? GetCursorRow() : Owner().GetStoredRow(), m_search.GetSoughtValue(),
               m_place.bIsActive() && m_search.bFilterChanged() ? Owner().pGetCurrentFilter()
                                                                : m_search.pGetFilter());

    if (m_reader.bIsOnResult() && m_place.bHasRecord() && !m_place.bIsGone()) {
        saved.KeepRowNumber(m_place.nGetResultSerial(), m_place.nGetRow());
        saved.SetReachableByRow(m_caches.bRecordCacheEnabled() ? !m_caches.bUsesCacheIndex()
                                                               : m_backend.bGetBookmark(saved));
    }
    m_search.ForgetFailure();
    return position;
}

bool CCursorPositions::bRestorePosition(const CSavedPosition& saved, RestoreOptions options,
                                        CErrorContext* errors) {
    if (options.bHas(RestoreOption::Filter)) {
        m_search.SetFilter(saved.GetFilter().pGetFilter());
        if (CRecordFilter* filter = m_search.pGetFilter())
            filter->SetActive(saved.GetFilter().bWasActive());
        Owner().SetCurrentFilter(m_search.pGetFilter());
    }
    m_search.SetSoughtValue(saved.GetSearch());
    m_search.MarkKeyRangeChanged();
    if (!saved.GetCursorRow())
        return true;

    SetCursorRow(saved.GetCursorRow());
    if (saved.GetSecondRow()) {
        // The record source brings that one back; ours is only where reading goes on.
        m_place.MarkFound(true);
        return true;
    }
    if (saved.bIsReachableByRow() && saved.nGetRowNumber() >= 0 && m_place.bKeepsRowNumbers() &&
        !saved.GetRow().bIsDeleted())
        return bGoToSavedPosition(saved, errors);
    return Owner().bRepositionOnRecord(m_context.Cursor(), errors);
}

bool CCursorPositions::bGoToSavedPosition(const CSavedPosition& position, CErrorContext* errors) {
    const int64_t row = position.nGetRowNumber();
    m_place.ForgetOutcome();
    if (m_caches.bRecordCacheEnabled() && !m_caches.bHasRow(row))
        return m_context.bFail(errors, ErrorId::UnknownPosition, Site{11}, m_context.pszGetKeyName());
    if (m_caches.bRecordCacheEnabled()
            ? !m_caches.bReadRow(row, errors)
            : !(m_backend.bGoToBookmark(position, errors) && m_reader.bReadCurrentRow(errors)))
        return false;

    m_place.SetRow(row);
    if (!m_reader.bTakeCurrentRecord({ReadMode::First}, errors))
        return false;
    SetRepeatCount(position.GetCursorRow().repeatCount);
    return true;
}

// An open result does not show what was written after it was selected, so a write sends most cursors back to
// the database at their next move. Two kinds stay: those on the table owner's rows, unless they have
// relied on the order of arrival for that of their key, and the writer of a modification that leaves the
// record where it was in the key.
void CCursorPositions::OnRecordChanged(const RecordChange& change, CErrorContext* errors) {
    const CRecord& written = *m_context.Layout().pGetCurrentRecord();
    const bool keptInStep =
        m_caches.bReadsTableCache() &&
        (m_caches.bUsesCacheIndex() || m_context.GetReadOptions().bHas(ReadOption::QueryOrder));
    const bool inPlace =
        change.kind == ChangeKind::Update && change.writer == &m_context.Cursor() && !bKeyWasModified(errors);
    if (CCacheIndex* index = m_caches.pGetIndex())
        index->OnRowChanged(change.kind, change.tableRow);

    if (bIsOnChangedRecord(change)) {
        const bool differs = !m_place.Record().bEquals(written, false);
        if (change.kind == ChangeKind::Delete) {
            m_place.MarkGone();
            // An index forgets the key of a removed row, and could not tell on which side of it a new one
            // falls.
            if (m_caches.bUsesCacheIndex())
                PinCurrentRow();
        } else if (differs && !inPlace && change.tableRow == kNoRow) {
            // Reading goes on from where the record was, whereas its pinned row has followed it. Among rows
            // in memory only the new values can be found, so there the cursor follows too.
            m_place.MarkGone();
            m_place.Unpin();
        } else {
            m_place.FollowWrite(written, differs, errors);
        }
    }
    if (!keptInStep && !inPlace) {
        PinCurrentRow();
        m_place.MarkStale();
    }
    if (inPlace && !m_caches.bReadsTableCache() && m_search.bFilterActive() && m_reader.bCanUseKeyRange())
        m_place.MarkStaleBehind();
    if (change.options.bHas(WriteOption::MoveToRecord) && change.kind != ChangeKind::Delete && !inPlace)
        SetCursorRow({Owner().PinRecord(written), change.kind == ChangeKind::Insert ? -1 : 0});
}

bool CCursorPositions::bIsOnChangedRecord(const RecordChange& change) const {
    if (!m_place.bHasRecord() || change.kind == ChangeKind::Insert)
        return false;
    if (!m_place.bIsPinned() && m_caches.bReadsTableCache())
        return m_place.nGetRow() == change.tableRow;
    return m_place.Record().bEquals(*m_context.Layout().pGetSavedRecord(), false);
}

// A cursor without a key has no order to lose its place in. Among equal values of its key, the identifying
// key gives the order.
bool CCursorPositions::bKeyWasModified(CErrorContext* errors) const {
    const TextView keyName = m_context.pszGetKeyName();
    if (keyName.empty())
        return false;
    CRecordLayout& layout = m_context.Layout();
    CDataItem* key = layout.pFindItemByName(keyName);
    if (!key || key->bIsMemo() || key->bIsModified(errors))
        return true;
    const CItemDescription* identifying = Owner().pGetIdentifyingKey();
    CDataItem* tieBreaker = identifying ? layout.pFindItem(*identifying) : nullptr;
    return !key->bIsUniqueKey() && tieBreaker && tieBreaker->bIsModified(errors);
}

}  // namespace ov
