// Counting records, and places in a key as thousandths of the count. The database counts on a cursor of its
// own, so that no reading position is disturbed.
#include <algorithm>

#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/source/cursor_repositioner.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/record_counter.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"

namespace ov {
namespace {

// Counts records and converts between a cursor's position and thousandths of the count. A count is
// answered from cached rows where these stand for the same set, and otherwise by the database on a
// scratch cursor. Finding a position divides the rows before the cursor by the total, and moving
// to one turns the fraction into a row number for the keyed reader. Both directions count with
// BrowsedSet, so that the filter applies to the total.
constexpr int64_t kPerMille = 1000;

}  // namespace

bool CRecordCounter::bCountRecords(int64_t& count, ICursor* cursor, ReadOptions options) {
    if (!m_structure.bCheckLayout())
        return false;
    if (bCountFromCache(count, cursor, options))
        return true;
    // A scratch cursor starts without the caller's filter, so the whole table is counted unless
    // BrowsedSet asks for the filtered set. A null cursor also gives the whole count.
    const Ref<ICursor> counter = m_cursors.pCreateScratchCursor();
    if (cursor && options.bHas(ReadOption::BrowsedSet))
        counter->Search().SetFilter(cursor->Search().pGetFilter());
    return counter->bCountRecords(count, m_context.pGetErrorContext());
}

// False means that the cache gave no answer, and the caller then asks the database.
bool CRecordCounter::bCountFromCache(int64_t& count, ICursor* cursor, ReadOptions options) {
    if (!cursor)
        return false;
    if (!m_cursors.bOwnerServes(*cursor))
        return cursor->Caches().bCountFromCache(count, options);

    // Loading the rest is worth it only where the database would have to send every row anyway.
    const bool worthLoading = m_cursors.pGetOwner()->bOwnerCacheComplete() || m_queries.bIsUnparsed() ||
                              !m_context.Connection().bIsSubSelectKind();
    // With a filter active the cached rows stand for the filtered set, so they cannot answer a
    // request for the whole count.
    const bool sameRows = !cursor->Search().bFilterActive() || options.bHas(ReadOption::BrowsedSet);
    if (!worthLoading || !sameRows || !m_cursors.pGetOwner()->pGetLoadedCache(m_context.pGetErrorContext()))
        return false;
    count = m_cursors.pGetOwner()->nCachedRowCount(m_context.pGetErrorContext());
    return true;
}

bool CRecordCounter::bCountRowsBefore(int64_t& count, ICursor& cursor) {
    count = 0;
    const CursorRow row = cursor.Position().GetCursorRow();
    if (!row)
        return true;

    // A pinned row must first be located in the table cache, since the cached count depends on the
    // cursor's place there. If it is not found, the cursor is put back on the row saved above.
    if (m_cursors.bOwnerServes(cursor)) {
        bool found = true;
        if (!m_cursors.bJoinTableOwner(cursor, m_context.pGetErrorContext()) ||
            (cursor.Position().bIsPinned() &&
             !cursor.Caches().bLocateInTableCache(row, found, m_context.pGetErrorContext())))
            return false;
        count = cursor.Caches().nCountCachedRowsBefore();
        if (!found)
            cursor.Position().SetCursorRow(row);
        return true;
    }

    // The row is read into a record of its own, which leaves the source's current record as it is.
    const Ref<CRecord> record = MakeRef<CRecord>();
    CItemDescription* key = m_repositioner.pGetOrderKey(cursor);
    if (!key || !row.record.bRead(*record, m_context.pGetErrorContext()) ||
        !m_repositioner.bCountAround(count, CountKind::Before, *key, *record, cursor.Search().pGetFilter(),
                                     m_context.pGetErrorContext()))
        return false;
    // Adds the row's repeat count to the rows before its key: 40 and 2 give 42, while a negative
    // repeat count adds nothing.
    count += std::max(row.repeatCount, 0);
    return true;
}

bool CRecordCounter::bGetPositionPerMille(int32_t& perMille, TextView keyName) {
    // Stays -1 on every failure.
    perMille = -1;
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (!cursor || !(cursor->Reading().bIsActive() || cursor->Position().bHasRecord()))
        return m_context.bFail(ErrorId::NoCurrentRecord, Site{1}, keyName, m_context.pszGetFileName());

    int64_t before = 0;
    int64_t total = 0;
    if (!bCountRowsBefore(before, *cursor) || !bCountRecords(total, cursor.Get(), ReadOption::BrowsedSet))
        return false;
    // Rounded up, so that only the last record is at the very end and none at the very start.
    const int64_t reached = std::min(before + 1, total);
    // With 3 records the places are 334, 667 and 1000; with 5000 the first gives 1, not 0. An
    // empty set gives 0.
    perMille = total > 0 ? static_cast<int32_t>((reached * kPerMille + total - 1) / total) : 0;
    return true;
}

bool CRecordCounter::bMoveToPerMille(TextView keyName, int32_t perMille, ReadOptions options) {
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (!cursor)
        return true;
    int64_t total = 0;
    // At zero or below no count is needed: total stays 0 and the row becomes 1.
    if (perMille > 0 && !bCountRecords(total, cursor.Get(), ReadOption::BrowsedSet))
        return false;
    // Of 250 records, 500 leads to row 125 and 1500 is capped to row 250. Of 50 records, 10 would
    // give row 0 and is raised to 1.
    const int64_t row = std::max<int64_t>(total * std::min<int64_t>(perMille, kPerMille) / kPerMille, 1);
    return m_reader.bReadByKey(
        {keyName, {ReadMode::First, row}, cursor->eGetAccess(), options | ReadOption::NoRefresh});
}

}  // namespace ov
