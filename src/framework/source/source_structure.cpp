// Bringing the description, the database's columns and the record layout together.
#include "framework/source/source_structure.h"
#include "framework/ports/cursor_position.h"
#include "framework/source/record_source.h"
#include "framework/source/source_query.h"
#include "framework/source/source_table.h"

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

CSourceStructure::CSourceStructure(CRecordSource& source) : CSourcePart(source) {}

CSourceStructure::~CSourceStructure() = default;

Ref<CTableDescription> CSourceStructure::pCreateTableDescription() const {
    return m_source.m_connection->pNewTableDescription();
}

// The columns of our table as the database has them; null when it has no such table.
Ref<CTableDescription> CSourceStructure::pDescribeTable(CErrorContext* errors) const {
    if (!m_source.m_connection->bOpen(errors))
        return nullptr;
    Ref<CTableDescription> columns = pCreateTableDescription();
    return columns->bLoadByName(m_source.pszGetTableName(), LoadDepth::ExistenceOnly, errors) ? columns
                                                                                              : nullptr;
}

bool CSourceStructure::bDescribeFromCursor(ICursor& cursor) {
    const Ref<CTableDescription> columns = pCreateTableDescription();
    columns->SetFileName(m_source.pszGetFileName());
    columns->SetTableName(m_source.pszGetFileName());
    if (!cursor.bDescribeResultAndMarkKind(*columns, m_source.m_errors.Get()))
        return false;
    TakeDatabaseDescription(*columns, m_source.m_errors.Get());
    return true;
}

Ref<CRecordLayout> CSourceStructure::pCreateScratchLayout(CErrorContext* errors) {
    Ref<CRecordLayout> layout = MakeRef<CRecordLayout>(&m_source);
    return layout->bBuild(*m_source.m_table, m_columns.Get(), *m_source.m_connection, errors) ? layout
                                                                                              : nullptr;
}

bool CSourceStructure::bBuildRecordLayout(CErrorContext* errors) {
    if (!m_source.Table().bCheckDescription())
        return false;
    // Not earlier: only an open connection knows its quotes.
    m_sqlTableName = m_source.m_connection->QuoteIdentifier(m_source.pszGetTableName(), errors);

    if (m_source.m_layout)
        BindColumns();
    else
        m_source.m_layout = pCreateScratchLayout(errors);
    if (!m_source.m_layout)
        return false;

    if (m_source.m_query.description) {
        m_source.m_query.description->BindLayout(m_source.m_layout.Get());
        if (!m_source.bIsUnparsedQuery())
            m_source.Queries().ResolveItemQualifiers(*m_source.m_table, errors);
    }
    return true;
}

void CSourceStructure::BindColumns() {
    if (!m_columns)
        return;
    for (const Ref<CDataItem>& item : m_source.m_layout->GetItems()) {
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
    if (m_source.m_table && m_source.m_table != m_columns) {
        for (size_t index = 0; index < columns.Items().size(); ++index)
            reshaped |= bAdaptItemToColumn(index, *columns.Items()[index], errors);
    }
    if (reshaped)
        m_source.m_table->ComputeOffsets();
    if (m_source.m_layout && (!reshaped || bRebuildRecords(errors)))
        bBuildRecordLayout(errors);
}

// Answers whether the item's storage may have changed.
bool CSourceStructure::bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors) {
    CItemDescription* item = m_source.pFindKey(column.pszGetName());
    if (!item) {
        // The database names a query's computed columns as it likes, but keeps their order.
        if (!m_source.bIsQuerySource() || index >= m_source.m_table->Items().size())
            return false;
        item = m_source.m_table->Items()[index].Get();
        item->SetName(column.pszGetName());
        if (CDataItem* renamed =
                m_source.m_layout ? m_source.m_layout->pGetItem(static_cast<int>(index)) : nullptr)
            renamed->BuildSqlNames(errors);
    }
    if (!column.bIsWritable())
        item->SetWritable(false);

    // The type of a computed column was only a guess.
    if (!m_source.bIsQuerySource() || item->nGetQueryColumnKind() == 0 || item->bIsMemo() != column.bIsMemo())
        return false;
    if (!item->bCanHold(column, TextWidth::Normalise)) {
        item->TakeColumnType(column);
        return true;
    }
    return !item->bCanHold(column, TextWidth::Distinguish);
}

// No record of the old shape may survive, wherever it is kept.
bool CSourceStructure::bRebuildRecords(CErrorContext* errors) {
    m_source.Positions().Clear();
    m_source.StoredRecord().Forget();
    for (const Ref<ICursor>& cursor : m_source.Cursors().Snapshot())
        cursor->Position().ResetCurrentRecord();
    m_source.m_rowCache->Clear();
    return m_source.m_layout->bRebuildRecords(*m_source.m_table, errors);
}

}  // namespace ov
