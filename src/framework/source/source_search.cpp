// Searches and filters.
#include "framework/source/source_search.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_position.h"
#include "framework/ports/cursor_search.h"
#include "framework/source/record_source.h"

namespace ov {
namespace {

// The item that a filter's condition names as "item" or "table.item".
TextView ItemNameOf(const SqlReference& reference) {
    const TextView name = reference.value ? reference.value->GetWideText() : TextView();
    const size_t dot = name.find(u'.');
    return dot == kNotFound ? name : TextView(name.substr(dot + 1));
}

}  // namespace

CSourceSearch::CSourceSearch(CRecordSource& source, CSourceCursors& cursors, CSourceQuery& queries,
                             CKeySelect& select, CKeyedReader& reader)
    : CSourcePart(source), m_cursors(cursors), m_queries(queries), m_select(select), m_reader(reader) {}

bool CSourceSearch::bSeek(const KeyedRead& read, const CTypedValue& value, Match match) {
    return bSeekOnItem(read, read.keyName, value, match);
}

bool CSourceSearch::bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match) {
    if (!m_source.bCheckLayout())
        return false;
    // No condition can be put around such a query, so its rows are brought in and searched in memory.
    if (m_queries.bIsUnparsed() ? !m_source.Connection().bIsSubSelectKind() : m_cursors.bRefusesKeyRanges()) {
        if (!m_reader.bReadByKey(
                {itemName, {ReadMode::First, 0, Delivery::Values}, RecordAccess::Unlocked, read.options}))
            return false;
        read.options |= ReadOption::NoRefresh;
    }

    m_queries.ForgetReadyCursor();
    const Ref<ICursor> cursor = m_cursors.pSelectCursor(read.keyName, read.options);
    if (!m_reader.bCheckFilterAllowed(*cursor))
        return false;
    const bool inMemory = read.options.bHas(ReadOption::NoRefresh) && m_cursors.bOwnerServes(*cursor);
    if (!inMemory)
        m_cursors.DropOwner();
    else if (!cursor->Caches().bUseCacheIndex(m_source.pGetErrorContext()))
        return false;

    // The nearest value is only the nearest in the order of the key.
    read.options.Clear(ReadOption::QueryOrder);
    cursor->SetReadOptions(read.options);
    cursor->SetAccess(read.access);
    return cursor->Search().bSetKeyByName(itemName, value, eDirectionOf(read.move.mode), match,
                                          m_source.pGetErrorContext()) &&
           (inMemory || m_select.bExecuteSelect(*cursor, read, true, m_source.pGetErrorContext())) &&
           m_reader.bReadOnCursor(*cursor, read, m_source.pGetErrorContext());
}

void CSourceSearch::ResetCursor(const char16_t* keyName) {
    if (const Ref<ICursor> cursor =
            keyName ? m_cursors.pFindCursor(keyName) : Ref<ICursor>(m_cursors.pGetCurrent()))
        cursor->Search().ResetKeyRange();
}

// A cursor notices by itself, at its next read, that its filter has changed.
bool CSourceSearch::bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition) {
    if (!m_source.bCheckLayout())
        return false;
    CItemDescription* key = m_source.pFindKey(keyName);
    if (!key && (lower.value || upper.value))
        return m_source.bFail(ErrorId::UnknownKey, Site{34}, keyName, keyName);

    const Ref<ICursor> cursor = m_cursors.pSelectCursor(keyName);
    const Ref<CRecordFilter> filter = cursor->Search().pNewRecordFilter();
    if (!filter->bSetKeyBounds(*m_source.pGetRecordLayout(), key, lower, upper, condition, {},
                               m_source.pGetErrorContext()))
        return false;

    for (const Ref<ICursor>& other : m_cursors.Snapshot()) {
        if (CRecordFilter* replaced = other->Search().pGetFilter())
            replaced->SetActive(false);
    }
    filter->SetActive(true);
    cursor->Search().SetFilter(filter.Get());
    m_cursors.SetCurrentFilter(filter.Get());
    return true;
}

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
        const CItemDescription* item = m_source.pFindKey(ItemNameOf(named->entries[index]));
        if (!item)
            continue;
        if (!lastResort && !item->bIsMemo()) {
            lastResort = item;
        } else if (item->bIsUniqueKey()) {
            best = item;
            break;
        } else if (!best && item->bIsDuplicateKey()) {
            best = item;
        }
    }

    if (!best)
        best = lastResort ? lastResort : m_source.pGetIdentifyingKey();
    if (!best)
        return m_source.bFail(ErrorId::NoKeyForFilter, Site{9});
    keyName = best->pszGetName();
    return true;
}

void CSourceSearch::ActivateFilter(TextView keyName) {
    if (CRecordFilter* filter = m_cursors.pGetCurrentFilter())
        filter->SetActive(true);
    if (const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName))
        cursor->Position().PinCurrentRow();
}

void CSourceSearch::DeactivateFilter(TextView keyName) {
    const Ref<ICursor> cursor = m_cursors.pFindCursor(keyName);
    if (cursor && cursor->Search().pGetFilter())
        cursor->Search().pGetFilter()->SetActive(false);
}

bool CSourceSearch::bSetLockMode(LockMode mode) {
    const bool locksWrites = mode == LockMode::Write || mode == LockMode::ReadWrite;
    if (!m_cursors.pGetOwner() || (!locksWrites && mode != LockMode::Read) ||
        m_cursors.pGetOwner()->pGetLoadedCache(m_source.pGetErrorContext()))
        return true;
    if (!locksWrites || !m_source.pGetErrorContext())
        return false;
    if (!m_source.pGetErrorContext()->bHasError())
        return m_source.bFail(ErrorId::CannotLoadForLock, Site{21}, {}, m_source.pszGetFileName());
    m_source.pGetErrorContext()->InsertMessage(MessageId::CannotLoadForLock, m_source.pszGetFileName());
    return false;
}

}  // namespace ov
