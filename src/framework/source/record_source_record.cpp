// The current record: its image, its memos, and where its stored form is kept.
#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "framework/source/record_source.h"

namespace ov {

Ref<CRecordImage> CRecordSource::pGetCurrentImage() const {
    return Ref<CRecordImage>(m_isOpen && m_layout ? m_layout->pGetCurrentImage() : nullptr);
}

bool CRecordSource::bSetCurrentImage(const CRecordImage& image) {
    return m_isOpen && m_layout && m_layout->bLoadCurrentImage(image, m_errors.Get());
}

bool CRecordSource::bGetRecordState(int64_t recordNumber, RowStatus& state) {
    if (!bCheckNoRecordNumber(recordNumber) || !bCheckLayout())
        return false;
    state = m_layout->pGetCurrentRecord()->eGetStatus();
    return true;
}

CDataItem* CRecordSource::pFindMemo(int32_t memoIndex) const {
    if (!bCheckLayout())
        return nullptr;
    const DataItems& memos = m_layout->GetMemoItems();
    if (memoIndex >= 0 && static_cast<size_t>(memoIndex) < memos.size())
        return memos[static_cast<size_t>(memoIndex)].Get();
    bFail(ErrorId::UnknownItem, Site{31}, {}, pszGetFileName(), u"memo " + Int64ToText(memoIndex));
    return nullptr;
}

bool CRecordSource::bGetItemValue(int32_t memoIndex, CTypedValue& value) {
    if (!m_layout) {
        value.SetNull();
        return true;
    }
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bGetWholeValue(value, m_errors.Get());
}

bool CRecordSource::bSetItemValue(int32_t memoIndex, const CTypedValue& value) {
    CDataItem* memo = pFindMemo(memoIndex);
    // Whether the memo changes is told against the saved record, which may still be an earlier one.
    if (memo && (m_pinnedRow || m_unsavedReader) && !bLoadStoredRecord())
        return false;
    return memo && memo->bAssignValue(value, m_errors.Get());
}

bool CRecordSource::bSetItemTextByIndex(int32_t memoIndex, TextView path) {
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bAssignFromFile(path);
}

bool CRecordSource::bSaveMemoToFile(int32_t memoIndex, TextView path) {
    CDataItem* memo = pFindMemo(memoIndex);
    if (!memo)
        return false;
    // The cursor can only vouch for the saved record.
    if (!m_currentCursor || m_pinnedRow || m_unsavedReader)
        return memo->bSaveToFile(path, m_errors.Get());
    return m_currentCursor->bItemSaveValue(*memo, path, m_errors.Get());
}

bool CRecordSource::bRead(int64_t recordNumber, RecordAccess access) {
    if (!bCheckNoRecordNumber(recordNumber) || !bLoadStoredRecord())
        return false;

    const bool wasPinned = static_cast<bool>(m_pinnedRow);
    const ScopeExit keepPlace(
        [this, place = m_layout->nGetRepeatCount()] { m_layout->SetRepeatCount(place); });
    const Ref<ICursor> cursor = pCreateScratchCursor();
    cursor->SetAccess(access);
    if (!cursor->bRereadCurrentRecord(m_errors.Get()))
        return false;

    if (cursor->bIsNotFound()) {
        if (!m_layout->bRestoreCurrentRecord(m_errors.Get()))
            return false;
        m_layout->MarkCurrentDeleted();
    } else if (wasPinned) {
        PinAddedRecord();
    }
    return true;
}

bool CRecordSource::bRefreshCurrent() {
    m_pinnedRow.Reset();
    m_unsavedReader = nullptr;
    m_layout->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    return m_layout->bSaveCurrentRecord(m_errors.Get());
}

bool CRecordSource::bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) {
    m_largestRowSize = std::max(m_largestRowSize, m_table->nGetRecordSize());
    if (delivery == Delivery::Record || !m_layout->bHasSavedRecord())
        return bRefreshCurrent();
    m_pinnedRow.Reset();
    m_unsavedReader = &cursor;
    return true;
}

PinnedRow CRecordSource::PinRecord(const CRecord& record) {
    return {*m_rowCache, m_rowCache->nPutRecord(record, m_errors.Get())};
}

void CRecordSource::PinAddedRecord() {
    m_unsavedReader = nullptr;
    m_layout->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    m_pinnedRow = PinRecord(*m_layout->pGetCurrentRecord());
}

CursorRow CRecordSource::GetStoredRow() {
    if (m_unsavedReader)
        return m_unsavedReader->GetCursorRow();
    if (!m_layout || !m_layout->bHasSavedRecord())
        return {};
    const bool deleted = m_layout->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
    if (m_pinnedRow)
        return {m_pinnedRow, -1, deleted};  // the newest of its kind
    return {PinRecord(*m_layout->pGetSavedRecord()), m_layout->nGetRepeatCount(), deleted};
}

bool CRecordSource::bLoadStoredRecord() {
    if (!bCheckLayout())
        return false;
    if (m_layout->bHasSavedRecord() && !m_pinnedRow && !m_unsavedReader)
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return bFail(ErrorId::NoCurrentRecord, Site{32}, {}, pszGetFileName());
    m_unsavedReader = nullptr;
    return stored.record.bRead(*m_layout->pGetSavedRecord(), m_errors.Get());
}

}  // namespace ov
