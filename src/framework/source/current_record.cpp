// The host's record functions on the current record: its image, its state, and its memos.
#include "framework/source/current_record.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_rows.h"

#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/number_text.h"
#include "framework/record/record_layout.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_structure.h"
#include "framework/source/source_table.h"
#include "framework/source/stored_record.h"

namespace ov {

Ref<CRecordImage> CCurrentRecord::pGetCurrentImage() const {
    return Ref<CRecordImage>(m_table.bIsOpen() && m_structure.pGetLayout()
                                 ? m_structure.pGetLayout()->pGetCurrentImage()
                                 : nullptr);
}

// A closed table or a missing layout answers false and records no error here; the error context is
// used only by the load itself.
bool CCurrentRecord::bSetCurrentImage(const CRecordImage& image) {
    return m_table.bIsOpen() && m_structure.pGetLayout() &&
           m_structure.pGetLayout()->bLoadCurrentImage(image, m_context.pGetErrorContext());
}

// The state is written only on success; after a failed check it keeps what the caller had in it.
bool CCurrentRecord::bGetRecordState(int64_t recordNumber, RowStatus& state) {
    if (!m_context.bCheckNoRecordNumber(recordNumber) || !m_structure.bCheckLayout())
        return false;
    state = m_structure.pGetLayout()->pGetCurrentRecord()->eGetStatus();
    return true;
}

// The index counts from 0 through the layout's memo items alone, not through all its items. With
// two memos, 0 and 1 are found, while 2 is recorded as an unknown item named "memo 2" and gives
// null.
CDataItem* CCurrentRecord::pFindMemo(int32_t memoIndex) const {
    if (!m_structure.bCheckLayout())
        return nullptr;
    const DataItems& memos = m_structure.pGetLayout()->GetMemoItems();
    if (memoIndex >= 0 && static_cast<size_t>(memoIndex) < memos.size())
        return memos[static_cast<size_t>(memoIndex)].Get();
    m_context.bFail(ErrorId::UnknownItem, Site{31}, {}, m_context.pszGetFileName(),
                    u"memo " + Int64ToText(memoIndex));
    return nullptr;
}

bool CCurrentRecord::bGetItemValue(int32_t memoIndex, CTypedValue& value) {
    // Without a layout the value is NULL and the call succeeds. The test must come before
    // pFindMemo, whose own layout check would make the call fail, as it does for the other memo
    // functions.
    if (!m_structure.pGetLayout()) {
        value.SetNull();
        return true;
    }
    CDataItem* memo = pFindMemo(memoIndex);
    return memo && memo->bGetWholeValue(value, m_context.pGetErrorContext());
}

bool CCurrentRecord::bSetItemValue(int32_t memoIndex, const CTypedValue& value) {
    CDataItem* memo = pFindMemo(memoIndex);
    // Whether the memo changes is told against the saved record, which may still be an earlier one.
    if (memo && m_stored.bIsElsewhere() && !m_stored.bLoadStoredRecord())
        return false;
    return memo && memo->bAssignValue(value, m_context.pGetErrorContext());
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
        return memo->bSaveToFile(path, m_context.pGetErrorContext());
    // The current cursor stands for the saved record here, so the saving goes through its rows; in
    // the other case the memo item writes the file itself.
    return m_cursors.pGetCurrent()->Rows().bItemSaveValue(*memo, path, m_context.pGetErrorContext());
}

bool CCurrentRecord::bRead(int64_t recordNumber, RecordAccess access) {
    if (!m_context.bCheckNoRecordNumber(recordNumber) || !m_stored.bLoadStoredRecord())
        return false;

    // Noted before the reread, so that a record which was pinned and is found again can be pinned
    // anew at the end.
    const bool wasPinned = m_stored.bIsPinned();
    // The repeat count is captured now, before the scratch cursor reads, and put back on every way
    // out below, failures included.
    const ScopeExit keepPlace([this, place = m_structure.pGetLayout()->nGetRepeatCount()] {
        m_structure.pGetLayout()->SetRepeatCount(place);
    });
    const Ref<ICursor> cursor = m_cursors.pCreateScratchCursor();
    cursor->SetAccess(access);
    if (!cursor->bRereadCurrentRecord(m_context.pGetErrorContext()))
        return false;

    // A record that is gone does not fail the call: the answer is still true, and the deleted mark
    // tells the caller. The restore comes before the mark, and if it fails the record stays
    // unmarked and the answer is false.
    if (cursor->Reading().bIsNotFound()) {
        if (!m_structure.pGetLayout()->bRestoreCurrentRecord(m_context.pGetErrorContext()))
            return false;
        m_structure.pGetLayout()->MarkCurrentDeleted();
    } else if (wasPinned) {
        m_stored.PinAddedRecord();
    }
    return true;
}

}  // namespace ov
