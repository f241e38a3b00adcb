// The structure of a record source: its table as the database describes it, and its record layout.
#pragma once

#include "framework/description/table_description.h"
#include "framework/ports/layout_owner.h"
#include "framework/source/record_keepers.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordLayout;
class CSourceQuery;

// Part of its source.
class CSourceStructure : public CSourcePart {
public:
    // A source that will run a query starts without a description.
    CSourceStructure(CSourceContext& context, ILayoutOwner& owner, CSourceQuery& queries,
                     IRecordKeepers& keepers);
    ~CSourceStructure();

    bool bHasDatabaseDescription() const { return static_cast<bool>(m_columns); }
    bool bDescribeFromCursor(ICursor& cursor);
    // A second layout of the same shape, for rows that must not pass through the current record.
    Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors);
    Ref<CTableDescription> pCreateTableDescription() const;
    Ref<CTableDescription> pDescribeTable(CErrorContext* errors) const;
    bool bBuildRecordLayout(CErrorContext* errors);
    void TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors);
    bool bRebuildRecords(CErrorContext* errors);
    void ForgetColumns() { m_columns.Reset(); }

    // Null until the source is opened, and again once it lets go of everything.
    CRecordLayout* pGetLayout() const { return m_layout.Get(); }
    // The layout no longer answers to the source, and the description goes with it.
    void ForgetLayout();
    // Each reports when it answers false: there is no description, or no layout.
    bool bCheckDescription() const;
    bool bCheckLayout() const;
    // The layout is built.
    bool bIsCurrentRecordDeleted() const;

    // The description handed to the host: a query's is a copy in which every item is a key.
    CTableDescription* pGetHostDescription(CErrorContext* errors);
    void ForgetHostDescription() { m_hostTable.Reset(); }

    TextView pszGetSqlTableName() const { return m_sqlTableName; }  // quoted for the database

private:
    CWideString m_sqlTableName;
    // The table as the host describes it, or as a query's result is.
    CTableDescription* pTable() const { return m_context.pGetTableDescription(); }
    void BindColumns();
    bool bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors);

    ILayoutOwner& m_owner;
    CSourceQuery& m_queries;
    IRecordKeepers& m_keepers;
    Ref<CRecordLayout> m_layout;
    Ref<CTableDescription> m_hostTable;
    Ref<CTableDescription> m_columns;  // the table as the database describes it
};

}  // namespace ov
