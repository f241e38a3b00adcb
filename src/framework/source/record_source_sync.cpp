// Around a write: finding the row beforehand, and keeping caches and cursors in step afterwards.
#include "framework/source/record_source.h"

namespace ov {

// The row to write is always that of the saved record. The current cursor may stand elsewhere: the record may
// have come from another key or from an add, and a commit or an earlier write may have taken the result away.
bool CRecordSource::bSyncCursorRecord(ICursor& cursor, CErrorContext* errors) {
    if (!bJoinTableOwner(cursor, errors))
        return false;
    if (cursor.bStandsOn(*m_layout->pGetSavedRecord()) && (m_owner || !cursor.bRecordCacheEnabled()))
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return bFail(ErrorId::NoCurrentRecord, Site{32}, {}, pszGetFileName());
    return m_parts.repositioner.bReposition(cursor, stored, {ReadMode::Next, 0, Delivery::Position}, errors);
}

void CRecordSource::SyncCachesAfterWrite(ChangeKind kind, const ICursor& writer, WriteOptions options,
                                         CErrorContext* errors) {
    CRecord& current = *m_layout->pGetCurrentRecord();
    const CRecord& saved = *m_layout->pGetSavedRecord();
    current.SetStatus(RowStatus::Live);
    m_rowCache->nApplyChange(kind, current, saved, false, errors);

    RecordChange change{kind, kNoRow, &writer, options};
    if (writer.bReadsTableCache() && writer.bRecordCacheComplete())
        change.tableRow = writer.nApplyToTableCache(kind, errors);
    else
        m_parts.cursors.DropOwner();  // the write went past its rows
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->OnRecordChanged(change, errors);
}

}  // namespace ov
