// The host's entries: each finds its connection or its statement under the lock, and does one thing.
#include "sql/functions/sql_functions.h"

#include "foundation/text/format.h"
#include "framework/description/table_description.h"
#include "framework/driver/driver.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "sql/result/sql_result.h"

namespace ov {

namespace {

using FunctionsSite = SiteIn<SourceFile::SqlFunctions>;

// Begin, commit and rollback must pass the same name, so they share this one.
constexpr TextView kTransactionName = u"SQLTransaction";

// Raised before each use, so the first connection gets 1. It also goes up when the connection then
// fails.
int32_t gnLastConnectNumber = 0;  // under the module lock

// The host counts columns from 1, and may pass any number.
int32_t nColumnIndex(int32_t number) {
    // Column 1 becomes 0, and 0 becomes -1. The lowest number is passed on as it is, because
    // subtracting from it would overflow; it is negative anyway.
    return number == INT32_MIN ? number : number - 1;
}

// The returned pointer carries a reference of its own, which outlasts the local one and is the
// receiver's to give back.
ITableDescription* pForHost(const Ref<CTableDescription>& description) {
    return Ref<ITableDescription>(description).Detach();
}

}  // namespace

// For a number that names nothing, both answer false or null.

template <class Operation>
auto CSqlFunctions::OnConnection(int32_t id, Operation operation) {
    // The lock comes before the reset, since the error context is shared by the entries. Errors of
    // the previous call are gone from here on, even if the number names no connection.
    const ModuleLock lock;
    m_errors->Reset();
    // The lease is held in a local so that it lasts until the operation has finished.
    const ConnectionLease connection = pFindConnection(id);
    using Result = std::invoke_result_t<Operation, CConnectionBase&>;
    return connection ? operation(connection->SqlForm()) : Result();
}

template <class Operation>
auto CSqlFunctions::OnStatement(int32_t id, Operation operation) {
    using Result = std::invoke_result_t<Operation, CSqlResult&>;
    // Zero stands for no statement, as bExecute hands it out. It is answered without the lock, and
    // the errors of the previous call stay as they are.
    if (id == 0)
        return Result();
    const ModuleLock lock;
    m_errors->Reset();
    CSqlResult* result = pFindStatement(id);
    return result ? operation(*result) : Result();
}

CSqlResult* CSqlFunctions::pLookUpStatement(int32_t id) {
    const auto found = m_statements.find(id);
    if (found == m_statements.end())
        return nullptr;
    // The pointer is a plain one and holds no reference, so m_last must be cleared whenever its
    // entry may leave the map. A number that isn't found leaves the remembered statement in place.
    m_last = {id, found->second.Get()};
    return m_last.result;
}

CSqlFunctions::CSqlFunctions(CDriver& driver, CErrorContext& errors) : m_driver(&driver), m_errors(&errors) {}

CSqlFunctions::~CSqlFunctions() = default;

void CSqlFunctions::ForgetDriver() {
    // Cleared before the map, which holds the results that m_last points to. Afterwards no
    // statement is found, and with the driver null no connection is either.
    m_last = {};
    m_statements.clear();
    m_driver = nullptr;
}

// The handler covers the whole function, here as in the other entries, so an exception ends in
// FailAtEdge, which supplies the return value instead.
IErrorContext* CSqlFunctions::pGetErrorContext() try { return m_errors.Get(); } catch (...) {
    return FailAtEdge(m_errors.Get());
}

int32_t CSqlFunctions::nGetErrorContext(IErrorContext** errors, uintptr_t, uintptr_t) try {
    // A null pointer is allowed, and the answer is still 0.
    if (errors)
        *errors = pGetErrorContext();
    return 0;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bSetHostValues(uintptr_t first, uintptr_t second) try {
    const ModuleLock lock;
    // False once the driver has been forgotten. Unlike most entries, this one leaves earlier
    // errors in place.
    return m_driver && m_driver->bSetHostValues(first, second);
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

ConnectionLease CSqlFunctions::pFindConnection(int32_t id) const {
    return m_driver ? m_driver->pFindConnectionById(id) : ConnectionLease();
}

Flag CSqlFunctions::bConnect(int32_t* connection, IConnectionDescription* description) try {
    const ModuleLock lock;
    m_errors->Reset();
    // Written before the other checks, so that a failed call leaves 0 in the caller's variable and
    // not an old number.
    if (connection)
        *connection = 0;
    if (!connection || !description || !m_driver)
        return false;

    // The counter sets apart two connections with the same description: the first key ends in
    // ";SQLConnecte1", the next in ";SQLConnecte2".
    const CWideString key =
        FormatConnectionKey(*description) + Format(u";SQLConnecte%d", ++gnLastConnectNumber);
    const ConnectionLease made = m_driver->pCreateConnection(key, *description);
    // The number goes out only after the connection has really been made. A connection that was
    // created but couldn't connect is reported as false with 0.
    if (!made || !m_driver->bConnect(*made))
        return false;
    *connection = made->nGetId();
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bDisconnect(int32_t connection) try {
    const ModuleLock lock;
    m_errors->Reset();
    // The answer is true whatever the number names, and also when there is no driver left.
    if (m_driver)
        m_driver->DisconnectById(connection);
    return true;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Ref<CSqlResult> CSqlFunctions::pRun(IConnection& connection, TextView sql, const SqlParameterList* parameters,
                                    CErrorContext* errors) {
    // Every run gets a new result, so running another statement doesn't disturb the rows of one
    // still being read. A result that fails to execute is dropped here.
    Ref<CSqlResult> result = connection.SqlForm().pNewResult();
    return result && result->bExecute(sql, parameters, errors) ? result : nullptr;
}

Flag CSqlFunctions::bExecute(int32_t* statement, int32_t connection, const char16_t* sql,
                             const SqlParameterList* parameters, uint32_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        const Ref<CSqlResult> result = pRun(found, sql, parameters, pGetErrors());
        // A statement is kept only if it has columns to read and the caller gave a place for its
        // number. An UPDATE without columns therefore answers true with number 0, and its result
        // goes away when the lambda ends.
        const bool kept = statement && result && result->nGetColumnCount() > 0;
        if (kept) {
            // Storing under a number already in the map would release the old result, so the
            // remembered pointer goes first.
            m_last = {};
            m_statements[result->nGetSerialNumber()] = result;
        }
        if (statement)
            *statement = kept ? result->nGetSerialNumber() : 0;
        // Tells whether the SQL ran, not whether the statement was kept.
        return static_cast<bool>(result);
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bFreeStatement(uintptr_t, int32_t statement, uintptr_t) try {
    OnStatement(statement, [&](CSqlResult&) {
        // Cleared before the erase, which drops the map's reference and may destroy the result.
        m_last = {};
        return m_statements.erase(statement);
    });
    // Any number but 0 counts as freed, even one that names no statement. Freeing twice is
    // therefore no failure.
    return statement != 0;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bFetch(uintptr_t, int32_t statement, uint32_t) try {
    // Moving on can succeed and still end up past the last row, so the end is tested as well. The
    // caller gets false both at the end and on failure, and has to look at the error context to
    // tell them apart.
    return OnStatement(
        statement, [&](CSqlResult& result) { return result.bFetchNext(pGetErrors()) && !result.bIsAtEnd(); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetColumnCount(int32_t* count, uintptr_t, int32_t statement, uintptr_t) try {
    if (!count)
        return false;
    *count = 0;
    // Number 0 is what bExecute gives for SQL without columns, so it succeeds here with a count of
    // 0. Another number that names no statement gives false, also with a count of 0.
    return statement == 0 || OnStatement(statement, [&](CSqlResult& result) {
               *count = result.nGetColumnCount();
               return true;
           });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetColumnName(CTypedValue* name, uintptr_t, int32_t statement, int32_t column,
                                   uintptr_t) try {
    return OnStatement(statement, [&](CSqlResult& result) {
        // A null target is tested inside the operation, so the errors are reset even then. The
        // host's column number is shifted to count from 0.
        return name && result.bGetColumnName(*name, nColumnIndex(column), pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetColumnNames(CTypedValue* list, uintptr_t, int32_t statement, uintptr_t) try {
    return OnStatement(
        statement, [&](CSqlResult& result) { return list && result.bGetColumnNames(*list, pGetErrors()); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetColumnText(CTypedValue* text, uintptr_t, int32_t statement, int32_t column,
                                   uint32_t) try {
    return OnStatement(statement, [&](CSqlResult& result) {
        return text && result.bGetColumnText(*text, nColumnIndex(column), pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetColumnBinary(CTypedValue* bytes, uintptr_t, int32_t statement, int32_t column,
                                     uint32_t) try {
    return OnStatement(statement, [&](CSqlResult& result) {
        return bytes && result.bGetColumnBinary(*bytes, nColumnIndex(column), pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bGetRowText(CTypedValue* text, uintptr_t, int32_t statement, const char16_t* separator,
                                int32_t columnLimit, uint32_t) try {
    return OnStatement(statement, [&](CSqlResult& result) {
        // The limit goes on unchanged: it is not a column number, so it isn't shifted.
        return text && result.bGetRowText(*text, separator, columnLimit, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

ITableDescription* CSqlFunctions::pDescribeStatement(uintptr_t, int32_t statement, uintptr_t) try {
    return OnStatement(statement, [&](CSqlResult& result) {
        // The description comes from the statement's own connection. If it can't be built from the
        // columns, the local reference releases it and the host gets null.
        const Ref<CTableDescription> description = result.GetConnection().pNewTableDescription();
        return description->bBuildFromColumns(result) ? pForHost(description) : nullptr;
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bBeginTransaction(uintptr_t, int32_t connection, uintptr_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        // Outcome and errors are the connection's own; an unknown connection gives false without
        // an error being added here.
        return found.bBeginTransaction(kTransactionName, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bCommitTransaction(int32_t connection, uintptr_t, uintptr_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        return found.bCommitTransaction(kTransactionName, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bRollbackTransaction(int32_t connection, uintptr_t, uintptr_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        return found.bRollbackTransaction(kTransactionName, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bLockTable(int32_t connection, const char16_t* table, uint32_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        // A lock lasts no longer than its transaction, so outside one the call is refused before
        // the database is asked. The error names the table.
        if (!found.bInTransaction())
            return bReport({pGetErrors(), &found}, ErrorId::TransactionRequired, FunctionsSite{3},
                           OnItem{table});
        // The connection must be open before it can lock, and a failure to open skips the lock.
        return found.bOpen(pGetErrors()) && found.bLockTable(table, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bSelectForUpdate(int32_t connection, const char16_t* sql, uint32_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        // The same condition as in bLockTable, since rows selected for update are also released
        // when the transaction ends.
        if (!found.bInTransaction())
            return bReport({pGetErrors(), &found}, ErrorId::TransactionRequired, FunctionsSite{2});
        return found.bOpen(pGetErrors()) && found.bLockForUpdate(sql, pGetErrors());
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bListTables(CTypedValue* list, int32_t connection, const char16_t* filter,
                                uint32_t options) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        // The host's option bits are decoded here, so the listing itself works with named options.
        return list && bListTablesOfConnection(*list, found, filter, ListOptions::FromBits(options));
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CSqlFunctions::bListColumns(CTypedValue* list, int32_t connection, const char16_t* table, uint32_t) try {
    return OnConnection(connection, [&](CConnectionBase& found) {
        return list && bListColumnsOfConnection(*list, found, table);
    });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

// SQL itself has no way to ask for them.
Flag CSqlFunctions::bListProviderTypes(CTypedValue* list, int32_t /*connection*/, uintptr_t) try {
    const ModuleLock lock;
    m_errors->Reset();
    // No connection is looked up, so any number gives an empty list. The result is false only when
    // there is nowhere to put it.
    if (list)
        list->SetText({});
    return list != nullptr;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

ITableDescription* CSqlFunctions::pDescribeTable(int32_t connection, const char16_t* table, uintptr_t) try {
    // The loaded description is handed to the host with its own reference, as in
    // pDescribeStatement.
    return OnConnection(connection,
                        [&](CConnectionBase& found) { return pForHost(pLoadTable(table, found)); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

}  // namespace ov
