// What a record source runs in place of a table.

#include "framework/source/source_query.h"
#include "framework/description/query_description.h"
#include "framework/record/record_layout.h"

namespace ov {

// This adds to the record that Begin started. Begin replaces the whole of it, so it must come
// first, or the description and the join option would be lost.
void CSourceQuery::TakeQuery(ISqlModule& query, bool hasJoin) {
    m_query.description = MakeRef<CQueryDescription>(query);
    if (hasJoin)
        m_query.options.Set(OpenOption::HasJoin);
}

// The description, the options and the first read's key are left as they are.
void CSourceQuery::ForgetRun() {
    m_query.preparedCursor.Reset();
    m_query.keyCursorReady = false;
}

bool CSourceQuery::bIsExternalQuery() const {
    return m_query.description && !bIsUnparsed() && m_query.description->bHasRowLimit(m_context.Connection());
}

bool CSourceQuery::bIsMultiTableQuery() const {
    return m_query.description && m_query.description->nGetFileCount() > 1;
}

// A qualifier that the host query knows as one of its tables is quoted under that table's own
// name. One that it does not know, or that comes without any query, is quoted as it stands.
CWideString CSourceQuery::QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const {
    const char16_t* qualifier = item.pszGetBaseTable();
    if (TextView(qualifier).empty())
        return {};
    const ITableDescription* table =
        m_query.description ? m_query.description->HostQuery().pFindTable(qualifier) : nullptr;
    return m_context.Connection().QuoteIdentifier(table ? table->pszGetTableName() : qualifier, errors);
}

void CSourceQuery::ResolveItemQualifiers(const CTableDescription& table, CRecordLayout& layout,
                                         CErrorContext* errors) {
    int index = 0;
    for (const Ref<CItemDescription>& description : table.Items()) {
        // Items and descriptions are paired by position alone, so the index moves on even for
        // those that are skipped below.
        CDataItem* item = layout.pGetItem(index++);
        const TextView qualifier = description->pszGetQueryTable();
        if (!item || qualifier.empty())
            continue;
        const CWideString resolved =
            m_query.description ? m_query.description->ResolveName(qualifier) : CWideString();
        // A qualifier that the query cannot resolve serves as its own alias.
        const TextView alias = resolved.bIsEmpty() ? qualifier : resolved.View();
        item->SetTableAlias(alias, m_context.Connection().QuoteIdentifier(alias, errors));
    }
}

}  // namespace ov
