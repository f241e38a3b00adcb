/*
 * Links a data item to the query that reads it: its column is found by the item's index, and from
 * that follow its sort entry and whether its value is a long text.
 */
#include "framework/record/query_columns.h"

#include "foundation/host/host_services.h"
#include "framework/description/query_description.h"
#include "framework/record/data_item.h"

namespace ov {

ISqlColumn* pGetColumnOf(const CQueryDescription& query, const CDataItem& item) {
    return query.pGetRecordColumn(item.nGetIndex());
}

// Not by name: two columns of a join may share one, and the database renames computed columns.
ISqlSortEntry* pFindSortEntry(const CQueryDescription& query, const CDataItem& item) {
    const auto bIsSameColumn = [&](ISqlColumn& column) {
        // A column of another kind than 0 is never matched by name, only as the same object in the
        // loop below.
        if (column.nGetColumnKind() != 0 || !bEqualNoCase(column.pszGetColumnName(), item.pszGetColumnName()))
            return false;
        const CWideString resolved = query.ResolveName(column.pszGetQualifier());
        // A qualifier that the query does not resolve is compared as it stands.
        return bEqualNoCase(resolved.bIsEmpty() ? TextView(column.pszGetQualifier()) : resolved.View(),
                            item.pszGetTableAlias());
    };
    for (const Ref<ISqlSortEntry>& entry : query.SortEntries()) {
        ISqlColumn* column = query.pGetItem(entry->nGetColumnIndex());
        if (column && (column == pGetColumnOf(query, item) || bIsSameColumn(*column)))
            return entry.Get();
    }
    return nullptr;
}

bool bItemIsLongText(const CQueryDescription& query, const CDataItem& item) {
    ISqlColumn* column = pGetColumnOf(query, item);
    if (!column)
        return false;
    // For kind 0 the item's own description decides; for other kinds the column is examined.
    if (column->nGetColumnKind() == 0)
        return item.bIsMemo();
    return CQueryDescription::bComputesLongValue(*column);
}

}  // namespace ov
