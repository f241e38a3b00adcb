// The record that a cursor stands on: keeping it apart from the result, saving it, and following writes.
#include "framework/index/cache_index.h"
#include "sql/cursor/saved_position.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

bool CSqlDataSource::bStandsOn(const CRecord& record) const {
    return bIsOnResult() && m_position.hasRecord && !m_position.gone && m_record->bEquals(record, false);
}

CursorRow CSqlDataSource::GetCursorRow() {
    if (!m_position.hasRecord)
        return {};
    return {m_position.pin ? m_position.pin : m_source.StoredRecord().PinRecord(*m_record),
            m_position.repeatCount, m_position.gone};
}

void CSqlDataSource::SetCursorRow(CursorRow row) {
    m_position.hasRecord = row.record.bRead(*m_record, nullptr);
    m_position.pin = std::move(row.record);
    m_position.repeatCount = row.repeatCount;
    m_position.gone = row.gone;
    m_search.failed = false;
}

void CSqlDataSource::PinCurrentRow() {
    if (m_position.hasRecord && !m_position.pin) {
        m_position.pin = m_source.StoredRecord().PinRecord(*m_record);
        m_position.hasRecord = static_cast<bool>(m_position.pin);
    }
}

void CSqlDataSource::SetRepeatCount(int count) {
    m_position.repeatCount = count;
    Layout().SetRepeatCount(count);
}

void CSqlDataSource::ResetCurrentRecord() {
    m_result.stale |= !m_result.fresh;
    m_position = {};
    m_record = MakeRef<CRecord>();
    m_fillLayout.Reset();
}

bool CSqlDataSource::bSavePosition(ISavedPosition& position, CErrorContext* /*errors*/) {
    auto& saved = static_cast<CSavedPosition&>(position);
    saved.m_cursor = Ref<CSqlDataSource>(this);
    saved.m_row = m_position.hasRecord ? GetCursorRow() : m_source.StoredRecord().GetStoredRow();
    saved.m_search = m_search.value;
    saved.m_filter.SetFilter(m_result.active && bFilterChanged() ? m_source.Search().pGetCurrentFilter()
                                                                 : m_filter.Get());

    if (bIsOnResult() && m_position.hasRecord && !m_position.gone) {
        saved.m_resultSerial = m_resultSerial;
        saved.m_rowNumber = m_position.row;
        saved.m_reachableByRow = m_cache ? !m_index : bGetBookmark(saved);
    }
    m_search.failed = false;
    return true;
}

bool CSqlDataSource::bRestorePosition(ISavedPosition& position, RestoreOptions options,
                                      CErrorContext* errors) {
    const auto& saved = static_cast<const CSavedPosition&>(position);
    if (options.bHas(RestoreOption::Filter)) {
        SetFilter(saved.m_filter.pGetFilter());
        if (m_filter)
            m_filter->SetActive(saved.m_filter.bWasActive());
        m_source.Search().SetCurrentFilter(m_filter.Get());
    }
    m_search.value = saved.m_search;
    MarkKeyRangeChanged();
    if (!saved.m_row)
        return true;

    SetCursorRow(saved.m_row);
    if (saved.m_secondRow) {
        // The record source brings that one back; ours is only where reading goes on.
        m_outcome = {true, true};
        return true;
    }
    if (saved.m_reachableByRow && saved.nGetRowNumber() >= 0 && !m_result.stale && !m_result.staleBehind &&
        !saved.GetRow().bIsDeleted())
        return bGoToSavedPosition(saved, errors);
    return m_source.Repositioner().bRepositionFromCache(*this, {ReadMode::Next, 0}, errors);
}

bool CSqlDataSource::bGoToSavedPosition(const CSavedPosition& position, CErrorContext* errors) {
    const int64_t row = position.nGetRowNumber();
    m_outcome = {};
    if (m_cache && !m_cache->bHasRow(row))
        return bFail(errors, ErrorId::UnknownPosition, Site{11}, m_keyName);
    if (m_cache ? !bReadCachedRow(row, errors)
                : !(bGoToBookmark(position, errors) && bReadCurrentRow(errors)))
        return false;

    m_position.row = row;
    if (!bTakeCurrentRecord({ReadMode::First}, errors))
        return false;
    SetRepeatCount(position.m_row.repeatCount);
    return true;
}

// An open result does not show what was written after it was selected, so a write sends most cursors back to
// the database at their next move. Two kinds stay: those on the table owner's rows, unless they have
// relied on the order of arrival for that of their key, and the writer of a modification that leaves the
// record where it was in the key.
void CSqlDataSource::OnRecordChanged(const RecordChange& change, CErrorContext* errors) {
    const CRecord& written = *Layout().pGetCurrentRecord();
    const bool keptInStep = bReadsTableCache() && (m_index || m_readOptions.bHas(ReadOption::QueryOrder));
    const bool inPlace =
        change.kind == ChangeKind::Update && change.writer == this && !bKeyWasModified(errors);
    if (m_index)
        m_index->OnRowChanged(change.kind, change.tableRow);

    if (bIsOnChangedRecord(change)) {
        const bool differs = !m_record->bEquals(written, false);
        if (change.kind == ChangeKind::Delete) {
            m_position.gone = true;
            // An index forgets the key of a removed row, and could not tell on which side of it a new one
            // falls.
            if (m_index)
                PinCurrentRow();
        } else if (differs && !inPlace && change.tableRow == kNoRow) {
            // Reading goes on from where the record was, whereas its pinned row has followed it. Among rows
            // in memory only the new values can be found, so there the cursor follows too.
            m_position.gone = true;
            m_position.pin.Reset();
        } else {
            m_position.repeatCount = differs ? 0 : m_position.repeatCount;
            m_record->bCopyFrom(written, kWholeRecord, errors);
        }
    }
    if (!keptInStep && !inPlace) {
        PinCurrentRow();
        m_result.stale = true;
    }
    if (inPlace && !bReadsTableCache() && bFilterActive() && bCanUseKeyRange())
        m_result.staleBehind = true;
    if (change.options.bHas(WriteOption::MoveToRecord) && change.kind != ChangeKind::Delete && !inPlace)
        SetCursorRow(
            {m_source.StoredRecord().PinRecord(written), change.kind == ChangeKind::Insert ? -1 : 0});
}

bool CSqlDataSource::bIsOnChangedRecord(const RecordChange& change) const {
    if (!m_position.hasRecord || change.kind == ChangeKind::Insert)
        return false;
    if (!m_position.pin && bReadsTableCache())
        return m_position.row == change.tableRow;
    return m_record->bEquals(*Layout().pGetSavedRecord(), false);
}

// A cursor without a key has no order to lose its place in. Among equal values of its key, the identifying
// key gives the order.
bool CSqlDataSource::bKeyWasModified(CErrorContext* errors) const {
    if (m_keyName.bIsEmpty())
        return false;
    CDataItem* key = Layout().pFindItemByName(m_keyName);
    if (!key || key->bIsMemo() || key->bIsModified(errors))
        return true;
    const CItemDescription* identifying = m_source.pGetIdentifyingKey();
    CDataItem* tieBreaker = identifying ? Layout().pFindItem(*identifying) : nullptr;
    return !key->bIsUniqueKey() && tieBreaker && tieBreaker->bIsModified(errors);
}

}  // namespace ov
