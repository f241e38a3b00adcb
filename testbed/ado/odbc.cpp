/*
 * Runs SQL through the ODBC driver manager and turns failing return codes into OdbcError by way of
 * bCheck. A connection is opened from the connection string of its data source; Execute then hands
 * out a statement that owns its handle, and rows come from bFetch followed by bAppendValue, or
 * through bound buffers. Connections share one environment handle, and a process-wide lock covers
 * connecting and disconnecting. Begin turns autocommit off until Commit or Rollback turns it on
 * again.
 */
#include "testbed/ado/odbc.h"

// The ODBC headers of Windows stand on this one.
#if __has_include(<windows.h>)
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

#include "testbed/ado/database/engine.h"

namespace ov::testbed {
namespace {

// Drivers set themselves up at their first connection and tear down at their last, without a lock.
std::mutex connectLock;

// ODBC wants non-const pointers even for text it only reads. An empty view may hold a null
// pointer, hence the literal. The text need not end in a zero, so pass its length too, unless it
// comes from a std::string.
SQLCHAR* Native(std::string_view text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.empty() ? "" : text.data()));
}

// ODBC takes integer attributes in the pointer argument itself; the result is no address.
SQLPOINTER NumberAttribute(uintptr_t number) {
    return reinterpret_cast<SQLPOINTER>(number);
}

// Reads the first diagnostic record only. Call it before any other call on the same handle, which
// would discard the record. If there is none, the values set beforehand are what the caller gets.
OdbcError LastError(SQLSMALLINT kind, SQLHANDLE handle) {
    char state[SQL_SQLSTATE_SIZE + 1] = "HY000";
    char message[2048] = "The ODBC call failed without a diagnostic.";
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(kind, handle, 1, reinterpret_cast<SQLCHAR*>(state), &native,
                  reinterpret_cast<SQLCHAR*>(message), sizeof message, &length);
    return OdbcError({message, state, static_cast<int32_t>(native)});
}

// False when there is no data.
bool bCheck(SQLRETURN result, SQLSMALLINT kind, SQLHANDLE handle) {
    // SQL_SUCCEEDED does not cover SQL_NO_DATA, which is no error here and so is tested apart.
    // Success with a warning passes as success.
    if (result != SQL_NO_DATA && !SQL_SUCCEEDED(result))
        throw LastError(kind, handle);
    return result != SQL_NO_DATA;
}

// Lives as long as the process.
SQLHENV Environment() {
    // Initialised once, even when threads race to it. If the lambda throws, the next call tries
    // again.
    static const SQLHENV environment = [] {
        SQLHENV handle = nullptr;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            throw OdbcError({"There is no ODBC driver manager.", "IM004"});
        // Must come before the first connection handle is allocated, which fails while no version
        // is declared.
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, NumberAttribute(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return environment;
}

}  // namespace

COdbcStatement::COdbcStatement(void* connection) {
    // There is no statement to ask yet, so the diagnostic is read from the connection.
    bCheck(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle), SQL_HANDLE_DBC, connection);
}

