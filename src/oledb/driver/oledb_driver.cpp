#include "oledb/driver/oledb_driver.h"

#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "framework/services/text_result.h"
#include "oledb/ado/variant_value_buffer.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/connection/oledb_sql_statement.h"
#include "oledb/description/oledb_table_description.h"
#include "oledb/driver/provider_list.h"
#include "oledb/lists/relation_list.h"
#include "oledb/source/oledb_data_item.h"
#include "oledb/source/oledb_record_source.h"
#include "oledb/statement/oledb_sql_functions.h"

namespace ov {

Ref<IConnection> COleDbDriver::pNewConnection(TextView key, IConnectionDescription& description) {
    return MakeRef<COleDbConnection>(key, description);
}

Ref<ISqlService> COleDbDriver::pNewSqlFunctions(CErrorContext& errors) {
    return MakeRef<COleDbSqlFunctions>(*this, errors);
}

Ref<CTableDescription> COleDbDriver::pNewTableDescription(IConnection& connection) {
    return MakeRef<COleDbTableDescription>(COleDbConnection::Of(connection));
}

Ref<CRecordSource> COleDbDriver::pNewRecordSource(CTableDescription* table, IConnection& connection,
                                                  CErrorContext* errors) {
    return MakeRef<COleDbRecordSource>(table, COleDbConnection::Of(connection), errors);
}

Ref<CDataItem> COleDbDriver::pNewDataItem(IItemDescription& description) {
    const ItemType type = description.nGetType();
    if (type <= ItemType::None || type == ItemType::NoItem || type > ItemType::Linked2)
        return nullptr;
    return MakeRef<COleDbDataItem>(description);
}

Ref<IStatement> COleDbDriver::pNewSqlStatement(IConnection& connection) {
    return MakeRef<COleDbSqlStatement>(COleDbConnection::Of(connection));
}

Ref<CItemValueBuffer> COleDbDriver::pNewValueBuffer(IConnection& connection) {
    return MakeRef<CVariantValueBuffer>(&connection);
}

Ref<IValueRef> COleDbDriver::pNewValueRef(CItemValueBuffer& value, size_t position, ValueRefFlags flags,
                                          TextView name) {
    return MakeRef<CSqlValueRef>(value, position, flags, name);
}

bool COleDbDriver::bTableExists(bool& exists, TextView table, IConnection& connection) {
    return COleDbTableDescription::bProbeTable(exists, table, COleDbConnection::Of(connection),
                                               &ErrorContext());
}

Flag COleDbDriver::bListProviders(CTypedValue* list) try {
    // Loading the enumerator can be slow, and needs nothing that other threads share.
    const CWideString providers = ListProviders();
    const ModuleLock lock;
    return bSetTextResult(*list, providers, &ErrorContext());
} catch (...) {
    return FailAtEdge(&ErrorContext());
}

Flag COleDbDriver::bListProviderTypes(IConnectionDescription* description, CTypedValue* list) try {
    const ModuleLock lock;
    CErrorContext* errors = &ErrorContext();
    errors->Reset();
    const ConnectionLease connection = pGetConnection(*description);
    const bool wasOpen = connection->bIsOpen();
    if (!connection->bOpen(errors))
        return false;
    const bool listed = connection->bListProviderTypes(*list, errors);
    if (!wasOpen)
        connection->bClose(errors);
    return listed;
} catch (...) {
    return FailAtEdge(&ErrorContext());
}

bool COleDbDriver::bListRelations(IConnection& connection, TextView name, ITableDescription* table,
                                  CTypedValue& list, uint32_t options) {
    CErrorContext* errors = &ErrorContext();
    return connection.bOpen(errors) && bCatchErrors({errors, &connection}, [&] {
               const CWideString relations = ListRelations(
                   COleDbConnection::Of(connection).GetAdoConnection(),
                   table ? table->pszGetTableName() : name, TableListOptions::FromBits(options));
               return bSetTextResult(list, relations, errors);
           });
}

}  // namespace ov
