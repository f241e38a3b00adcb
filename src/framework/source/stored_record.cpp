// Where the stored form of the current record is kept, and how a write finds its row beforehand and keeps
// caches and cursors in step afterwards.
#include "framework/source/stored_record.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"

#include <algorithm>

#include "framework/record/record_layout.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_structure.h"

namespace ov {
namespace {

// Only the few rows that cursors and saved positions stand on are kept there.
constexpr size_t kRowCacheGrowth = 50;

}  // namespace

CStoredRecord::CStoredRecord(CSourceContext& context, const CSourceStructure& structure,
                             CSourceCursors& cursors)
    : CSourcePart(context),
      m_structure(structure),
      m_cursors(cursors),
      m_rowCache(MakeRef<CSharedRecordCache>()) {
    m_rowCache->SetGrowth(kRowCacheGrowth);
}

void CStoredRecord::Forget() {
    m_pinnedRow.Reset();
    m_unsavedReader = nullptr;
}

bool CStoredRecord::bRefreshCurrent() {
    Forget();
    // Clears the mark that a delete left on the current record; otherwise the record read next
    // would still count as deleted.
    m_structure.pGetLayout()->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    return m_structure.pGetLayout()->bSaveCurrentRecord(m_context.pGetErrorContext());
}

bool CStoredRecord::bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) {
    m_largestRowSize = std::max(m_largestRowSize, m_context.pGetTableDescription()->nGetRecordSize());
    // A delivery of values alone is not saved, which spares a copy for each row read. The first
    // one is saved all the same, because later steps need a saved record to exist.
    if (delivery == Delivery::Record || !m_structure.pGetLayout()->bHasSavedRecord())
        return bRefreshCurrent();
    m_pinnedRow.Reset();
    // From here on the cursor answers for the stored form, until bLoadStoredRecord fetches it or
    // Forget ends it. The pointer is a plain one and does not keep the cursor alive.
    m_unsavedReader = &cursor;
    return true;
}

PinnedRow CStoredRecord::PinRecord(const CRecord& record) {
    return {*m_rowCache, m_rowCache->nPutRecord(record, m_context.pGetErrorContext())};
}

void CStoredRecord::PinAddedRecord() {
    // GetStoredRow asks this cursor before it looks at the pinned row, so a leftover pointer would
    // hide the record just added.
    m_unsavedReader = nullptr;
    m_structure.pGetLayout()->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    m_pinnedRow = PinRecord(*m_structure.pGetLayout()->pGetCurrentRecord());
}

CursorRow CStoredRecord::GetStoredRow() {
    if (m_unsavedReader)
        return m_unsavedReader->Position().GetCursorRow();
    if (!m_structure.pGetLayout() || !m_structure.pGetLayout()->bHasSavedRecord())
        return {};
    const bool deleted = m_structure.pGetLayout()->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
    // A repeat count of -1 means the last of the twins. With three of them, TargetOf reckons 2
    // others and 2 + (-1) + 1 = 2 before it, so none follow.
    if (m_pinnedRow)
        return {m_pinnedRow, -1, deleted};  // the newest of its kind
    return {PinRecord(*m_structure.pGetLayout()->pGetSavedRecord()),
            m_structure.pGetLayout()->nGetRepeatCount(), deleted};
}

bool CStoredRecord::bLoadStoredRecord() {
    if (!m_structure.bCheckLayout())
        return false;
    // The saved record is already the stored form, so nothing needs to be read.
    if (m_structure.pGetLayout()->bHasSavedRecord() && !m_pinnedRow && !m_unsavedReader)
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return m_context.bFail(ErrorId::NoCurrentRecord, Site{32}, {}, m_context.pszGetFileName());
    // The row has been taken from the cursor by now. A pinned row stays until the next Forget, so
    // a second call before the write reads it again.
    m_unsavedReader = nullptr;
    return stored.record.bRead(*m_structure.pGetLayout()->pGetSavedRecord(), m_context.pGetErrorContext());
}

void CStoredRecord::SyncCachesAfterWrite(ChangeKind kind, const ICursor& writer, WriteOptions options,
                                         CErrorContext* errors) {
    CRecord& current = *m_structure.pGetLayout()->pGetCurrentRecord();
    // This must still hold the record from before the write, which is why bRefreshCurrent may run
    // only afterwards.
    const CRecord& saved = *m_structure.pGetLayout()->pGetSavedRecord();
    current.SetStatus(RowStatus::Live);
    m_rowCache->nApplyChange(kind, current, saved, false, errors);

    RecordChange change{kind, kNoRow, &writer, options};
    // Only a writer that reads from a complete table cache can apply the change there and pass on
    // its row number. Otherwise the change goes out with kNoRow.
    if (writer.Caches().bReadsTableCache() && writer.Caches().bRecordCacheComplete())
        change.tableRow = writer.Caches().nApplyToTableCache(kind, errors);
    else
        m_cursors.DropOwner();  // the write went past its rows
    // Every cursor is told, the writer included; the change names the writer so that a cursor can
    // recognize its own write.
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->Position().OnRecordChanged(change, errors);
}

}  // namespace ov
