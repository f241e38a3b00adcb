// Plain ODBC: what the stand-ins keep their data through, and what tests check it with. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "testbed/ado/calls.h"
#include "testbed/ado/data_source.h"

namespace ov::testbed {

struct OdbcError : std::runtime_error {
    explicit OdbcError(ProviderError first)
        : runtime_error(first.description), diagnostic(std::move(first)) {}

    ProviderError diagnostic;
};

struct OdbcColumn {
    std::string label;
    // Empty for an expression.
    std::string baseTable;
    // SQLite's driver repeats the label here.
    std::string baseColumn;
    std::string typeName;
    int32_t size = 0;
    int32_t decimals = 0;
};

enum class OdbcForm { Text, Bytes };

// An executed statement and its rows. It must not outlive its connection.
class COdbcStatement {
public:
    COdbcStatement(COdbcStatement&& other) noexcept;
    ~COdbcStatement();

    size_t nGetColumnCount() const;
    OdbcColumn DescribeColumn(size_t column) const;
    size_t nGetAffectedRows() const;

    bool bFetch();
    // Columns count from 0 and are read once each, from left to right. False for NULL.
    bool bAppendValue(size_t column, OdbcForm form, std::string& out);
    // Every later fetch writes the column into the buffer, as the ODBC C type says, and its length or
    // SQL_NULL_DATA into the length. Both must outlive the fetches.
    void BindColumn(size_t column, int16_t cType, void* buffer, std::ptrdiff_t size, std::ptrdiff_t* length);

private:
    friend class COdbcConnection;

    explicit COdbcStatement(void* connection);

    void* m_handle = nullptr;
};

using TextRow = std::vector<std::string>;

enum class IfMissing { Fail, Create };

// Every failure is thrown as an OdbcError.
class COdbcConnection {
public:
    // Only a SQLite file can be created.
    explicit COdbcConnection(const DataSource& source, IfMissing ifMissing = IfMissing::Fail);
    COdbcConnection(const COdbcConnection&) = delete;
    COdbcConnection& operator=(const COdbcConnection&) = delete;
    // Rolls back what is not committed.
    ~COdbcConnection();

    // A limit of 0 is none. The limit only saves work: a driver may give more rows.
    COdbcStatement Execute(std::string_view sql, size_t rowLimit = 0);
    // NULL is the empty text here.
    std::vector<TextRow> Query(std::string_view sql);

    void Begin();
    void Commit();
    void Rollback();

private:
    void EndTransaction(int16_t how);

    void* m_handle = nullptr;
};

}  // namespace ov::testbed
