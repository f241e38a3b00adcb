// The language's SQL functions, on the driver's connections. Every entry of the host takes the module
// lock; the other operations expect it held.
#pragma once

#include <map>

#include "framework/ports/sql_service.h"
#include "framework/services/connection_lease.h"
#include "framework/services/host_counted.h"
#include "sql/connection/connection_base.h"

namespace ov {

class CWideStringArray;

class CSqlFunctions : public CHostCountedGivingBackAll<CSqlFunctions, ISqlService> {
public:
    ~CSqlFunctions() override;

    // Where the host's count positions record a failure (framework/services/host_counted.h). The driver may
    // still hold the object, so the position that gives back all the host's references only ends its part.
    CErrorContext* pErrorsAtEdge() const { return m_errors.Get(); }

    int32_t nGetInterfaceKind() final { return kKind; }
    int32_t nGetInterfaceRevision() final { return kRevision; }
    IErrorContext* pGetErrorContext() final;
    int32_t nGetErrorContext(IErrorContext** errors, uintptr_t, uintptr_t) final;
    Flag bSetHostValues(uintptr_t first, uintptr_t second) final;

    Flag bConnect(int32_t* connection, IConnectionDescription* description) final;
    Flag bDisconnect(int32_t connection) final;

    Flag bExecute(int32_t* statement, int32_t connection, const char16_t* sql,
                  const SqlParameterList* parameters, uint32_t) final;
    Flag bFreeStatement(uintptr_t, int32_t statement, uintptr_t) final;
    Flag bFetch(uintptr_t, int32_t statement, uint32_t) final;
    Flag bGetColumnCount(int32_t* count, uintptr_t, int32_t statement, uintptr_t) final;
    Flag bGetColumnName(CTypedValue* name, uintptr_t, int32_t statement, int32_t column, uintptr_t) final;
    Flag bGetColumnNames(CTypedValue* list, uintptr_t, int32_t statement, uintptr_t) final;
    Flag bGetColumnText(CTypedValue* text, uintptr_t, int32_t statement, int32_t column, uint32_t) final;
    Flag bGetColumnBinary(CTypedValue* bytes, uintptr_t, int32_t statement, int32_t column, uint32_t) final;
    Flag bGetRowText(CTypedValue* text, uintptr_t, int32_t statement, const char16_t* separator,
                     int32_t columnLimit, uint32_t) final;
    ITableDescription* pDescribeStatement(uintptr_t, int32_t statement, uintptr_t) final;

    Flag bBeginTransaction(uintptr_t, int32_t connection, uintptr_t) final;
    Flag bCommitTransaction(int32_t connection, uintptr_t, uintptr_t) final;
    Flag bRollbackTransaction(int32_t connection, uintptr_t, uintptr_t) final;
    Flag bLockTable(int32_t connection, const char16_t* table, uint32_t) final;
    Flag bSelectForUpdate(int32_t connection, const char16_t* sql, uint32_t) final;

    Flag bListTables(CTypedValue* list, int32_t connection, const char16_t* filter, uint32_t options) final;
    Flag bListColumns(CTypedValue* list, int32_t connection, const char16_t* table, uint32_t) final;
    Flag bListProviderTypes(CTypedValue* list, int32_t connection, uintptr_t) override;
    ITableDescription* pDescribeTable(int32_t connection, const char16_t* table, uintptr_t) final;

    void ForgetDriver() final;
    // Through INFORMATION_SCHEMA. `filter` is SQL, which goes on from the condition on the table's type.
    bool bListTablesOfConnection(CTypedValue& list, IConnection& connection, TextView filter,
                                 ListOptions options) override;
    bool bListSchemas(CWideString& list, IConnection& connection, ListOptions options) final;
    // Only on MySQL; on any other database the list stays as it is.
    bool bListRelations(CTypedValue& list, IConnection& connection, TextView table,
                        CTableDescription* description, ListOptions options) final;

protected:
    CSqlFunctions(CDriver& driver, CErrorContext& errors);

    CErrorContext* pGetErrors() const { return m_errors.Get(); }
    ConnectionLease pFindConnection(int32_t id) const;

private:
    template <class Operation>
    auto OnConnection(int32_t id, Operation operation);
    template <class Operation>
    auto OnStatement(int32_t id, Operation operation);
    // Null for none. A program reads the columns of one statement after another, so the last one found is
    // remembered. Whatever changes the statements forgets it.
    CSqlResult* pFindStatement(int32_t id) {
        return id == m_last.id && m_last.result ? m_last.result : pLookUpStatement(id);
    }
    CSqlResult* pLookUpStatement(int32_t id);

    bool bListColumnsOfConnection(CTypedValue& list, CConnectionBase& connection, TextView table);
    // Null on failure.
    Ref<CSqlResult> pRun(IConnection& connection, TextView sql, const SqlParameterList* parameters,
                         CErrorContext* errors);
    template <class Visitor>
    bool bForEachRow(IConnection& connection, TextView sql, Visitor visit);
    bool bCollectFirstColumn(CWideStringArray& values, IConnection& connection, TextView sql);
    CWideString RelationLines(TextView definition, TextView table, CTableDescription* description,
                              IConnection& connection);
    Ref<CTableDescription> pLoadTable(TextView table, IConnection& connection);

    CDriver* m_driver;
    const Ref<CErrorContext> m_errors;
    std::map<int32_t, Ref<CSqlResult>> m_statements;  // by serial number
    struct {
        int32_t id = 0;
        CSqlResult* result = nullptr;  // held by m_statements
    } m_last;
};

}  // namespace ov
