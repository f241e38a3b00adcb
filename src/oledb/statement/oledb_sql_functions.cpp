/*
 * Passes two catalogue requests, for provider types and for tables, on to the connection. The
 * first finds its connection by number, under the module lock, and lets no exception out to the
 * caller.
 */
#include "oledb/statement/oledb_sql_functions.h"

#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"

namespace ov {

Flag COleDbSqlFunctions::bListProviderTypes(CTypedValue* list, int32_t connection, uintptr_t) try {
    const ModuleLock lock;
    const auto found = pFindConnection(connection);
    // An unknown connection number or a null list gives false.
    return found && list && found->bListProviderTypes(*list, pGetErrors());
} catch (...) {
    return FailAtEdge(pGetErrors());
}

bool COleDbSqlFunctions::bListTablesOfConnection(CTypedValue& list, IConnection& connection,
                                                 TextView /*filter*/, ListOptions options) {
    return connection.bListTables(list, options.nBits(), pGetErrors());
}

}  // namespace ov
