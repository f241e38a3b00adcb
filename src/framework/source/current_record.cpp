// The host's record functions on the current record: its image, its state, and its memos.
#include "framework/source/current_record.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_rows.h"

#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "framework/source/record_source.h"
#include "framework/source/source_cursors.h"

namespace ov {

Ref<CRecordImage> CCurrentRecord::pGetCurrentImage() const {
    return Ref<CRecordImage>(m_source.m_isOpen && m_source.m_layout ? m_source.m_layout->pGetCurrentImage()
                                                                    : nullptr);
}

bool CCurrentRecord::bSetCurrentImage(const CRecordImage& image) {
    return m_source.m_isOpen && m_source.m_layout &&
           m_source.m_layout->bLoadCurrentImage(image, m_source.m_errors.Get());
}

bool CCurrentRecord::bGetRecordState(int64_t recordNumber, RowStatus& state) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_source.bCheckLayout())
        return false;
    state = m_source.m_layout->pGetCurrentRecord()->eGetStatus();
    return true;
}

CDataItem* CCurrentRecord::pFindMemo(int32_t memoIndex) const {
    if (!m_source.bCheckLayout())
        return nullptr;
    const DataItems& memos = m_source.m_layout->GetMemoItems();
    if (memoIndex >= 0 && static_cast<size_t>(memoIndex) < memos.size())
        return memos[static_cast<size_t>(memoIndex)].Get();
    m_source.bFail(ErrorId::UnknownItem, Site{31}, {}, m_source.pszGetFileName(),
                   u"memo " + Int64ToText(memoIndex));
    return nullptr;
}

bool CCurrentRecord::bGetItemValue(int32_t memoIndex, CTypedValue& value) {
    if (!m_source.m_layout) {
        value.SetNull();
        return true;
    }
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bGetWholeValue(value, m_source.m_errors.Get());
}

bool CCurrentRecord::bSetItemValue(int32_t memoIndex, const CTypedValue& value) {
    CDataItem* memo = pFindMemo(memoIndex);
    // Whether the memo changes is told against the saved record, which may still be an earlier one.
    if (memo && m_source.StoredRecord().bIsElsewhere() && !m_source.StoredRecord().bLoadStoredRecord())
        return false;
    return memo && memo->bAssignValue(value, m_source.m_errors.Get());
}

bool CCurrentRecord::bSetItemTextByIndex(int32_t memoIndex, TextView path) {
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bAssignFromFile(path);
}

bool CCurrentRecord::bSaveMemoToFile(int32_t memoIndex, TextView path) {
    CDataItem* memo = pFindMemo(memoIndex);
    if (!memo)
        return false;
    // The cursor can only vouch for the saved record.
    if (!m_source.Cursors().pGetCurrent() || m_source.StoredRecord().bIsElsewhere())
        return memo->bSaveToFile(path, m_source.m_errors.Get());
    return m_source.Cursors().pGetCurrent()->Rows().bItemSaveValue(*memo, path, m_source.m_errors.Get());
}

bool CCurrentRecord::bRead(int64_t recordNumber, RecordAccess access) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_source.StoredRecord().bLoadStoredRecord())
        return false;

    const bool wasPinned = m_source.StoredRecord().bIsPinned();
    const ScopeExit keepPlace(
        [this, place = m_source.m_layout->nGetRepeatCount()] { m_source.m_layout->SetRepeatCount(place); });
    const Ref<ICursor> cursor = m_source.Cursors().pCreateScratchCursor();
    cursor->SetAccess(access);
    if (!cursor->bRereadCurrentRecord(m_source.m_errors.Get()))
        return false;

    if (cursor->Reading().bIsNotFound()) {
        if (!m_source.m_layout->bRestoreCurrentRecord(m_source.m_errors.Get()))
            return false;
        m_source.m_layout->MarkCurrentDeleted();
    } else if (wasPinned) {
        m_source.StoredRecord().PinAddedRecord();
    }
    return true;
}

}  // namespace ov
