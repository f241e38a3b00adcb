/*
 * Keeps pairs of item and flag in a vector that is searched from the front, and combines whole
 * sets under Or and And. Since a missing item reads as true, Or need only walk this set's entries
 * and And only the other's.
 */
#include "framework/record/item_flag_set.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"
#include "framework/record/data_item.h"

namespace ov {

void CItemFlagSet::SetFlag(const CDataItem* item, bool flag) {
    const auto entry = std::ranges::find(m_entries, item, &Entry::item);
    if (entry != m_entries.end())
        entry->flag = flag;
    else if (item)
        m_entries.push_back({item, flag});
}

bool CItemFlagSet::bGetFlag(const CDataItem* item) const {
    const auto entry = std::ranges::find(m_entries, item, &Entry::item);
    return entry == m_entries.end() || entry->flag;
}

bool CItemFlagSet::bGetFlagByName(TextView columnName) const {
    const auto entry = std::ranges::find_if(m_entries, [&](const Entry& candidate) {
        return bEqualAsciiNoCase(candidate.item->pszGetColumnName(), columnName);
    });
    return entry == m_entries.end() || entry->flag;
}

// Does not look for items already present; lookups then find the earlier entry. Appending a set to
// itself would grow the vector while it is being walked, hence the early return.
void CItemFlagSet::AppendAll(const CItemFlagSet* other, bool invert) {
    if (!other || other == this)
        return;
    for (const Entry& entry : other->m_entries)
        m_entries.push_back({entry.item, entry.flag != invert});
}

void CItemFlagSet::MergeEntry(Combine mode, const CDataItem* item, bool flag) {
    const bool own = bGetFlag(item);
    const bool merged = mode == Combine::And ? own && flag : own || flag;
    // An entry is written only on a change, so a missing item that stays true is not added.
    if (merged != own)
        SetFlag(item, merged);
}

void CItemFlagSet::Merge(Combine mode, const CItemFlagSet* other) {
    if (mode == Combine::Or && !other) {
        // Or with a set that is true everywhere is true everywhere, which an empty set expresses.
        // And with a null set changes nothing.
        m_entries.clear();
    } else if (mode == Combine::Or) {
        // An item that the other set lacks counts as true there, so it is this set that is walked.
        for (Entry& entry : m_entries)
            entry.flag = entry.flag || other->bGetFlag(entry.item);
    } else if (other) {
        for (const Entry& entry : other->m_entries)
            MergeEntry(mode, entry.item, entry.flag);
    }
}

// The result is built apart because left or right may be this very set. A null left is true for
// every item: And therefore yields right itself, while Or stays empty.
void CItemFlagSet::SetCombined(Combine mode, const CItemFlagSet* left, const CItemFlagSet* right) {
    CItemFlagSet combined;
    combined.AppendAll(left);
    if (!left && mode == Combine::And)
        combined.AppendAll(right);
    else
        combined.Merge(mode, right);
    *this = std::move(combined);
}

}  // namespace ov
