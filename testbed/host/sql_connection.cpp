#include "testbed/host/sql_connection.h"

#include <utility>

namespace ov::testbed {
namespace {

void Check(ISqlFunctions& functions, Flag done) {
    if (!done)
        throw ModuleError(*functions.pGetErrorContext());
}

template <class Call>
Value ValueFrom(ISqlFunctions& functions, Call call) {
    Value value;
    Check(functions, call(value.Typed()));
    return value;
}

// A list with no lines may leave its value untouched.
template <class Call>
std::string TextFrom(ISqlFunctions& functions, Call call) {
    const Value text = ValueFrom(functions, call);
    return text.bIsNull() ? "" : text.Text();
}

Ref<ITableDescription> Adopted(ISqlFunctions& functions, ITableDescription* description) {
    Check(functions, description != nullptr);
    return Ref<ITableDescription>::Adopt(description);
}

std::vector<SqlParameter> ParametersOf(TextView sql, const std::vector<SqlArgument>& arguments) {
    std::vector<SqlParameter> parameters;
    char16_t openQuote = 0;
    for (size_t at = 0; at < sql.size() && parameters.size() < arguments.size(); ++at) {
        if (openQuote) {
            openQuote = sql[at] == openQuote ? u'\0' : openQuote;
        } else if (sql[at] == u'\'' || sql[at] == u'"' || sql[at] == u'`') {
            openQuote = sql[at];
        } else if (sql[at] == u'?') {
            const SqlArgument& argument = arguments[parameters.size()];
            parameters.push_back(
                {argument.value.Typed(), static_cast<int32_t>(at), 1, argument.options.nBits()});
        }
    }
    if (parameters.size() != arguments.size())
        throw std::logic_error("there are more arguments than question marks");
    return parameters;
}

}  // namespace

SqlArgument SqlArgument::BinaryFile(std::string_view path) {
    SqlArgument argument(path);
    argument.options = SqlParameterOption::FromFile;
    return argument;
}

SqlArgument SqlArgument::TextFile(std::string_view path) {
    SqlArgument argument = BinaryFile(path);
    argument.options = argument.options | SqlParameterOption::FileAsText;
    return argument;
}

SqlResult::SqlResult(SqlResult&& other) noexcept
    : m_functions(std::move(other.m_functions)), m_id(std::exchange(other.m_id, 0)) {}

SqlResult::~SqlResult() {
    if (m_functions)
        m_functions->bFreeStatement(0, m_id, 0);
}

// The module answers 0 at the end and on failure alike: only the error context tells them apart.
bool SqlResult::Fetch() {
    if (m_id == 0)
        return false;
    const bool found = m_functions->bFetch(0, m_id, 0);
    Check(*m_functions, found || m_functions->pGetErrorContext()->nGetKind() == ErrorKind::None);
    return found;
}

Value SqlResult::Get(int32_t column) {
    return ValueFrom(*m_functions, [&](CTypedValue* text) {
        return m_functions->bGetColumnText(text, 0, m_id, column, 0);
    });
}

Value SqlResult::GetBinary(int32_t column) {
    return ValueFrom(*m_functions, [&](CTypedValue* bytes) {
        return m_functions->bGetColumnBinary(bytes, 0, m_id, column, 0);
    });
}

std::string SqlResult::RowText(std::string_view separator, int32_t columnLimit) {
    return TextFrom(*m_functions, [&](CTypedValue* text) {
        return m_functions->bGetRowText(text, 0, m_id, Widen(separator).pszGetText(), columnLimit, 0);
    });
}

std::vector<std::string> SqlResult::Lines() {
    const int32_t columns = ColumnCount();
    std::vector<std::string> lines;
    while (Fetch()) {
        std::string& line = lines.emplace_back();
        for (int32_t column = 1; column <= columns; ++column)
            line += (column == 1 ? "" : "|") + Get(column).Text();
    }
    return lines;
}

int32_t SqlResult::ColumnCount() {
    int32_t count = 0;
    Check(*m_functions, m_functions->bGetColumnCount(&count, 0, m_id, 0));
    return count;
}

std::string SqlResult::ColumnName(int32_t column) {
    return TextFrom(*m_functions,
                    [&](CTypedValue* name) { return m_functions->bGetColumnName(name, 0, m_id, column, 0); });
}

std::string SqlResult::ColumnNames() {
    return TextFrom(*m_functions,
                    [&](CTypedValue* list) { return m_functions->bGetColumnNames(list, 0, m_id, 0); });
}

Ref<ITableDescription> SqlResult::Describe() {
    return Adopted(*m_functions, m_functions->pDescribeStatement(0, m_id, 0));
}

SqlConnection::SqlConnection(IDriver& driver, const ConnectionSettings& settings)
    : m_functions(Ref<ISqlFunctions>::Adopt(driver.pGetExtension(IDriver::kSqlFunctionsExtension))) {
    Check(*m_functions, m_functions->bConnect(&m_id, MakeRef<ConnectionDescription>(settings).Get()));
}

SqlConnection::~SqlConnection() {
    m_functions->bDisconnect(m_id);
}

SqlResult SqlConnection::Execute(std::string_view sql, const std::vector<SqlArgument>& arguments) {
    const CWideString text = Widen(sql);
    const std::vector<SqlParameter> parameters = ParametersOf(text, arguments);
    const SqlParameterList list{static_cast<int32_t>(parameters.size()), parameters.data()};
    int32_t statement = 0;
    Check(*m_functions, m_functions->bExecute(&statement, m_id, text.pszGetText(),
                                              parameters.empty() ? nullptr : &list, 0));
    return {m_functions, statement};
}

void SqlConnection::Begin() {
    Check(*m_functions, m_functions->bBeginTransaction(0, m_id, 0));
}

void SqlConnection::Commit() {
    Check(*m_functions, m_functions->bCommitTransaction(m_id, 0, 0));
}

void SqlConnection::Rollback() {
    Check(*m_functions, m_functions->bRollbackTransaction(m_id, 0, 0));
}

void SqlConnection::LockTable(std::string_view tableAndMode) {
    Check(*m_functions, m_functions->bLockTable(m_id, Widen(tableAndMode).pszGetText(), 0));
}

void SqlConnection::SelectForUpdate(std::string_view sql) {
    Check(*m_functions, m_functions->bSelectForUpdate(m_id, Widen(sql).pszGetText(), 0));
}

std::string SqlConnection::ListTables(ListOptions options, std::string_view filter) {
    return TextFrom(*m_functions, [&](CTypedValue* list) {
        return m_functions->bListTables(list, m_id, Widen(filter).pszGetText(), options.nBits());
    });
}

std::string SqlConnection::ListColumns(std::string_view table) {
    return TextFrom(*m_functions, [&](CTypedValue* list) {
        return m_functions->bListColumns(list, m_id, Widen(table).pszGetText(), 0);
    });
}

std::string SqlConnection::ListProviderTypes() {
    return TextFrom(*m_functions,
                    [&](CTypedValue* list) { return m_functions->bListProviderTypes(list, m_id, 0); });
}

Ref<ITableDescription> SqlConnection::Describe(std::string_view table) {
    return Adopted(*m_functions, m_functions->pDescribeTable(m_id, Widen(table).pszGetText(), 0));
}

}  // namespace ov::testbed
