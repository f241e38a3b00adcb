// Searches and filters.
#include "framework/source/source_search.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_layout.h"
#include "framework/source/key_select.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"

namespace ov {
namespace {

// The item that a filter's condition names as "item" or "table.item".
TextView ItemNameOf(const SqlReference& reference) {
    // The cut is at the first dot: "orders.id" gives "id", and "a.b.c" gives "b.c". A reference
    // without a value gives an empty name.
    const TextView name = reference.value ? reference.value->GetWideText() : TextView();
    const size_t dot = name.find(u'.');
    return dot == kNotFound ? name : TextView(name.substr(dot + 1));
}

}  // namespace

CSourceSearch::CSourceSearch(CSourceContext& context, const CSourceStructure& structure,
                             CSourceCursors& cursors, CSourceQuery& queries, CKeySelect& select,
                             CKeyedReader& reader)
    : CSourcePart(context),
      m_structure(structure),
      m_cursors(cursors),
      m_queries(queries),
      m_select(select),
      m_reader(reader) {}

bool CSourceSearch::bSeek(const KeyedRead& read, const CTypedValue& value, Match match) {
    return bSeekOnItem(read, read.keyName, value, match);
}

// Puts the value on the cursor, selects unless the rows in memory serve, and then reads the
// record. The request is taken by value because its options change on the way.
bool CSourceSearch::bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match) {
    if (!m_structure.bCheckLayout())
        return false;
    // No condition can be put around such a query, so its rows are brought in and searched in memory.
    if (m_queries.bIsUnparsed() ? !m_context.Connection().bIsSubSelectKind()
                                : m_cursors.bRefusesKeyRanges()) {
        // This read goes by the item searched for, not by the key of the request, and takes no
        // lock. The access that the caller wants is set on the cursor further down.
        if (!m_reader.bReadByKey(
                {itemName, {ReadMode::First, 0, Delivery::Values}, RecordAccess::Unlocked, read.options}))
            return false;
        // Without this option the search below would not count as one in memory: it would drop the
        // table owner and run a select.
        read.options |= ReadOption::NoRefresh;
    }

    // A search positions the cursor itself, so it must not leave the mark for a later keyed read
    // to take the cursor as it stands.
    m_queries.ForgetReadyCursor();
    const Ref<ICursor> cursor = m_cursors.pSelectCursor(read.keyName, read.options);
    if (!m_reader.bCheckFilterAllowed(*cursor))
        return false;
    // Both are needed: the caller accepts rows that are not read again, and those rows are the
    // ones this cursor should see.
    const bool inMemory = read.options.bHas(ReadOption::NoRefresh) && m_cursors.bOwnerServes(*cursor);
    if (!inMemory)
        m_cursors.DropOwner();
    else if (!cursor->Caches().bUseCacheIndex(m_context.pGetErrorContext()))
        return false;

    // The nearest value is only the nearest in the order of the key.
    read.options.Clear(ReadOption::QueryOrder);
    cursor->SetReadOptions(read.options);
    cursor->SetAccess(read.access);
    // Each step runs only when the one before it succeeded, and a search in memory skips the
    // select. The mode of the read, First or Last, gives the direction.
    return cursor->Search().bSetKeyByName(itemName, value, eDirectionOf(read.move.mode), match,
                                          m_context.pGetErrorContext()) &&
           (inMemory || m_select.bExecuteSelect(*cursor, read, true, m_context.pGetErrorContext())) &&
           m_reader.bReadOnCursor(*cursor, read, m_context.pGetErrorContext());
}

// Only a null name means the current cursor; an empty one is looked up like any other. When there
// is no such cursor, nothing happens.
void CSourceSearch::ResetCursor(const char16_t* keyName) {
    if (const Ref<ICursor> cursor =
            keyName ? m_cursors.pFindCursor(keyName) : Ref<ICursor>(m_cursors.pGetCurrent()))
        cursor->Search().ResetKeyRange();
}

