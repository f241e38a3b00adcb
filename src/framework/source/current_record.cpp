// The host's record functions on the current record: its image, its state, and its memos.
#include "framework/source/current_record.h"
#include "framework/ports/cursor_reading.h"

#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "framework/source/record_source.h"
#include "framework/source/source_cursors.h"

namespace ov {

Ref<CRecordImage> CCurrentRecord::pGetCurrentImage() const {
    return Ref<CRecordImage>(m_source.bIsOpen() && m_source.pGetRecordLayout()
                                 ? m_source.pGetRecordLayout()->pGetCurrentImage()
                                 : nullptr);
}

bool CCurrentRecord::bSetCurrentImage(const CRecordImage& image) {
    return m_source.bIsOpen() && m_source.pGetRecordLayout() &&
           m_source.pGetRecordLayout()->bLoadCurrentImage(image, m_source.pGetErrorContext());
}

bool CCurrentRecord::bGetRecordState(int64_t recordNumber, RowStatus& state) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_source.bCheckLayout())
        return false;
    state = m_source.pGetRecordLayout()->pGetCurrentRecord()->eGetStatus();
    return true;
}

CDataItem* CCurrentRecord::pFindMemo(int32_t memoIndex) const {
    if (!m_source.bCheckLayout())
        return nullptr;
    const DataItems& memos = m_source.pGetRecordLayout()->GetMemoItems();
    if (memoIndex >= 0 && static_cast<size_t>(memoIndex) < memos.size())
        return memos[static_cast<size_t>(memoIndex)].Get();
    m_source.bFail(ErrorId::UnknownItem, Site{31}, {}, m_source.pszGetFileName(),
                   u"memo " + Int64ToText(memoIndex));
    return nullptr;
}

bool CCurrentRecord::bGetItemValue(int32_t memoIndex, CTypedValue& value) {
    if (!m_source.pGetRecordLayout()) {
        value.SetNull();
        return true;
    }
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bGetWholeValue(value, m_source.pGetErrorContext());
}

bool CCurrentRecord::bSetItemValue(int32_t memoIndex, const CTypedValue& value) {
    CDataItem* memo = pFindMemo(memoIndex);
    // Whether the memo changes is told against the saved record, which may still be an earlier one.
    if (memo && m_stored.bIsElsewhere() && !m_stored.bLoadStoredRecord())
        return false;
    return memo && memo->bAssignValue(value, m_source.pGetErrorContext());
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
    if (!m_cursors.pGetCurrent() || m_stored.bIsElsewhere())
        return memo->bSaveToFile(path, m_source.pGetErrorContext());
    return m_cursors.pGetCurrent()->Reading().bItemSaveValue(*memo, path, m_source.pGetErrorContext());
}

bool CCurrentRecord::bRead(int64_t recordNumber, RecordAccess access) {
    if (!m_source.bCheckNoRecordNumber(recordNumber) || !m_stored.bLoadStoredRecord())
        return false;

    const bool wasPinned = m_stored.bIsPinned();
    const ScopeExit keepPlace([this, place = m_source.pGetRecordLayout()->nGetRepeatCount()] {
        m_source.pGetRecordLayout()->SetRepeatCount(place);
    });
    const Ref<ICursor> cursor = m_cursors.pCreateScratchCursor();
    cursor->SetAccess(access);
    if (!cursor->bRereadCurrentRecord(m_source.pGetErrorContext()))
        return false;

    if (cursor->Reading().bIsNotFound()) {
        if (!m_source.pGetRecordLayout()->bRestoreCurrentRecord(m_source.pGetErrorContext()))
            return false;
        m_source.pGetRecordLayout()->MarkCurrentDeleted();
    } else if (wasPinned) {
        m_stored.PinAddedRecord();
    }
    return true;
}

}  // namespace ov
