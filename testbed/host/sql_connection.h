// The language's SQL functions: a connection of their own, and the results of what runs on it.
//
//     SqlConnection sql(host.Driver(), settings);
//     sql.Execute("INSERT INTO people VALUES (?, ?)", {1, "Ada"});
//     for (SqlResult people = sql.Execute("SELECT * FROM people"); people.Fetch();)
//         std::cout << people.Get(2).Text();
//
// Whatever fails throws a ModuleError. Text is UTF-8, and columns count from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ov/sql_functions.h"
#include "ov/table_description.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/module_error.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {

// What stands for one "?" of a statement: any Value, or the content of a file.
struct SqlArgument {
    template <std::convertible_to<Value> T>
    SqlArgument(const T& given) : value(given) {}

    static SqlArgument BinaryFile(std::string_view path);
    static SqlArgument TextFile(std::string_view path);

    Value value;
    Flags<SqlParameterOption> options;
};

// The rows of a statement, which is freed with this object. It may outlive its connection.
class SqlResult {
public:
    SqlResult(Ref<ISqlFunctions> functions, int32_t id) : m_functions(std::move(functions)), m_id(id) {}
    SqlResult(SqlResult&& other) noexcept;
    ~SqlResult();

    // False after the last row.
    bool Fetch();
    // Of the current row: a text, a binary value, and all columns with NULL as an empty field.
    Value Get(int32_t column);
    Value GetBinary(int32_t column);
    std::string RowText(std::string_view separator = "|", int32_t columnLimit = 0);
    // Fetches the remaining rows, each with '|' between its values and "NULL" for none.
    std::vector<std::string> Lines();

    int32_t ColumnCount();
    std::string ColumnName(int32_t column);
    std::string ColumnNames();  // separated by CRLF
    Ref<ITableDescription> Describe();

    // 0 for a statement that has no columns.
    int32_t Id() const { return m_id; }

private:
    Ref<ISqlFunctions> m_functions;
    int32_t m_id;
};

// Connected while it lives.
class SqlConnection {
public:
    SqlConnection(IDriver& driver, const ConnectionSettings& settings);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    // The arguments replace the question marks that stand outside quotes, in order.
    SqlResult Execute(std::string_view sql, const std::vector<SqlArgument>& arguments = {});

    void Begin();
    void Commit();
    void Rollback();
    void LockTable(std::string_view tableAndMode);
    void SelectForUpdate(std::string_view sql);

    // Lines, separated by CRLF.
    std::string ListTables(ListOptions options = TableListOption::UserTables, std::string_view filter = "");
    std::string ListColumns(std::string_view table);
    std::string ListProviderTypes();
    Ref<ITableDescription> Describe(std::string_view table);

    // For calls that have no function here.
    ISqlFunctions& Functions() const { return *m_functions; }
    int32_t Id() const { return m_id; }
    ModuleError LastError() const { return ModuleError(*m_functions->pGetErrorContext()); }

private:
    const Ref<ISqlFunctions> m_functions;
    int32_t m_id = 0;
};

}  // namespace ov::testbed
