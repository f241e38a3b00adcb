// The columns of a query behind the items of the records that it gives.
#pragma once

namespace ov {

class CDataItem;
class CQueryDescription;
class ISqlColumn;
class ISqlSortEntry;

// A composite key is a column of the query but no item of its records, so the two are numbered apart.
ISqlColumn* pGetColumnOf(const CQueryDescription& query, const CDataItem& item);
ISqlSortEntry* pFindSortEntry(const CQueryDescription& query, const CDataItem& item);
bool bItemIsLongText(const CQueryDescription& query, const CDataItem& item);

}  // namespace ov
