// Bringing the description, the database's columns and the record layout together.
#include "framework/source/source_structure.h"
#include "framework/source/record_source.h"
#include "framework/source/source_query.h"

#include "framework/description/query_description.h"
#include "framework/ports/driver_port.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

CSourceStructure::CSourceStructure(CRecordSource& source, CTableDescription* table, CSourceQuery& queries,
                                   IRecordKeepers& keepers)
    : CSourcePart(source), m_queries(queries), m_keepers(keepers), m_table(table) {}

CSourceStructure::~CSourceStructure() = default;

void CSourceStructure::ForgetLayout() {
    if (m_layout)
        m_layout->ForgetOwner();
    m_layout.Reset();
    m_table.Reset();
}

bool CSourceStructure::bCheckDescription() const {
    return m_table || m_source.bFail(ErrorId::NoItems, Site{30});
}

Ref<CTableDescription> CSourceStructure::pCreateTableDescription() const {
    return gpDriverPort->pNewTableDescription(m_source.Connection());
}

// The columns of our table as the database has them; null when it has no such table.
Ref<CTableDescription> CSourceStructure::pDescribeTable(CErrorContext* errors) const {
    if (!m_source.Connection().bOpen(errors))
        return nullptr;
    Ref<CTableDescription> columns = pCreateTableDescription();
    return columns->bLoadByName(m_source.pszGetTableName(), LoadDepth::ExistenceOnly, errors) ? columns
                                                                                              : nullptr;
}

bool CSourceStructure::bDescribeFromCursor(ICursor& cursor) {
    const Ref<CTableDescription> columns = pCreateTableDescription();
    columns->SetFileName(m_source.pszGetFileName());
    columns->SetTableName(m_source.pszGetFileName());
    if (!cursor.bDescribeResultAndMarkKind(*columns, m_source.pGetErrorContext()))
        return false;
    TakeDatabaseDescription(*columns, m_source.pGetErrorContext());
    return true;
}

Ref<CRecordLayout> CSourceStructure::pCreateScratchLayout(CErrorContext* errors) {
    Ref<CRecordLayout> layout = MakeRef<CRecordLayout>(&m_source);
    return layout->bBuild(*m_table, m_columns.Get(), m_source.Connection(), errors) ? layout : nullptr;
}

bool CSourceStructure::bBuildRecordLayout(CErrorContext* errors) {
    if (!bCheckDescription())
        return false;
    // Not earlier: only an open connection knows its quotes.
    m_sqlTableName = m_source.Connection().QuoteIdentifier(m_source.pszGetTableName(), errors);

    if (m_layout)
        BindColumns();
    else
        m_layout = pCreateScratchLayout(errors);
    if (!m_layout)
        return false;

    if (m_queries.pGetDescription()) {
        m_queries.pGetDescription()->BindLayout(m_layout.Get());
        if (!m_queries.bIsUnparsed())
            m_queries.ResolveItemQualifiers(*m_table, *m_layout, errors);
    }
    return true;
}

void CSourceStructure::BindColumns() {
    if (!m_columns)
        return;
    for (const Ref<CDataItem>& item : m_layout->GetItems()) {
        if (item->bIsComposite())
            continue;
        if (CItemDescription* column =
                m_columns->pFindItemByNameMode(item->pszGetName(), NameMatch::IgnoreTrailingBlanks)) {
            item->SetColumnDescription(column);
            item->pGetValueBuffer()->SetDescriptions(&item->GetDescription(), column);
        }
    }
}

void CSourceStructure::TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors) {
    m_columns = Ref<CTableDescription>(&columns);

    bool reshaped = false;
    if (m_table && m_table != m_columns) {
        for (size_t index = 0; index < columns.Items().size(); ++index)
            reshaped |= bAdaptItemToColumn(index, *columns.Items()[index], errors);
    }
    if (reshaped)
        m_table->ComputeOffsets();
    if (m_layout && (!reshaped || bRebuildRecords(errors)))
        bBuildRecordLayout(errors);
}

// Answers whether the item's storage may have changed.
bool CSourceStructure::bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors) {
    CItemDescription* item = m_source.pFindKey(column.pszGetName());
    if (!item) {
        // The database names a query's computed columns as it likes, but keeps their order.
        if (!m_queries.bIsQuery() || index >= m_table->Items().size())
            return false;
        item = m_table->Items()[index].Get();
        item->SetName(column.pszGetName());
        if (CDataItem* renamed = m_layout ? m_layout->pGetItem(static_cast<int>(index)) : nullptr)
            renamed->BuildSqlNames(errors);
    }
    if (!column.bIsWritable())
        item->SetWritable(false);

    // The type of a computed column was only a guess.
    if (!m_queries.bIsQuery() || item->nGetQueryColumnKind() == 0 || item->bIsMemo() != column.bIsMemo())
        return false;
    if (!item->bCanHold(column, TextWidth::Normalise)) {
        item->TakeColumnType(column);
        return true;
    }
    return !item->bCanHold(column, TextWidth::Distinguish);
}

// No record of the old shape may survive, wherever it is kept.
bool CSourceStructure::bRebuildRecords(CErrorContext* errors) {
    m_keepers.ForgetRecordsOfOldShape();
    return m_layout->bRebuildRecords(*m_table, errors);
}

CTableDescription* CSourceStructure::pGetHostDescription(CErrorContext* errors) {
    if (!m_table || !m_queries.bIsQuery())
        return m_table.Get();
    if (!m_hostTable)
        m_hostTable = m_table->pClone(CloneOption::EveryItemAKey, errors);
    return m_hostTable.Get();
}

}  // namespace ov
