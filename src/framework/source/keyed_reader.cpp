// Reading in the order of a key.
//
// A first or last read runs the key's SELECT, unless the host allows the rows at hand to be used. A next or
// previous read moves on that result for as long as the result is good. When it is not, or when the move runs
// off a result that a search or an earlier repositioning cut short, the read goes on with a new SELECT.
#include <algorithm>
#include <limits>

#include "framework/description/query_description.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/cursor_reading.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_layout.h"
#include "framework/source/cursor_repositioner.h"
#include "framework/source/key_select.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"

namespace ov {
namespace {

bool bIsKnownMode(ReadMode mode) {
    return mode >= ReadMode::First && mode <= ReadMode::Previous;
}

// The read from the near end of the rows that lie ahead.
KeyedRead FromTheStart(KeyedRead read) {
    read.move.mode = bReadsForward(read.move.mode) ? ReadMode::First : ReadMode::Last;
    return read;
}

// A caller that wants neither a move nor a record only has the cursor made ready.
bool bReadsNothing(const Move& move) {
    return move.count == 0 && move.delivery == Delivery::Values;
}

}  // namespace

bool CKeyedReader::bReadByKey(KeyedRead read) {
    if (!m_structure.bCheckLayout())
        return false;
    Move& move = read.move;
    if (!bIsKnownMode(move.mode))
        return m_context.bUnsupported(Site{33});
    if (!bStartsRead(move.mode) && move.count < 0)
        move = {eMirror(move.mode), -std::max(move.count, -std::numeric_limits<int64_t>::max()),
                move.delivery};

    if (m_queries.bTakeReadyCursor())
        AdoptQueryResult(read);
    const Ref<ICursor> cursor = m_cursors.pSelectCursor(read.keyName, read.options);
    if (!bCheckFilterAllowed(*cursor))
        return false;
    cursor->SetAccess(read.access);

    const bool starts = bStartsRead(move.mode);
    if (!(starts ? bStartRead(*cursor, read) : bContinueRead(*cursor, read))) {
        if (m_cursors.pGetOwner() &&
            (m_cursors.pGetOwner()->bIsIdle() || m_cursors.pGetOwner()->bIsOwner(*cursor)))
            m_cursors.DropOwner();
        return false;
    }

    // An unparsed query has just run in an order of its own: now read its rows in that of the key.
    if (starts && m_cursors.pGetOwner() && m_queries.bIsUnparsed() &&
        !read.options.bHas(ReadOption::QueryOrder) && !cursor->Caches().bUsesCacheIndex()) {
        read.options |= ReadOption::NoRefresh;
        return bStartRead(*cursor, read);
    }
    return true;
}

// The first read after a query was opened need not run it a second time.
void CKeyedReader::AdoptQueryResult(KeyedRead& read) {
    ICursor* cursor = m_cursors.pGetCurrent();
    if (!cursor || m_cursors.pGetCurrentFilter() || cursor->Search().bKeyRangeActive())
        return;
    const bool sameKey = bEqualNoCase(read.keyName, cursor->pszGetKeyName()) &&
                         !cursor->GetReadOptions().bHas(ReadOption::QueryOrder);
    if (!m_queries.bIsUnparsed() && !read.options.bHas(ReadOption::QueryOrder) && !sameKey)
        return;

    read.options |= ReadOption::NoRefresh;
    if (read.options.bHas(ReadOption::SinglePass)) {
        m_cursors.DropOwner();
        cursor->Caches().SetRecordCacheEnabled(false);
    }
}

bool CKeyedReader::bCheckFilterAllowed(const ICursor& cursor) const {
    return !m_queries.bIsUnparsed() || !cursor.Search().bFilterActive() ||
           m_context.bFail(ErrorId::FilterOnUnparsedQuery, Site{15}, cursor.pszGetRegisteredKeyName());
}

bool CKeyedReader::bStartRead(ICursor& cursor, KeyedRead& read) {
    const bool sameOrder =
        cursor.GetReadOptions().bHas(ReadOption::QueryOrder) == read.options.bHas(ReadOption::QueryOrder);
    // An unparsed query's result has one order only, whatever was asked of it.
    if (!sameOrder && !m_cursors.pGetOwner() && !m_queries.bIsUnparsed())
        read.options.Clear(ReadOption::NoRefresh);

    bool runQuery = bMustRunQuery(cursor, read);
    cursor.Search().RestartSearch();
    m_select.TakeReadOptions(cursor, read);
    if (runQuery)
        m_cursors.DropOwner();
    if ((m_cursors.pGetOwner() || m_cursors.bSharesRows(read.options)) &&
        !bStartOnSharedRows(cursor, read, sameOrder, runQuery))
        return false;
    return (!runQuery || m_select.bRunForKey(cursor, read)) &&
           bReadOnCursor(cursor, read, m_context.pGetErrorContext());
}

bool CKeyedReader::bMustRunQuery(const ICursor& cursor, const KeyedRead& read) const {
    if (!read.options.bHas(ReadOption::NoRefresh))
        return true;
    if (m_cursors.pGetOwner())
        return !m_cursors.bOwnerServes(cursor);
    if (!cursor.Reading().bIsOnResult() || cursor.Reading().bResultStopsShort(KeyDirection::Forward) ||
        cursor.Reading().bResultStopsShort(KeyDirection::Backward))
        return true;

    const bool wantsFirstRow = (read.move.mode == ReadMode::First) != cursor.Reading().bIsOrderReversed();
    if (wantsFirstRow)
        return !cursor.Reading().bIsFresh();
    // For a table, the reversed SELECT is a shorter way to the last row than fetching all the others.
    if (!m_queries.bIsQuery() && read.options.bHas(ReadOption::BrowsedSet))
        return !cursor.Reading().bIsFresh() || !cursor.Caches().bRecordCacheComplete();
    return !cursor.Reading().bCanMove(read.move.mode);
}

// Has the cursor either own the query's rows or borrow them. `sameOrder` says whether this read and the
// cursor's last agree about using the query's own order.
bool CKeyedReader::bStartOnSharedRows(ICursor& cursor, const KeyedRead& read, bool sameOrder,
                                      bool& runQuery) {
    if (!m_cursors.pGetOwner()) {
        m_cursors.CreateOwner();
        runQuery = runQuery || !cursor.Caches().bRecordCacheEnabled() || !cursor.Reading().bIsFresh();
        if (!runQuery)
            m_cursors.pGetOwner()->Attach(cursor);
        return true;
    }

    const bool readsAsFetched = cursor.Caches().bReadsTableCache() && !cursor.Caches().bUsesCacheIndex();
    if (read.options.bHas(ReadOption::QueryOrder)) {
        if (m_queries.bIsUnparsed())
            return readsAsFetched || cursor.Caches().bUseTableCache(m_context.pGetErrorContext());
        if (!readsAsFetched || !sameOrder) {
            m_cursors.CreateOwner();
            runQuery = true;
        }
        return true;
    }

    // Rows that are still arriving in this key's order need no index, and so no waiting for the rest.
    const bool arrivingInOrder =
        !m_cursors.pGetOwner()->bOwnerCacheComplete() && m_queries.bFirstReadsBy(read.keyName);
    if (readsAsFetched && sameOrder && (arrivingInOrder || m_context.Connection().bRestrictsRecordCache()))
        return true;
    return cursor.Caches().bUseCacheIndex(m_context.pGetErrorContext());
}

bool CKeyedReader::bContinueRead(ICursor& cursor, const KeyedRead& read) {
    if (cursor.Search().bSearchFailed())
        return true;
    if (cursor.Reading().bIsOnResult()) {
        if (cursor.Reading().bCanMove(read.move.mode)) [[likely]]
            return bReadOnCursor(cursor, read, m_context.pGetErrorContext());
        if (!cursor.Reading().bCanUseKeyRange())
            return m_context.bFail(ErrorId::CannotReverseRead, Site{27}, read.keyName);
    }
    return bReadsNothing(read.move) || bResumeRead(cursor, read);
}

// Goes on without a result: from the cursor's record, or for a key that was never read from the current one.
bool CKeyedReader::bResumeRead(ICursor& cursor, const KeyedRead& read) {
    CursorRow from = cursor.Position().GetCursorRow();
    if (!cursor.Reading().bIsActive()) {
        m_select.TakeReadOptions(cursor, read);
        if (!from)
            from = m_stored.GetStoredRow();
    }
    const bool knownKey = cursor.pszGetKeyName().empty() || m_context.pFindKey(cursor.pszGetKeyName());
    if (from && knownKey)
        return m_repositioner.bReposition(cursor, from, read.move, m_context.pGetErrorContext());

    // There is no record to go on from. What is left is a search that found nothing, or else an end of the
    // key.
    KeyedRead start = FromTheStart(read);
    if (cursor.Search().bKeyRangeActive()) {
        m_cursors.DropOwner();
        cursor.Search().GetKeyRange().Activate();
        return m_select.bExecuteSelect(cursor, start, true, m_context.pGetErrorContext()) &&
               bReadOnCursor(cursor, start, m_context.pGetErrorContext());
    }
    start.options.Set(ReadOption::NoRefresh, m_cursors.bOwnerServes(cursor));
    return bReadByKey(start);
}

// Moves on the cursor's result, and on past its end where the table has more.
bool CKeyedReader::bReadOnCursor(ICursor& cursor, const KeyedRead& read, CErrorContext* errors) {
    if (bReadsNothing(read.move))
        return true;
    if (!cursor.Reading().bRead(read.move, errors))
        return false;
    if (!cursor.Reading().bIsNotFound() || !cursor.Reading().bResultStopsShort(eDirectionOf(read.move.mode)))
        [[likely]]
        return true;

    if (cursor.Search().bKeyRangeActive()) {
        if ((read.options | cursor.GetReadOptions()).bHas(ReadOption::NoContinuation))
            return true;
        // Of a longer move nobody knows how much is left, so that one starts over from the record.
        if (read.move.count == 1 || !cursor.Position().bHasRecord())
            return bStepSearch(cursor, read, errors);
    }
    return !cursor.Position().bHasRecord() || m_repositioner.bRepositionFromCache(cursor, read.move, errors);
}

// A search sees the key as three runs of rows: before its value, equal to it, and after it. This enters the
// neighbouring run, and comes back when there is nothing in that direction.
bool CKeyedReader::bStepSearch(ICursor& cursor, const KeyedRead& read, CErrorContext* errors) {
    const KeyDirection direction = eDirectionOf(read.move.mode);
    const CursorRow origin = cursor.Position().GetCursorRow();
    KeyedRead step = FromTheStart(read);
    step.options = cursor.GetReadOptions();

    cursor.Search().GetKeyRange().Step(direction);
    const bool done =
        m_select.bExecuteSelect(cursor, step, true, errors) && bReadOnCursor(cursor, step, errors);
    if (!done || cursor.Reading().bIsNotFound()) {
        cursor.Search().GetKeyRange().Step(direction);
        if (origin)
            cursor.Position().SetCursorRow(origin);
    }
    return done;
}

bool CKeyedReader::bChangeKey(TextView keyName, ReadOptions options) {
    if (!m_structure.bCheckLayout())
        return false;
    const Ref<ICursor> previous = m_cursors.pGetCurrentCursor();
    const Ref<ICursor> cursor = m_cursors.pSelectCursor(keyName, options);
    if (cursor == previous && !m_stored.bIsPinned())
        return true;
    // No SELECT runs until the next move.
    if (CursorRow stored = m_stored.GetStoredRow())
        cursor->Position().SetCursorRow(std::move(stored));
    return true;
}

// The host asks "did the last read run off the end?".
bool CKeyedReader::bGetFound(TextView keyName, bool& notFound) {
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (!cursor)
        return m_context.bFail(ErrorId::KeyNeverRead, Site{17}, keyName, keyName);
    notFound = cursor->Reading().bIsNotFound();
    return true;
}

bool CKeyedReader::bGetCursorBounds(TextView keyName, bool& matches, bool& found) {
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (!cursor)
        return m_context.bFail(ErrorId::KeyNeverRead, Site{18}, keyName, keyName);
    matches = cursor->Reading().bIsMatch();
    found = !cursor->Reading().bIsNotFound();
    return true;
}

}  // namespace ov
