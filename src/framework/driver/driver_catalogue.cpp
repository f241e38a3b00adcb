// What the host asks about a database: its tables, their structure, and the lists.
#include "framework/description/table_description.h"
#include "framework/driver/driver.h"
#include "framework/ports/connection.h"
#include "framework/ports/sql_service.h"
#include "framework/services/host_edge.h"
#include "framework/services/text_result.h"

namespace ov {

Ref<CTableDescription> CDriver::pDescribeTable(TextView table, IConnection& connection) {
    const Ref<CTableDescription> description = connection.pNewTableDescription();
    return description->bLoadByName(table, LoadDepth::Structure, m_errors.Get()) ? description : nullptr;
}

ITableDescription* CDriver::pDescribeTableOn(const char16_t* table, IConnectionDescription* description) try {
    const Entry entry(*this);
    const ConnectionLease connection = pGetOpenConnection(*description);
    return connection ? Ref<ITableDescription>(pDescribeTable(table, *connection)).Detach() : nullptr;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bTableExistsOn(Flag* exists, const char16_t* table, IConnectionDescription* description) try {
    const Entry entry(*this);
    const ConnectionLease connection = pGetOpenConnection(*description);
    bool found = false;
    const bool known = connection && connection->bTableExists(found, table, m_errors.Get());
    *exists = found;
    return known;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bListTables(CTypedValue* list, IConnectionDescription* description, uint32_t options) try {
    const Entry entry(*this);
    ISqlService* functions = pGetSqlFunctions();
    const ConnectionLease connection = functions ? pGetOpenConnection(*description) : ConnectionLease();
    return connection &&
           functions->bListTablesOfConnection(*list, *connection, {}, ListOptions::FromBits(options));
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bListSchemas(CTypedValue* list, IConnectionDescription* description, uint32_t options) try {
    const Entry entry(*this);
    ISqlService* functions = pGetSqlFunctions();
    const ConnectionLease connection = functions ? pGetOpenConnection(*description) : ConnectionLease();
    CWideString text;
    return connection && functions->bListSchemas(text, *connection, ListOptions::FromBits(options)) &&
           bSetTextResult(*list, text, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bListRelationsOn(CTypedValue* list, const char16_t* name, ITableDescription* table,
                               IConnectionDescription* description, uint32_t options) try {
    const ModuleLock lock;
    return pGetConnection(*description)->bListRelations(*list, name, table, options, m_errors.Get());
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bListProviderTypes(IConnectionDescription*, CTypedValue* list) try {
    const ModuleLock lock;
    ISqlService* functions = pGetSqlFunctions();
    if (!functions)
        return bGetEmptyText(list, 0);
    functions->bListProviderTypes(list, 0, 0);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CDriver::bListProviders(CTypedValue*) try {
    const ModuleLock lock;
    return bReportNotSupported(Site{SourceFile::Driver, 6});
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

}  // namespace ov
