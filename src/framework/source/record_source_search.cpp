// Searches and filters.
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

bool CRecordSource::bSeek(const KeyedRead& read, const CTypedValue& value, Match match) {
    return bSeekOnItem(read, read.keyName, value, match);
}

bool CRecordSource::bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match) {
    if (!bCheckLayout())
        return false;
    // No condition can be put around such a query, so its rows are brought in and searched in memory.
    if (bIsUnparsedQuery() ? !m_connection->bIsSubSelectKind() : bRefusesKeyRanges()) {
        if (!bReadByKey(
                {itemName, {ReadMode::First, 0, Delivery::Values}, RecordAccess::Unlocked, read.options}))
            return false;
        read.options |= ReadOption::NoRefresh;
    }

    m_query.keyCursorReady = false;
    const Ref<ICursor> cursor = pSelectCursor(read.keyName, read.options);
    if (!bCheckFilterAllowed(*cursor))
        return false;
    const bool inMemory = read.options.bHas(ReadOption::NoRefresh) && bOwnerServes(*cursor);
    if (!inMemory)
        DropOwner();
    else if (!cursor->bUseCacheIndex(m_errors.Get()))
        return false;

    // The nearest value is only the nearest in the order of the key.
    read.options.Clear(ReadOption::QueryOrder);
    cursor->SetReadOptions(read.options);
    cursor->SetAccess(read.access);
    return cursor->bSetKeyByName(itemName, value, eDirectionOf(read.move.mode), match, m_errors.Get()) &&
           (inMemory || bExecuteSelect(*cursor, read, true, m_errors.Get())) &&
           bReadOnCursor(*cursor, read, m_errors.Get());
}

void CRecordSource::ResetCursor(const char16_t* keyName) {
    if (const Ref<ICursor> cursor = keyName ? pFindCursor(keyName) : Ref<ICursor>(m_currentCursor))
        cursor->ResetKeyRange();
}

// A cursor notices by itself, at its next read, that its filter has changed.
bool CRecordSource::bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition) {
    if (!bCheckLayout())
        return false;
    CItemDescription* key = pFindKey(keyName);
    if (!key && (lower.value || upper.value))
        return bFail(ErrorId::UnknownKey, Site{34}, keyName, keyName);

    const Ref<ICursor> cursor = pSelectCursor(keyName);
    const Ref<CRecordFilter> filter = cursor->pNewRecordFilter();
    if (!filter->bSetKeyBounds(*m_layout, key, lower, upper, condition, {}, m_errors.Get()))
        return false;

    for (const Ref<ICursor>& other : m_cursors.Snapshot()) {
        if (CRecordFilter* replaced = other->pGetFilter())
            replaced->SetActive(false);
    }
    filter->SetActive(true);
    cursor->SetFilter(filter.Get());
    m_filter = filter;
    return true;
}

bool CRecordSource::bSetFilterFromItems(ISqlModule& condition, CWideString& keyName) {
    return bFindKeyForItems(condition, keyName) && bSetFilter(keyName, {}, {}, &condition);
}

// Among the items that the condition names, the first that is no memo is only the last resort. Of the others
// a unique key is best, and then a key with duplicates.
bool CRecordSource::bFindKeyForItems(ISqlModule& condition, CWideString& keyName) {
    const CItemDescription* lastResort = nullptr;
    const CItemDescription* best = nullptr;
    const SqlReferenceList* named = condition.pGetItemList();
    for (int32_t index = 0; named && index < named->count; ++index) {
        const CItemDescription* item = pFindKey(ItemNameOf(named->entries[index]));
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
        best = lastResort ? lastResort : pGetIdentifyingKey();
    if (!best)
        return bFail(ErrorId::NoKeyForFilter, Site{9});
    keyName = best->pszGetName();
    return true;
}

void CRecordSource::ActivateFilter(TextView keyName) {
    if (m_filter)
        m_filter->SetActive(true);
    if (const Ref<ICursor> cursor = pFindCursor(keyName))
        cursor->PinCurrentRow();
}

void CRecordSource::DeactivateFilter(TextView keyName) {
    const Ref<ICursor> cursor = pFindCursor(keyName);
    if (cursor && cursor->pGetFilter())
        cursor->pGetFilter()->SetActive(false);
}

bool CRecordSource::bSetLockMode(LockMode mode) {
    const bool locksWrites = mode == LockMode::Write || mode == LockMode::ReadWrite;
    if (!m_owner || (!locksWrites && mode != LockMode::Read) || m_owner->pGetLoadedCache(m_errors.Get()))
        return true;
    if (!locksWrites || !m_errors)
        return false;
    if (!m_errors->bHasError())
        return bFail(ErrorId::CannotLoadForLock, Site{21}, {}, pszGetFileName());
    m_errors->InsertMessage(MessageId::CannotLoadForLock, pszGetFileName());
    return false;
}

}  // namespace ov
