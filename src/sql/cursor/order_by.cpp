/*
 * Gathers the columns of an ORDER BY, each with its direction, and appends them to the statement
 * in one go. The key's columns come in first, then those that complete the order, and nothing more
 * is taken once the gathered columns identify a record. A query's own entries, already in the
 * statement, are counted so that the separators and the column limit carry on from them.
 */
#include "sql/cursor/order_by.h"

#include <algorithm>

#include "foundation/text/number_text.h"
#include "framework/description/query_description.h"
#include "framework/ports/cursor_owner.h"
#include "framework/record/item_flag_set.h"
#include "framework/record/query_columns.h"
#include "framework/record/record_layout.h"
#include "sql/statement/sql_statement.h"

namespace ov {

COrderBy::COrderBy(const ICursorOwner& owner, CSqlStatement& statement)
    : m_owner(owner),
      m_statement(statement),
      m_query(owner.pGetQueryDescription()),
      m_sortsLongColumns(statement.GetConnection().bSortsLongColumns()) {}

void COrderBy::ContinueQueryOrder() {
    // Needs a query: m_query is null for a table.
    m_writtenCount = m_query->SortEntries().size();
}

void COrderBy::AddKey(CDataItem& key, bool ascending) {
    if (!key.bIsComposite()) {
        Add(key, ascending);
        return;
    }
    int32_t number = 0;
    for (const Ref<CDataItem>& component : key.GetComponents()) {
        ++number;
        // A component's declared direction counts only for a table, where it turns the requested
        // one round: for A, then B declared descending, a descending request gives A DESC, B
        // ascending.
        const bool flipped = !m_query && key.GetDescription().bIsDescending(number);
        Add(*component, ascending != flipped);
    }
}

void COrderBy::Complete(bool ascending) {
    for (const Ref<CDataItem>& item : m_owner.pGetRecordLayout()->GetKeys()) {
        if (bSuitsCompletion(*item))
            Add(*item, ascending);
    }
}

void COrderBy::Add(CDataItem& item, bool ascending) {
    const bool listed = std::ranges::any_of(m_items, [&](const CDataItem* other) {
        return other->pszGetTableQualifier() == item.pszGetTableQualifier() &&
               other->pszGetColumnName() == item.pszGetColumnName();
    });
    if (m_total || listed || !bCanSortBy(item))
        return;

    // In a query that sorts this item downwards, downwards is forward.
    ISqlSortEntry* sorted = m_query ? pFindSortEntry(*m_query, item) : nullptr;
    m_items.push_back(&item);
    m_ascending.push_back(ascending != (sorted && sorted->bIsDescending()));
    m_total = bIdentifiesWithLast();
}

bool COrderBy::bCanSortBy(const CDataItem& item) const {
    return m_sortsLongColumns || !item.bIsMemoColumn() || item.bIsQueryExpression();
}

bool COrderBy::bSuitsCompletion(const CDataItem& item) const {
    // The count is above zero only after ContinueQueryOrder, so m_query is not null here.
    if (m_writtenCount > 0 && pFindSortEntry(*m_query, item))
        return false;
    return m_sortsLongColumns || !(item.bIsMemo() || (m_query && bItemIsLongText(*m_query, item)));
}

bool COrderBy::bIdentifiesWithLast() const {
    const CDataItem& last = *m_items.back();
    // Several rows may hold NULL in a unique key, so it settles the order alone only where NULL is
    // ruled out. Otherwise all the gathered columns are judged together.
    if (last.bIdentifiesRecord() || (last.bIsUniqueKey() && !m_statement.bItemMayBeNull(last)))
        return true;
    // Without a set the layout would judge by the current record, which says nothing about the other rows.
    const CItemFlagSet nothingKnown;
    const CItemFlagSet* mayBeNull = m_statement.pGetItemFlags();
    return m_owner.pGetRecordLayout()->bKeyPrefixCovered(m_items, mayBeNull ? mayBeNull : &nothingKnown,
                                                         nullptr);
}

// Columns go by position, which also serves a query's computed ones.
void COrderBy::Write() const {
    const auto limit = static_cast<size_t>(m_statement.GetConnection().nMaxSortColumns());
    // With a limit of 16 and 3 entries of the query's own, at most 13 are written here; the
    // surplus drops off the end, where the completing columns stand.
    for (size_t index = 0; index < m_items.size() && m_writtenCount + index < limit; ++index) {
        m_statement.AppendText(m_writtenCount + index == 0 ? u"\r\nORDER BY " : u",");
        m_statement.AppendText(Int64ToText(m_items[index]->nGetIndex() + 1));
        if (!m_ascending[index])
            m_statement.AppendText(u" DESC");
    }
}

}  // namespace ov
