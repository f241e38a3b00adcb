#include "testbed/ado/database/result.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;

const ColumnSchema* pFindColumn(const std::vector<ColumnSchema>& columns, std::string_view name) {
    auto found = std::find_if(columns.begin(), columns.end(),
                              [&](const ColumnSchema& column) { return column.name == name; });
    if (found == columns.end())
        found = std::find_if(columns.begin(), columns.end(),
                             [&](const ColumnSchema& column) { return bEqualAscii(column.name, name); });
    return found == columns.end() ? nullptr : &*found;
}

// SQLite's driver does not say which column a label stands for, so it is looked up in the statement.
const ColumnSchema* pFindLabelled(const std::vector<ColumnSchema>& columns, const Tokens& statement,
                                  const std::string& label) {
    for (size_t at = 2; at < statement.size() && !statement[at].bIs("FROM"); ++at) {
        if (statement[at].Content() != label)
            continue;
        const Token& source = statement[statement[at - 1].bIs("AS") ? at - 2 : at - 1];
        if (const ColumnSchema* column = source.bIsName() ? pFindColumn(columns, source.Content()) : nullptr)
            return column;
    }
    return pFindColumn(columns, label);
}

bool bMergesRows(const Tokens& statement) {
    int depth = 0;
    for (const Token& token : statement) {
        depth += token.bIs("(") - token.bIs(")");
        if (depth == 0 && (token.bIs("DISTINCT") || token.bIs("GROUP") || token.bIs("UNION")))
            return true;
    }
    return false;
}

// For an expression the drivers guess sizes and digits, so they are left open.
ColumnType ExpressionType(const EngineTraits& engine, const OdbcColumn& column) {
    const ColumnType type = ParseColumnType(engine, column.typeName);
    const bool isVaryingText =
        type.eGetFamily() == Family::Text && UpperAscii(column.typeName).find("TEXT") == std::string::npos;
    return isVaryingText ? MakeColumnType(DataType::VarWChar, std::max(column.size, 1)) : type;
}

std::vector<ResultColumn> Describe(CSession& session, const Tokens& sql,
                                   const std::vector<OdbcColumn>& described) {
    const bool writable = !bMergesRows(sql);
    std::map<std::string, std::vector<ColumnSchema>> tables;
    std::vector<ResultColumn> columns;
    for (const OdbcColumn& column : described) {
        const auto [table, isNew] = tables.try_emplace(column.baseTable);
        if (isNew && !column.baseTable.empty())
            table->second = session.ReadColumns(column.baseTable);
        const ColumnSchema* source = session.eGetEngine() == Engine::Sqlite
                                         ? pFindLabelled(table->second, sql, column.label)
                                         : pFindColumn(table->second, column.baseColumn);
        if (source)
            columns.push_back({column.label, writable ? column.baseTable : "", *source});
        else
            columns.push_back({column.label, "", {"", ExpressionType(session.GetTraits(), column)}});
    }
    return columns;
}

template <class Integer>
bool bFits(std::string_view text) {
    Integer number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end();
}

}  // namespace

std::optional<CResult> CResult::Execute(CSession& session, const Tokens& statement, size_t rowLimit) {
    const std::string sql = Join(statement);
    COdbcStatement executed =
        session.Execute(std::string_view(sql).substr(statement.front().lead.size()), rowLimit);
    std::vector<OdbcColumn> described;
    for (size_t column = 0, count = executed.nGetColumnCount(); column < count; ++column)
        described.push_back(executed.DescribeColumn(column));
    if (described.empty())
        return std::nullopt;

    // All three drivers hold the whole result by now, so the catalogue can be asked beside it.
    CResult result(Describe(session, statement, described));
    result.Fetch(executed, rowLimit);
    for (size_t column = 0; column < described.size(); ++column) {
        if (result.m_columns[column].schema.name.empty())
            result.WidenToFit(column);
    }
    return result;
}

void CResult::Fetch(COdbcStatement& statement, size_t rowLimit) {
    std::vector<OdbcForm> forms;
    for (const ResultColumn& column : m_columns)
        forms.push_back(column.schema.type.eGetForm());

    for (; (rowLimit == 0 || m_rowCount < rowLimit) && statement.bFetch(); ++m_rowCount) {
        for (size_t column = 0; column < forms.size(); ++column) {
            const auto start = static_cast<uint32_t>(m_bytes.size());
            const bool present = statement.bAppendValue(column, forms[column], m_bytes);
            m_extents.push_back({start, present ? static_cast<uint32_t>(m_bytes.size()) - start : kNull});
        }
    }
}

// SQLite's driver takes an expression's type from its first row, which the others need not fit.
void CResult::WidenToFit(size_t column) {
    ColumnType& type = m_columns[column].schema.type;
    for (size_t row = 0; row < m_rowCount; ++row) {
        const CellView cell = GetCell(row, column);
        if (!cell)
            continue;
        if (type.type == DataType::Integer && !bFits<int32_t>(*cell))
            type = MakeColumnType(DataType::BigInt);
        if (type.type == DataType::BigInt && cell->find('.') != cell->npos)
            type = MakeColumnType(DataType::Double);
        if (type.type == DataType::VarWChar)
            type.size = std::max(type.size, static_cast<int32_t>(cell->size()));
    }
}

std::vector<Cell> CResult::CopyRow(size_t row) const {
    std::vector<Cell> cells;
    for (size_t column = 0; column < m_columns.size(); ++column)
        cells.emplace_back(GetCell(row, column));
    return cells;
}

void CResult::SetRow(size_t row, std::span<const Cell> cells) {
    for (size_t column = 0; column < cells.size(); ++column) {
        const Cell& cell = cells[column];
        if (GetCell(row, column) == cell)
            continue;
        m_extents[row * m_columns.size() + column] = {static_cast<uint32_t>(m_bytes.size()),
                                                      cell ? static_cast<uint32_t>(cell->size()) : kNull};
        if (cell)
            m_bytes += *cell;
    }
}

void CResult::AppendRow(std::span<const Cell> cells) {
    m_extents.resize(m_extents.size() + m_columns.size(), {0, kNull});
    SetRow(m_rowCount++, cells);
}

}  // namespace ov::testbed::provider
