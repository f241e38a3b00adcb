#pragma once

#include <vector>

#include "framework/record/data_item.h"

namespace ov {

class ICursorOwner;
class CSqlStatement;

// Collects the ORDER BY of a key. A cursor finds its place again by comparing values, so the order must be
// total: the key's own columns are followed by others until together they identify a record.
class COrderBy {
public:
    // The statement already has its condition, which may rule NULLs out.
    COrderBy(const ICursorOwner& owner, CSqlStatement& statement);

    // The statement ends with the query's own ORDER BY, which these entries will continue.
    void ContinueQueryOrder();
    void AddKey(CDataItem& key, bool ascending);
    // Adds the layout's identifying items, for as long as the order is not total.
    void Complete(bool ascending);
    void Write() const;

private:
    void Add(CDataItem& item, bool ascending);
    bool bCanSortBy(const CDataItem& item) const;
    bool bSuitsCompletion(const CDataItem& item) const;
    bool bIdentifiesWithLast() const;

    const ICursorOwner& m_owner;
    CSqlStatement& m_statement;
    const CQueryDescription* const m_query;  // null for a table
    const bool m_sortsLongColumns;
    size_t m_writtenCount = 0;  // entries of the query's own
    std::vector<CDataItem*> m_items;
    std::vector<bool> m_ascending;
    bool m_total = false;
};

}  // namespace ov
