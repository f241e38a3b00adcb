/*
 * Makes the connections and SQL functions of the OLE DB driver, and gives the host the list of
 * providers and the list of a provider's types. Both lists come back in a typed value, and an
 * exception that reaches either method is turned into its return flag by FailAtEdge, with the
 * driver's error context.
 */
#include "oledb/driver/oledb_driver.h"

#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "framework/services/text_result.h"
#include "oledb/connection/oledb_connection.h"
#include "oledb/driver/provider_list.h"
#include "oledb/statement/oledb_sql_functions.h"

namespace ov {

Ref<IConnection> COleDbDriver::pNewConnection(TextView key, IConnectionDescription& description) {
    return MakeRef<COleDbConnection>(key, description);
}

Ref<ISqlService> COleDbDriver::pNewSqlFunctions(CErrorContext& errors) {
    return MakeRef<COleDbSqlFunctions>(*this, errors);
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
    // The connection is left as it was found: one that was closed is closed again, even when the
    // listing failed, and one that was already open stays open.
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

}  // namespace ov
