// Bringing the description, the database's columns and the record layout together.
#include "framework/source/record_source.h"

#include "framework/description/query_description.h"
#include "framework/ports/driver_port.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

Ref<CTableDescription> CRecordSource::pCreateTableDescription() const {
    return gpDriverPort->pNewTableDescription(*m_connection);
}

// The columns of our table as the database has them; null when it has no such table.
Ref<CTableDescription> CRecordSource::pDescribeTable(CErrorContext* errors) const {
    if (!m_connection->bOpen(errors))
        return nullptr;
    Ref<CTableDescription> columns = pCreateTableDescription();
    return columns->bLoadByName(pszGetTableName(), LoadDepth::ExistenceOnly, errors) ? columns : nullptr;
}

bool CRecordSource::bDescribeFromCursor(ICursor& cursor) {
    const Ref<CTableDescription> columns = pCreateTableDescription();
    columns->SetFileName(pszGetFileName());
    columns->SetTableName(pszGetFileName());
    if (!cursor.bDescribeResultAndMarkKind(*columns, m_errors.Get()))
        return false;
    TakeDatabaseDescription(*columns, m_errors.Get());
    return true;
}

Ref<CRecordLayout> CRecordSource::pCreateScratchLayout(CErrorContext* errors) {
    Ref<CRecordLayout> layout = MakeRef<CRecordLayout>(this);
    return layout->bBuild(*m_table, m_columns.Get(), *m_connection, errors) ? layout : nullptr;
}

bool CRecordSource::bBuildRecordLayout(CErrorContext* errors) {
    if (!bCheckDescription())
        return false;
    // Not earlier: only an open connection knows its quotes.
    m_sqlTableName = m_connection->QuoteIdentifier(pszGetTableName(), errors);

    if (m_layout)
        BindColumns();
    else
        m_layout = pCreateScratchLayout(errors);
    if (!m_layout)
        return false;

    if (m_query.description) {
        m_query.description->BindLayout(m_layout.Get());
        if (!bIsUnparsedQuery())
            ResolveItemQualifiers(*m_table, errors);
    }
    return true;
}

void CRecordSource::BindColumns() {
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

void CRecordSource::TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors) {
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
bool CRecordSource::bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors) {
    CItemDescription* item = pFindKey(column.pszGetName());
    if (!item) {
        // The database names a query's computed columns as it likes, but keeps their order.
        if (!bIsQuerySource() || index >= m_table->Items().size())
            return false;
        item = m_table->Items()[index].Get();
        item->SetName(column.pszGetName());
        if (CDataItem* renamed = m_layout ? m_layout->pGetItem(static_cast<int>(index)) : nullptr)
            renamed->BuildSqlNames(errors);
    }
    if (!column.bIsWritable())
        item->SetWritable(false);

    // The type of a computed column was only a guess.
    if (!bIsQuerySource() || item->nGetQueryColumnKind() == 0 || item->bIsMemo() != column.bIsMemo())
        return false;
    if (!item->bCanHold(column, TextWidth::Normalise)) {
        item->TakeColumnType(column);
        return true;
    }
    return !item->bCanHold(column, TextWidth::Distinguish);
}

// No record of the old shape may survive, wherever it is kept.
bool CRecordSource::bRebuildRecords(CErrorContext* errors) {
    m_positions.clear();
    m_pinnedRow.Reset();
    m_unsavedReader = nullptr;
    for (const Ref<ICursor>& cursor : m_cursors.Snapshot())
        cursor->ResetCurrentRecord();
    m_rowCache->Clear();
    return m_layout->bRebuildRecords(*m_table, errors);
}

}  // namespace ov
