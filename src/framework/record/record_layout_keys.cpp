/*
 * Picks the items that identify a row in m_keys and answers which items or composite keys are
 * unique. ChooseIdentifyingKeys starts with the query's sort items, then lets one sufficient key
 * replace the list or, without one, widens it with weaker candidates. Additions pass through
 * AddIdentifyingKey, which keeps the list free of duplicates and within the connection's sort
 * column limit. pFindUniqueItemWithValue later prefers the first key of that list.
 */
#include <algorithm>

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/record/item_flag_set.h"
#include "framework/record/record_layout.h"

namespace ov {

void CRecordLayout::AddIdentifyingKey(CDataItem& item) {
    const auto isListed = [&](const Ref<CDataItem>& candidate) {
        return std::ranges::find(m_keys, candidate) != m_keys.end();
    };
    const DataItems parts = item.bIsComposite() ? item.GetComponents() : DataItems{Ref<CDataItem>(&item)};
    // One listed component is enough to leave out the whole key: with A listed, the composite (A,
    // B) adds nothing.
    if (std::ranges::any_of(parts, isListed))
        return;
    // The limit is tested for each part, so a composite can go in partly: with room for one more,
    // (A, B) adds only A.
    for (const Ref<CDataItem>& part : parts) {
        if (nGetKeyCount() < m_connection->nMaxSortColumns())
            m_keys.push_back(part);
    }
}

void CRecordLayout::AddSortKeys() {
    const CQueryDescription* query = bIsQuerySource() ? pGetQueryDescription() : nullptr;
    if (!query)
        return;
    for (const Ref<ISqlSortEntry>& entry : query->SortEntries()) {
        if (CDataItem* item = pGetItem(query->nGetItemIndex(query->pGetItem(entry->nGetColumnIndex()))))
            AddIdentifyingKey(*item);
    }
}

// Stops at the first unique key that cannot be NULL, and gives it.
CDataItem* CRecordLayout::pAddNullableUniqueKeys(bool composite) {
    for (const Ref<CDataItem>& item : m_items) {
        if (item->bIsComposite() != composite || !item->GetDescription().bIsUniqueKey())
            continue;
        // Nullable keys met before this one are already in m_keys, so the caller has to clear the
        // list when it gets an item back.
        if (!item->bAcceptsNullValue())
            return item.Get();
        AddIdentifyingKey(*item);
    }
    return nullptr;
}

void CRecordLayout::ChooseIdentifyingKeys() {
    AddSortKeys();
    CDataItem* sufficient = m_autoIdItem;
    // Single items are tried before composites, and the second pass is idle once something
    // sufficient is known.
    for (const bool composite : {false, true}) {
        if (!sufficient)
            sufficient = pAddNullableUniqueKeys(composite);
    }
    if (sufficient) {
        m_keys.clear();
        AddIdentifyingKey(*sufficient);
        return;
    }

    // Nothing tells the rows apart for certain, so every item helps: keys first, as they have indexes.
    for (const bool composite : {false, true}) {
        for (const Ref<CDataItem>& item : m_items) {
            if (item->bIsComposite() == composite && item->GetDescription().bIsDuplicateKey())
                AddIdentifyingKey(*item);
        }
    }
    // Unique keys are skipped because pAddNullableUniqueKeys has added them by now, and duplicate
    // keys because the loop above has.
    for (const Ref<CDataItem>& item : m_items) {
        const IItemDescription& description = item->GetDescription();
        if (!description.bIsUniqueKey() && !description.bIsDuplicateKey() && !description.bIsMemo())
            AddIdentifyingKey(*item);
    }
}

CDataItem* CRecordLayout::pFindUniqueItemWithValue(CErrorContext* errors) const {
    for (CDataItem* preferred : {m_firstUniqueItem, pGetKey(0)}) {
        if (preferred && preferred->bHasUniqueValue(errors))
            return preferred;
    }
    const auto found =
        std::ranges::find_if(m_items, [&](const auto& item) { return item->bHasUniqueValue(errors); });
    return found == m_items.end() ? nullptr : found->Get();
}

// The last component must belong to the unique key. For A, B, C a key (A, C) counts, but (A, B)
// does not: it already covers the shorter prefix A, B.
bool CRecordLayout::bKeyPrefixCovered(std::span<CDataItem* const> components, const CItemFlagSet* mayBeNull,
                                      CErrorContext* errors) const {
    if (components.size() < 2)
        return false;
    const auto isListed = [&](const Ref<CDataItem>& part) {
        return std::ranges::find(components, part.Get()) != components.end();
    };
    // With mayBeNull its flags decide; without it, the values that the items hold now.
    const auto isNotNull = [&](const Ref<CDataItem>& part) {
        return !part->bAcceptsNullValue() ||
               (mayBeNull ? !mayBeNull->bGetFlag(part.Get()) : part->bHasValue(errors));
    };
    // Most databases let a unique key repeat as soon as one of its components is NULL.
    return std::ranges::any_of(m_uniqueCompositeKeys, [&](const Ref<CDataItem>& key) {
        return key->bHasComponent(*components.back()) &&
               std::ranges::all_of(key->GetComponents(), isListed) &&
               (!key->bAcceptsNullValue() || std::ranges::all_of(key->GetComponents(), isNotNull));
    });
}

}  // namespace ov
