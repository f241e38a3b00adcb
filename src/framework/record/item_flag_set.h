#pragma once

#include <vector>

#include "ov/text_view.h"

namespace ov {

class CDataItem;

enum class Combine { Or, And };

// One flag for each item, combined as conditions combine. It records whether the rows that a
// condition accepts may hold NULL in an item, so an item that is not in the set counts as true.
// Items are known by identity and are not kept alive.
class CItemFlagSet {
public:
    // A null item is ignored.
    void SetFlag(const CDataItem* item, bool flag);
    bool bGetFlag(const CDataItem* item) const;
    bool bGetFlagByName(TextView columnName) const;
    void Clear() { m_entries.clear(); }

    // In all of these a null set is one that says nothing about any item.
    void AppendAll(const CItemFlagSet* other, bool invert = false);
    void Merge(Combine mode, const CItemFlagSet* other);
    void MergeEntry(Combine mode, const CDataItem* item, bool flag);
    void SetCombined(Combine mode, const CItemFlagSet* left, const CItemFlagSet* right);

private:
    struct Entry {
        const CDataItem* item;
        bool flag;
    };

    std::vector<Entry> m_entries;
};

}  // namespace ov
