/*
 * Writes the current record through the current cursor, and counts records. Each write first
 * brings the cursor into place, then writes the row, and only after success has the caches synced,
 * so a refused write never reaches that step. Counting tries the base class, then the open
 * recordset, then a select of its own.
 */
#include "oledb/source/oledb_record_source.h"

#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_rows.h"
#include "framework/ports/cursor_search.h"
#include "oledb/source/oledb_cursor_backend.h"
#include "oledb/source/oledb_table_owner.h"
#include "sql/cursor/saved_position.h"

namespace ov {
namespace {

// Tells whether the recordset's count can stand for the whole table: a filter, a key range or a
// stop short at either end would leave rows out.
bool bHoldsEveryRow(const ICursor& cursor) {
    return cursor.Reading().bIsOnResult() && !cursor.Search().bFilterActive() &&
           !cursor.Search().bKeyRangeActive() && !cursor.Reading().bResultStopsShort(KeyDirection::Forward) &&
           !cursor.Reading().bResultStopsShort(KeyDirection::Backward);
}

}  // namespace

Ref<ITableOwner> COleDbRecordSource::pCreateTableOwner() {
    return MakeRef<COleDbTableOwner>();
}

bool COleDbRecordSource::bInsertRecord(WriteOptions options, RecordAccess /*access*/, CErrorContext* errors) {
    const Ref<ICursor> cursor = Cursors().pGetCurrentCursor();
    // A new record has no row to stand on yet, so the cursor joins the table owner instead of
    // being synced to a record.
    if (!Cursors().bJoinTableOwner(*cursor, errors) ||
        !cursor->Rows().bWriteRow(ChangeKind::Insert, options, errors))
        return false;
    StoredRecord().SyncCachesAfterWrite(ChangeKind::Insert, *cursor, options, errors);
    return true;
}

bool COleDbRecordSource::bUpdateRecord(WriteOptions options, RecordAccess /*access*/, CErrorContext* errors) {
    const Ref<ICursor> cursor = Cursors().pGetCurrentCursor();
    // Looking for a record that is gone could find an identical one, and change that.
    if (bIsCurrentRecordDeleted())
        return bFail(ErrorId::NoCurrentRecord, Site{24}, {}, pszGetFileName());
    // The write goes to the row that the cursor stands on, so the cursor is synced first.
    if (!Repositioner().bSyncCursorRecord(*cursor, errors) ||
        !cursor->Rows().bWriteRow(ChangeKind::Update, options, errors))
        return false;
    StoredRecord().SyncCachesAfterWrite(ChangeKind::Update, *cursor, options, errors);
    return true;
}

bool COleDbRecordSource::bDeleteRecord(RecordAccess /*access*/, CErrorContext* errors) {
    const Ref<ICursor> cursor = Cursors().pGetCurrentCursor();
    if (!Repositioner().bSyncCursorRecord(*cursor, errors) ||
        !cursor->Rows().bWriteRow(ChangeKind::Delete, {}, errors))
        return false;
    StoredRecord().SyncCachesAfterWrite(ChangeKind::Delete, *cursor, {}, errors);
    return true;
}

bool COleDbRecordSource::bCountOnCurrentCursor(int64_t& count, CountOptions what, ReadOptions options) {
    if (CRecordSource::bCountOnCurrentCursor(count, what, options))
        return true;
    if (const Ref<ICursor> cursor = pGetRecordLayout() ? Cursors().pGetCurrentCursor() : nullptr) {
        if (bHoldsEveryRow(*cursor) && cursor->Rows().bGetRecordCount(count, pGetErrorContext()))
            return true;
        // With a filter that passes 3 of 10 rows, BrowsedSet takes the filter along and counts 3;
        // without it the count is 10.
        if (bCountBySelecting(count,
                              options.bHas(ReadOption::BrowsedSet) ? cursor->Search().pGetFilter() : nullptr))
            return true;
    }
    // A failed attempt may have left a number in count.
    count = -1;
    return false;
}

// On a cursor of its own, so that no key loses its position.
bool COleDbRecordSource::bCountBySelecting(int64_t& count, CRecordFilter* filter) {
    CErrorContext* errors = pGetErrorContext();
    const Ref<ICursor> cursor = Cursors().pCreateScratchCursor();
    // The filter must be set before the select is prepared from this cursor.
    cursor->Search().SetFilter(filter);
    return Reader().bPrepareSelect(*pCreateStatement(), *cursor, {}, true, 0, errors) &&
           cursor->bOpen({}, errors) && cursor->Rows().bGetRecordCount(count, errors);
}

}  // namespace ov
