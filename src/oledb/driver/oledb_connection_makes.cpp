// What an OLE DB connection makes of the classes that stand above its own folder: the table description, the
// record source, the items of a layout, the executed statement, and the catalogue's answers. Its cursors are
// made with their back end (oledb_cursor_backend.cpp).
#include "framework/services/text_result.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/description/oledb_table_description.h"
#include "oledb/lists/oledb_table_lister.h"
#include "oledb/lists/relation_list.h"
#include "oledb/source/oledb_data_item.h"
#include "oledb/source/oledb_record_source.h"
#include "oledb/statement/oledb_statement.h"
#include "ov/table_description.h"

namespace ov {

Ref<CTableDescription> COleDbConnection::pNewTableDescription() {
    return MakeRef<COleDbTableDescription>(*this);
}

Ref<CRecordSource> COleDbConnection::pNewRecordSource(CTableDescription* table, CErrorContext* errors) {
    return MakeRef<COleDbRecordSource>(table, *this, errors);
}

Ref<CDataItem> COleDbConnection::pNewDataItem(IItemDescription& description) {
    return COleDbDataItem::pNewFor(description);
}

Ref<CSqlResult> COleDbConnection::pNewResult() {
    return MakeRef<COleDbStatement>(*this);
}

bool COleDbConnection::bTableExists(bool& exists, TextView table, CErrorContext* errors) {
    return COleDbTableDescription::bProbeTable(exists, table, *this, errors);
}

bool COleDbConnection::bListTables(CTypedValue& list, uint32_t options, CErrorContext* errors) {
    return COleDbTableLister(errors).bListTables(list, *this, TableListOptions::FromBits(options), errors);
}

bool COleDbConnection::bListRelations(CTypedValue& list, TextView name, ITableDescription* table,
                                      uint32_t options, CErrorContext* errors) {
    return bOpen(errors) && bCatchErrors({errors, this}, [&] {
               const CWideString relations = ListRelations(*m_ado, table ? table->pszGetTableName() : name,
                                                           TableListOptions::FromBits(options));
               return bSetTextResult(list, relations, errors);
           });
}

}  // namespace ov
