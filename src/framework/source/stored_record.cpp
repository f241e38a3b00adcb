// Where the stored form of the current record is kept, and how a write finds its row beforehand and keeps
// caches and cursors in step afterwards.
#include "framework/source/stored_record.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"

#include <algorithm>

#include "framework/source/record_source.h"
#include "framework/source/source_cursors.h"

namespace ov {
namespace {

// Only the few rows that cursors and saved positions stand on are kept there.
constexpr size_t kRowCacheGrowth = 50;

}  // namespace

CStoredRecord::CStoredRecord(CRecordSource& source)
    : CSourcePart(source), m_rowCache(MakeRef<CSharedRecordCache>()) {
    m_rowCache->SetGrowth(kRowCacheGrowth);
}

void CStoredRecord::Forget() {
    m_pinnedRow.Reset();
    m_unsavedReader = nullptr;
}

bool CStoredRecord::bRefreshCurrent() {
    Forget();
    m_source.pGetRecordLayout()->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    return m_source.pGetRecordLayout()->bSaveCurrentRecord(m_source.pGetErrorContext());
}

bool CStoredRecord::bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) {
    m_largestRowSize = std::max(m_largestRowSize, m_source.pGetTableDescription()->nGetRecordSize());
    if (delivery == Delivery::Record || !m_source.pGetRecordLayout()->bHasSavedRecord())
        return bRefreshCurrent();
    m_pinnedRow.Reset();
    m_unsavedReader = &cursor;
    return true;
}

PinnedRow CStoredRecord::PinRecord(const CRecord& record) {
    return {*m_rowCache, m_rowCache->nPutRecord(record, m_source.pGetErrorContext())};
}

void CStoredRecord::PinAddedRecord() {
    m_unsavedReader = nullptr;
    m_source.pGetRecordLayout()->pGetCurrentRecord()->SetStatus(RowStatus::Live);
    m_pinnedRow = PinRecord(*m_source.pGetRecordLayout()->pGetCurrentRecord());
}

CursorRow CStoredRecord::GetStoredRow() {
    if (m_unsavedReader)
        return m_unsavedReader->Position().GetCursorRow();
    if (!m_source.pGetRecordLayout() || !m_source.pGetRecordLayout()->bHasSavedRecord())
        return {};
    const bool deleted = m_source.pGetRecordLayout()->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
    if (m_pinnedRow)
        return {m_pinnedRow, -1, deleted};  // the newest of its kind
    return {PinRecord(*m_source.pGetRecordLayout()->pGetSavedRecord()),
            m_source.pGetRecordLayout()->nGetRepeatCount(), deleted};
}

bool CStoredRecord::bLoadStoredRecord() {
    if (!m_source.bCheckLayout())
        return false;
    if (m_source.pGetRecordLayout()->bHasSavedRecord() && !m_pinnedRow && !m_unsavedReader)
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return m_source.bFail(ErrorId::NoCurrentRecord, Site{32}, {}, m_source.pszGetFileName());
    m_unsavedReader = nullptr;
    return stored.record.bRead(*m_source.pGetRecordLayout()->pGetSavedRecord(), m_source.pGetErrorContext());
}

// The row to write is always that of the saved record. The current cursor may stand elsewhere: the record may
// have come from another key or from an add, and a commit or an earlier write may have taken the result away.
bool CStoredRecord::bSyncCursorRecord(ICursor& cursor, CErrorContext* errors) {
    if (!m_source.Cursors().bJoinTableOwner(cursor, errors))
        return false;
    if (cursor.Position().bStandsOn(*m_source.pGetRecordLayout()->pGetSavedRecord()) &&
        (m_source.Cursors().pGetOwner() || !cursor.Caches().bRecordCacheEnabled()))
        return true;

    const CursorRow stored = GetStoredRow();
    if (!stored)
        return m_source.bFail(ErrorId::NoCurrentRecord, Site{32}, {}, m_source.pszGetFileName());
    return m_source.Repositioner().bReposition(cursor, stored, {ReadMode::Next, 0, Delivery::Position},
                                               errors);
}

void CStoredRecord::SyncCachesAfterWrite(ChangeKind kind, const ICursor& writer, WriteOptions options,
                                         CErrorContext* errors) {
    CRecord& current = *m_source.pGetRecordLayout()->pGetCurrentRecord();
    const CRecord& saved = *m_source.pGetRecordLayout()->pGetSavedRecord();
    current.SetStatus(RowStatus::Live);
    m_rowCache->nApplyChange(kind, current, saved, false, errors);

    RecordChange change{kind, kNoRow, &writer, options};
    if (writer.Caches().bReadsTableCache() && writer.Caches().bRecordCacheComplete())
        change.tableRow = writer.Caches().nApplyToTableCache(kind, errors);
    else
        m_source.Cursors().DropOwner();  // the write went past its rows
    for (const Ref<ICursor>& cursor : m_source.Cursors().Snapshot())
        cursor->Position().OnRecordChanged(change, errors);
}

}  // namespace ov
