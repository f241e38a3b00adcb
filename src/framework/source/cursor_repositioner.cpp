// Moving from a record that is known only by its values.
#include <algorithm>

#include "foundation/scope.h"
#include "framework/description/query_description.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_layout.h"
#include "framework/source/cursor_repositioner.h"
#include "framework/source/key_select.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"
#include "framework/source/twin_move.h"

namespace ov {

bool CCursorRepositioner::bRepositionFromCache(ICursor& cursor, const Move& move, CErrorContext* errors) {
    return bReposition(cursor, cursor.Position().GetCursorRow(), move, errors);
}

// A move that fails or finds nothing leaves the cursor on `from`. Only the search for that record itself,
// with a count of 0, takes finding nothing for a failure.
bool CCursorRepositioner::bReposition(ICursor& cursor, const CursorRow& from, const Move& move,
                                      CErrorContext* errors) {
    // Where only memory can go on, rows that were let go of (a rollback takes them all) are selected again.
    if (!m_cursors.pGetOwner() && m_cursors.bResumesOnlyInMemory(cursor.GetReadOptions()) &&
        m_cursors.bSharesRows(cursor.GetReadOptions()) && !bSelectRowsAgain(cursor))
        return false;
    const auto settle = [&](bool done, bool inMemory) {
        if (done && !cursor.Reading().bIsNotFound())
            return true;
        cursor.Position().SetCursorRow(from);
        return done &&
               (move.count != 0 || cursor.Search().bReportKeyNotFound(Site{inMemory ? 22U : 23U}, errors));
    };
    if (!m_cursors.bCanBorrowRows(cursor))
        return settle(bRepositionCursorByKey(cursor, from, move, errors), false);
    const bool done = bRepositionInTableCache(cursor, from, move, errors);
    // A record that the filter has kept out of memory is still in the database.
    if (done && cursor.Reading().bIsNotFound() && move.count == 0 && cursor.Search().bFilterActive()) {
        cursor.Position().SetCursorRow(from);
        m_cursors.DropOwner();
        return settle(bRepositionCursorByKey(cursor, from, move, errors), false);
    }
    return settle(done, true);
}

// The cursor runs the query as a first read does, and owns its rows. It reads none of them yet.
bool CCursorRepositioner::bSelectRowsAgain(ICursor& cursor) {
    KeyedRead read{cursor.pszGetRegisteredKeyName(),
                   {ReadMode::First, 0, Delivery::Values},
                   cursor.eGetAccess(),
                   cursor.GetReadOptions()};
    read.options.Clear(ReadOption::NoRefresh);
    m_cursors.CreateOwner();
    cursor.Search().ResetKeyRange();
    return m_select.bRunForKey(cursor, read);
}

bool CCursorRepositioner::bRepositionInTableCache(ICursor& cursor, const CursorRow& from, Move move,
                                                  CErrorContext* errors) {
    bool found = false;
    if (!m_cursors.bJoinTableOwner(cursor, errors) ||
        !cursor.Caches().bLocateInTableCache(from, found, errors))
        return false;
    // Memory knows a record by all its values, which a write or a rollback may have changed since. The
    // database knows it by its key.
    const bool mayStillExist = !from.gone || move.count == 0;
    if (!found && mayStillExist && !m_cursors.bResumesOnlyInMemory(cursor.GetReadOptions()) &&
        cursor.Reading().bCanUseKeyRange())
        return bRepositionCursorByKey(cursor, from, move, errors);
    if (!found && move.count == 0)
        return true;
    // For a record that is gone an index stands on the one after it, which is the first step forward.
    if (!found && cursor.Caches().bUsesCacheIndex() && move.mode == ReadMode::Next)
        --move.count;
    return cursor.Reading().bRead(move, errors);
}

bool CCursorRepositioner::bRepositionCursorByKey(ICursor& cursor, const CursorRow& from, const Move& move,
                                                 CErrorContext* errors) {
    CItemDescription* key = pGetOrderKey(cursor);
    const Ref<CRecord> record = MakeRef<CRecord>();
    // Going on by key would go on in another order than the one being read.
    const bool otherOrder = move.count != 0 && cursor.GetReadOptions().bHas(ReadOption::QueryOrder) &&
                            m_queries.pGetDescription() && m_queries.pGetDescription()->bSortsOutsideResult();
    if (!key || otherOrder || !from.record.bRead(*record, errors) ||
        (!cursor.Reading().bCanUseKeyRange() && cursor.GetReadOptions().bHas(ReadOption::SinglePass)))
        return m_context.bFail(ErrorId::CannotReposition, Site{28}, cursor.pszGetKeyName());
    m_cursors.DropOwner();

    // The record itself is found whether or not it passes the filter: the host may just have added it.
    MoveTarget target = TargetOf(move);
    if (bMayHaveTwins(*record)) {
        int64_t twins = 0;
        if (!bCountAround(twins, CountKind::Equal, *key, *record,
                          move.count == 0 ? nullptr : cursor.Search().pGetFilter(), errors))
            return false;
        target = TargetOf(move, from, twins);
    }

    const ScopeExit endRange([&cursor] { cursor.Search().ResetKeyRange(); });
    if (!bSetRangeOnRecord(cursor, *key, *record, errors))
        return false;
    const bool forward = target.amongTwins || bReadsForward(move.mode);
    if (!target.amongTwins)
        cursor.Search().GetKeyRange().Step(eDirectionOf(move.mode));

    const KeyedRead read{key->pszGetName(),
                         {forward ? ReadMode::First : ReadMode::Last, target.count, move.delivery},
                         cursor.eGetAccess(),
                         cursor.GetReadOptions()};
    if (!m_select.bExecuteSelect(cursor, read, !target.amongTwins, errors) ||
        !cursor.Reading().bRead(read.move, errors))
        return false;
    if (target.amongTwins && !cursor.Reading().bIsNotFound())
        cursor.Position().SetRepeatCount(static_cast<int>(target.count - 1));
    return true;
}

// A key range takes its values from the layout's current record, so the record stands in for that one while
// the range is built. Memos are not in the image, and stay as the host left them.
bool CCursorRepositioner::bSetRangeOnRecord(ICursor& cursor, CItemDescription& key, const CRecord& record,
                                            CErrorContext* errors) {
    const Ref<CRecord> kept =
        m_structure.pGetLayout()->pGetCurrentRecord()->pClone(RecordPart::Image, errors);
    if (!kept)
        return false;
    const ScopeExit putBack(
        [&] { m_structure.pGetLayout()->bLoadCurrentImage(*kept->pGetImage(), nullptr); });

    cursor.Search().MarkKeyRangeChanged();
    if (!m_structure.pGetLayout()->bLoadCurrentImage(*record.pGetImage(), errors) ||
        !cursor.Search().GetKeyRange().bSetOnCurrentRecord(*m_structure.pGetLayout(), key, false, errors))
        return false;
    // Without a condition, any record would pass for this one.
    return cursor.Search().bKeyRangeActive() ||
           m_context.bFail(ErrorId::CannotReposition, Site{28}, key.pszGetName());
}

// A cursor without a key has no order of its own to go on in, so it takes that of the identifying key.
CItemDescription* CCursorRepositioner::pGetOrderKey(const ICursor& cursor) const {
    CItemDescription* key = m_context.pFindKey(cursor.pszGetKeyName());
    return key ? key : m_context.pGetIdentifyingKey();
}

// A unique key rules twins out, except where it is NULL.
bool CCursorRepositioner::bMayHaveTwins(const CRecord& record) const {
    const CItemDescription* key = m_context.pGetIdentifyingKey();
    if (!key || !key->bIsUniqueKey())
        return true;
    const auto isNull = [&](const CItemDescription& item) {
        return !record.pGetImage()->bIsPresent(&item, 0);
    };
    if (!key->bIsCompositeKey())
        return isNull(*key);
    return std::ranges::any_of(key->Components(),
                               [&](const Ref<CItemDescription>& part) { return isNull(*part); });
}

// The row to write is always that of the saved record. The current cursor may stand elsewhere: the record may
// have come from another key or from an add, and a commit or an earlier write may have taken the result away.
bool CCursorRepositioner::bSyncCursorRecord(ICursor& cursor, CErrorContext* errors) {
    if (!m_cursors.bJoinTableOwner(cursor, errors))
        return false;
    if (cursor.Position().bStandsOn(*m_structure.pGetLayout()->pGetSavedRecord()) &&
        (m_cursors.pGetOwner() || !cursor.Caches().bRecordCacheEnabled()))
        return true;

    const CursorRow stored = m_stored.GetStoredRow();
    if (!stored)
        return m_context.bFail(ErrorId::NoCurrentRecord, Site{32}, {}, m_context.pszGetFileName());
    return bReposition(cursor, stored, {ReadMode::Next, 0, Delivery::Position}, errors);
}

bool CCursorRepositioner::bCountAround(int64_t& count, CountKind kind, CItemDescription& key,
                                       const CRecord& record, CRecordFilter* filter, CErrorContext* errors) {
    const Ref<ICursor> counter = m_cursors.pCreateScratchCursor();
    counter->Search().SetFilter(filter);
    if (!bSetRangeOnRecord(*counter, key, record, errors))
        return false;
    if (kind != CountKind::Equal)
        counter->Search().GetKeyRange().Step(kind == CountKind::After ? KeyDirection::Forward
                                                                      : KeyDirection::Backward);
    return counter->bCountRecords(count, errors);
}

}  // namespace ov
