// A snapshot of a query that the sibling SQL module has parsed.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "framework/ports/filtered_items.h"
#include "ov/ref.h"
#include "ov/sql_module.h"

namespace ov {

class IConnection;

// Whether the SQL layer writes this function differently from one database to another.
bool bIsRewrittenFunction(NodeCode code);

// The database's name for a file of the host; empty when the query knows none, or throws.
CWideString ResolveHostName(TextView name, ISqlModule& query);

// One GROUP BY entry.
struct CQueryLink {
    CWideString text;
    int32_t columnType = 0;
    CWideString tableName;
    CWideString columnName;
    SqlSpan span;
    CWideString tableAlias;
    CWideString columnAlias;
};

// Of a sub-expression, the grouping, the order and the HAVING condition are not read.
enum class QueryRole { Main, SubExpression };

// Everything it answers is lent, and lasts as long as the description.
class CQueryDescription : public CRefObject {
public:
    explicit CQueryDescription(ISqlModule& query, ISqlParameterValues* parameterValues = nullptr,
                               QueryRole role = QueryRole::Main);
    ~CQueryDescription() override;

    ISqlModule& HostQuery() const { return *m_query; }
    QueryKind eGetKind() const { return m_kind; }
    const char16_t* pszGetSqlText() const { return m_query->pszGetSqlText(); }
    ISqlNode* pGetWhereTree() const { return m_whereTree.Get(); }
    ISqlNode* pGetHavingTree() const { return m_havingTree.Get(); }
    ISqlParameterValues* pGetParameterValues() const { return m_parameterValues.Get(); }

    std::span<const Ref<ISqlFile>> Files() const { return m_files; }
    std::span<const Ref<ISqlColumn>> Items() const { return m_items; }
    std::span<const CQueryLink> Links() const { return m_links; }
    std::span<const Ref<ISqlSortEntry>> SortEntries() const { return m_sortEntries; }
    // Those of an UPDATE or of an INSERT, as the kind says.
    std::span<ISqlAssignment* const> Assignments() const { return m_assignments; }

    int32_t nGetFileCount() const { return static_cast<int32_t>(m_files.size()); }
    bool bHasAggregate() const { return m_hasAggregate; }
    bool bHasHiddenColumn() const { return m_hasHiddenColumn; }
    bool bHasRowLimit(const IConnection& connection) const;

    ISqlColumn* pGetItem(int32_t index) const;  // null when out of range
    ISqlColumn* pFindItem(TextView name) const;
    // What best identifies a row: the first sorted column, else the best key, else the first column.
    ISqlColumn* pGetChosenItem() const { return m_chosenItem; }
    const char16_t* pszGetFirstSortItemName() const;  // null without one
    // The host's item behind a plain column; null for a computed one, and when the query throws.
    IItemDescription* pGetHostItem(ISqlColumn& column) const;
    bool bIsPrimaryKeyItem(ISqlColumn& column) const;
    bool bIsUniqueKeyItem(ISqlColumn& column) const;

    // Whether the name is an alias. When it is not, `table` gets the host's description of that file, if any.
    bool bIsFileAlias(TextView name, ITableDescription** table = nullptr) const;
    CWideString ResolveName(TextView name) const { return ResolveHostName(name, *m_query); }

    // A composite key is a column of the query but no item of its records, so the two are numbered apart.
    ISqlColumn* pGetRecordColumn(int32_t index) const;      // null when no column gives that item
    int32_t nGetItemIndex(const ISqlColumn* column) const;  // -1 when it gives no item
    // Whether the order depends on something that the records do not hold.
    bool bSortsOutsideResult() const;
    // Whether a computed column involves a long column.
    static bool bComputesLongValue(ISqlColumn& column);

    void BindLayout(IFilteredItems* layout);
    IFilteredItems* pGetLayout() const { return m_layout.Get(); }

private:
    void ReadColumn(ISqlColumn& column);
    void ConsiderAsKey(ISqlColumn& column);
    void ReadGroupingAndOrder(ISqlResultList& lists);
    void ChooseItem();

    // Declared first, so that it outlives its parts.
    const Ref<ISqlModule> m_query;
    const Ref<ISqlParameterValues> m_parameterValues;
    const QueryKind m_kind;
    std::vector<Ref<ISqlFile>> m_files;
    std::vector<Ref<ISqlColumn>> m_items;
    std::vector<ISqlColumn*> m_recordColumns;  // those of m_items that give an item
    std::vector<CQueryLink> m_links;
    std::vector<Ref<ISqlSortEntry>> m_sortEntries;
    std::vector<ISqlAssignment*> m_assignments;
    Ref<ISqlNode> m_whereTree;
    Ref<ISqlNode> m_havingTree;
    Ref<IFilteredItems> m_layout;

    // The first plain columns that identify records, are unique, or are any key; of a single table only.
    ISqlColumn* m_identifyingItem = nullptr;
    ISqlColumn* m_uniqueItem = nullptr;
    ISqlColumn* m_keyItem = nullptr;
    ISqlColumn* m_firstSortItem = nullptr;
    ISqlColumn* m_chosenItem = nullptr;
    bool m_hasAggregate = false;
    bool m_hasHiddenColumn = false;
    mutable std::optional<bool> m_hasRowLimit;
};

}  // namespace ov
