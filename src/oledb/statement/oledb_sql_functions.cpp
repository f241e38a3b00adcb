#include "oledb/statement/oledb_sql_functions.h"

#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/lists/oledb_table_lister.h"

namespace ov {

Flag COleDbSqlFunctions::bListProviderTypes(CTypedValue* list, int32_t connection, uintptr_t) try {
    const ModuleLock lock;
    const auto found = pFindConnection(connection);
    return found && list && found->bListProviderTypes(*list, pGetErrors());
} catch (...) {
    return FailAtEdge(pGetErrors());
}

bool COleDbSqlFunctions::bListTablesOfConnection(CTypedValue& list, IConnection& connection,
                                                 TextView /*filter*/, ListOptions options) {
    return COleDbTableLister(pGetErrors())
        .bListTables(list, COleDbConnection::Of(connection), options, pGetErrors());
}

}  // namespace ov