// A cursor notices by itself, at its next read, that its filter has changed.
bool CSourceSearch::bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition) {
    if (!m_structure.bCheckLayout())
        return false;
    // A condition on its own needs no key, so an unknown name is an error only when there is a
    // bound to apply to it.
    CItemDescription* key = m_context.pFindKey(keyName);
    if (!key && (lower.value || upper.value))
        return m_context.bFail(ErrorId::UnknownKey, Site{34}, keyName, keyName);

    const Ref<ICursor> cursor = m_cursors.pSelectCursor(keyName);
    const Ref<CRecordFilter> filter = cursor->Search().pNewRecordFilter();
    // The new filter is filled before the others are touched, so bounds or a condition that it
    // refuses end the call before any earlier filter is switched off.
    if (!filter->bSetKeyBounds(*m_structure.pGetLayout(), key, lower, upper, condition, {},
                               m_context.pGetErrorContext()))
        return false;

    // The chosen cursor may be in this list with its former filter. The new one is therefore
    // installed only after the loop, which would otherwise switch it off again.
    for (const Ref<ICursor>& other : m_cursors.Snapshot()) {
        if (CRecordFilter* replaced = other->Search().pGetFilter())
            replaced->SetActive(false);
    }
    filter->SetActive(true);
    cursor->Search().SetFilter(filter.Get());
    m_cursors.SetCurrentFilter(filter.Get());
    return true;
}

// The filter has no bounds, only the condition. The name of the chosen key goes back to the caller
// even when setting the filter then fails.
bool CSourceSearch::bSetFilterFromItems(ISqlModule& condition, CWideString& keyName) {
    return bFindKeyForItems(condition, keyName) && bSetFilter(keyName, {}, {}, &condition);
}

// Among the items that the condition names, the first that is no memo is only the last resort. Of the others
// a unique key is best, and then a key with duplicates.
bool CSourceSearch::bFindKeyForItems(ISqlModule& condition, CWideString& keyName) {
    const CItemDescription* lastResort = nullptr;
    const CItemDescription* best = nullptr;
    const SqlReferenceList* named = condition.pGetItemList();
    for (int32_t index = 0; named && index < named->count; ++index) {
        const CItemDescription* item = m_context.pFindKey(ItemNameOf(named->entries[index]));
        if (!item)
            continue;
        // The item taken here is not looked at for its key in the branches below. If the condition
        // names a unique "id" and then a "city" with duplicates, "id" is the last resort and
        // "city" is chosen; with a second unique item after them, that one wins and ends the loop.
        if (!lastResort && !item->bIsMemo()) {
            lastResort = item;
        } else if (item->bIsUniqueKey()) {
            best = item;
            break;
        } else if (!best && item->bIsDuplicateKey()) {
            best = item;
        }
    }

    // The identifying key stands in when the condition names no item that qualifies, for example
    // when it has no item list or names only memos that are no keys.
    if (!best)
        best = lastResort ? lastResort : m_context.pGetIdentifyingKey();
    if (!best)
        return m_context.bFail(ErrorId::NoKeyForFilter, Site{9});
    keyName = best->pszGetName();
    return true;
}

// The filter switched on is the one set last, whichever cursor it belongs to. The name only
// chooses the cursor whose current row is pinned.
void CSourceSearch::ActivateFilter(TextView keyName) {
    if (CRecordFilter* filter = m_cursors.pGetCurrentFilter())
        filter->SetActive(true);
    if (const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName))
        cursor->Position().PinCurrentRow();
}

// Unlike activation, this goes by the named cursor's own filter. The filter stays on the cursor,
// so it can be switched on again.
void CSourceSearch::DeactivateFilter(TextView keyName) {
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (cursor && cursor->Search().pGetFilter())
        cursor->Search().pGetFilter()->SetActive(false);
}

// Only the read and write modes need the table's rows loaded. Without a table owner, or in another
// mode, the answer is true and no load is tried.
bool CSourceSearch::bSetLockMode(LockMode mode) {
    const bool locksWrites = mode == LockMode::Write || mode == LockMode::ReadWrite;
    if (!m_cursors.pGetOwner() || (!locksWrites && mode != LockMode::Read) ||
        m_cursors.pGetOwner()->pGetLoadedCache(m_context.pGetErrorContext()))
        return true;
    // For a read lock, or without an error context, the failure is told by the result alone.
    if (!locksWrites || !m_context.pGetErrorContext())
        return false;
    // If the load has already recorded an error, that one is kept and the message is added to it;
    // a new error is raised only when there is none.
    if (!m_context.pGetErrorContext()->bHasError())
        return m_context.bFail(ErrorId::CannotLoadForLock, Site{21}, {}, m_context.pszGetFileName());
    m_context.pGetErrorContext()->InsertMessage(MessageId::CannotLoadForLock, m_context.pszGetFileName());
    return false;
}

}  // namespace ov