// The source is left with a null handle, which its destructor skips; otherwise the handle would be
// freed twice.
COdbcStatement::COdbcStatement(COdbcStatement&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

COdbcStatement::~COdbcStatement() {
    if (m_handle)
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

size_t COdbcStatement::nGetColumnCount() const {
    SQLSMALLINT count = 0;
    bCheck(SQLNumResultCols(m_handle, &count), SQL_HANDLE_STMT, m_handle);
    return count;
}

OdbcColumn COdbcStatement::DescribeColumn(size_t column) const {
    // ODBC counts columns from 1.
    const auto number = static_cast<SQLUSMALLINT>(column + 1);
    // An attribute that the driver does not serve comes back as the empty text, because the result
    // is not checked. Texts over 1023 bytes are cut.
    const auto attribute = [&](SQLUSMALLINT field) {
        char text[1024] = "";
        SQLSMALLINT length = 0;
        SQLColAttribute(m_handle, number, field, text, sizeof text, &length, nullptr);
        return std::string(text);
    };
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    SQLSMALLINT nullable = 0;
    bCheck(SQLDescribeCol(m_handle, number, nullptr, 0, nullptr, &type, &size, &decimals, &nullable),
           SQL_HANDLE_STMT, m_handle);
    // A size above the int32_t range is clamped: 4294967295 becomes 2147483647, not -1.
    return {attribute(SQL_DESC_LABEL),
            attribute(SQL_DESC_BASE_TABLE_NAME),
            attribute(SQL_DESC_BASE_COLUMN_NAME),
            attribute(SQL_DESC_TYPE_NAME),
            static_cast<int32_t>(std::min<SQLULEN>(size, std::numeric_limits<int32_t>::max())),
            decimals};
}

size_t COdbcStatement::nGetAffectedRows() const {
    SQLLEN count = 0;
    SQLRowCount(m_handle, &count);
    // Drivers report -1 when they do not know the count. It becomes 0 here rather than a huge
    // size_t.
    return std::max<SQLLEN>(count, 0);
}

bool COdbcStatement::bFetch() {
    return bCheck(SQLFetch(m_handle), SQL_HANDLE_STMT, m_handle);
}

void COdbcStatement::BindColumn(size_t column, int16_t cType, void* buffer, std::ptrdiff_t size,
                                std::ptrdiff_t* length) {
    // The length pointer is cast to SQLLEN*, through which the driver writes, so both types need
    // the same width.
    static_assert(sizeof(SQLLEN) == sizeof(std::ptrdiff_t));
    bCheck(SQLBindCol(m_handle, static_cast<SQLUSMALLINT>(column + 1), cType, buffer, size,
                      reinterpret_cast<SQLLEN*>(length)),
           SQL_HANDLE_STMT, m_handle);
}

bool COdbcStatement::bAppendValue(size_t column, OdbcForm form, std::string& out) {
    // For text the driver ends each piece with a zero that needs room in the buffer but is not
    // part of the reported length.
    const size_t terminator = form == OdbcForm::Text ? 1 : 0;
    const auto read = [&](char* buffer, size_t room) {
        SQLLEN length = 0;
        bCheck(SQLGetData(m_handle, static_cast<SQLUSMALLINT>(column + 1),
                          form == OdbcForm::Text ? SQL_C_CHAR : SQL_C_BINARY, buffer, room + terminator,
                          &length),
               SQL_HANDLE_STMT, m_handle);
        return length;
    };

    // A value of 1300 bytes shows the two steps: the first read brings 512 and reports 1300, out
    // grows by 1300, and the second read puts the other 788 behind the first piece. For text, its
    // closing zero falls on the string's own terminator.
    constexpr size_t kFirstPiece = 512;
    char first[kFirstPiece + 1];
    const SQLLEN length = read(first, kFirstPiece);
    if (length == SQL_NULL_DATA)
        return false;
    if (length < 0)
        throw OdbcError({"The driver does not tell the length of a value.", "HY000"});
    const size_t start = out.size();
    out.append(first, std::min<size_t>(length, kFirstPiece));
    if (static_cast<size_t>(length) > kFirstPiece) {
        out.resize(start + length);
        read(out.data() + start + kFirstPiece, length - kFirstPiece);
    }
    return true;
}

COdbcConnection::COdbcConnection(const DataSource& source, IfMissing ifMissing) {
    const std::string text = provider::TraitsOf(source.engine).ConnectionString(source, ifMissing);
    const std::lock_guard guard(connectLock);
    bCheck(SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &m_handle), SQL_HANDLE_ENV, Environment());
    if (!SQL_SUCCEEDED(SQLDriverConnect(m_handle, nullptr, Native(text), SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT))) {
        // The error must be read before the handle is freed. The handle is freed here because the
        // destructor does not run when a constructor throws.
        const OdbcError error = LastError(SQL_HANDLE_DBC, m_handle);
        SQLFreeHandle(SQL_HANDLE_DBC, m_handle);
        throw error;
    }
}

COdbcConnection::~COdbcConnection() {
    // ODBC refuses to disconnect while a transaction is open, so the rollback comes first.
    SQLEndTran(SQL_HANDLE_DBC, m_handle, SQL_ROLLBACK);
    const std::lock_guard guard(connectLock);
    SQLDisconnect(m_handle);
    SQLFreeHandle(SQL_HANDLE_DBC, m_handle);
}

COdbcStatement COdbcConnection::Execute(std::string_view sql, size_t rowLimit) {
    COdbcStatement statement(m_handle);
    if (rowLimit != 0)
        SQLSetStmtAttr(statement.m_handle, SQL_ATTR_MAX_ROWS, NumberAttribute(rowLimit), 0);
    // SQL_NO_DATA, which an UPDATE or DELETE that touches no row may return, is accepted: the
    // result of bCheck is ignored. If it throws, the local statement frees its handle.
    bCheck(SQLExecDirect(statement.m_handle, Native(sql), static_cast<SQLINTEGER>(sql.size())),
           SQL_HANDLE_STMT, statement.m_handle);
    return statement;
}

std::vector<TextRow> COdbcConnection::Query(std::string_view sql) {
    COdbcStatement statement = Execute(sql);
    const size_t columns = statement.nGetColumnCount();
    std::vector<TextRow> rows;
    // A statement without a result set has 0 columns, and fetching from it would be an error.
    while (columns != 0 && statement.bFetch()) {
        TextRow& row = rows.emplace_back(columns);
        for (size_t column = 0; column < columns; ++column)
            statement.bAppendValue(column, OdbcForm::Text, row[column]);
    }
    return rows;
}

// Sends no statement of its own: the next one executed starts the transaction.
void COdbcConnection::Begin() {
    bCheck(SQLSetConnectAttr(m_handle, SQL_ATTR_AUTOCOMMIT, NumberAttribute(SQL_AUTOCOMMIT_OFF), 0),
           SQL_HANDLE_DBC, m_handle);
}

void COdbcConnection::Commit() {
    EndTransaction(SQL_COMMIT);
}

void COdbcConnection::Rollback() {
    EndTransaction(SQL_ROLLBACK);
}

void COdbcConnection::EndTransaction(int16_t how) {
    // The order matters: turning autocommit on while a transaction is open would commit it, even
    // on the way to a rollback. If this call throws, autocommit stays off.
    bCheck(SQLEndTran(SQL_HANDLE_DBC, m_handle, how), SQL_HANDLE_DBC, m_handle);
    bCheck(SQLSetConnectAttr(m_handle, SQL_ATTR_AUTOCOMMIT, NumberAttribute(SQL_AUTOCOMMIT_ON), 0),
           SQL_HANDLE_DBC, m_handle);
}

}  // namespace ov::testbed
