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

// SQLite's driver tells the table that a result column comes from, but gives its label for the column's name.
// The select list names that column at the same place: these are the names, empty for an item that is not a
// plain column, and none at all when the places cannot be told, as beside two stars. A star's columns have
// their names for labels, and one star takes the places that the other items leave. The driver's declared
// type is not what decides, because the first statement after another connection changed the table is
// described as the table was.
std::vector<std::string> NamedByPlace(const Tokens& statement, const std::vector<OdbcColumn>& described) {
    std::vector<Tokens> items;
    int depth = 0;
    for (const Token& token : statement) {
        depth += token.bIs("(") - token.bIs(")");
        const bool isOuter = depth == 0 && !token.bIs(")");
        if (items.empty()) {
            if (isOuter && token.bIs("SELECT"))
                items.emplace_back();
        } else if (isOuter && token.bIs("FROM")) {
            break;
        } else if (isOuter && token.bIs(",")) {
            items.emplace_back();
        } else if (!(items.size() == 1 && items.back().empty() &&
                     (token.bIs("DISTINCT") || token.bIs("ALL")))) {
            items.back().push_back(token);
        }
    }
    const auto isStar = [](const Tokens& item) { return !item.empty() && item.back().bIs("*"); };
    const auto stars = std::ranges::count_if(items, isStar);
    if (stars > 1 || (stars == 0 ? items.size() != described.size() : items.size() > described.size() + 1))
        return {};

    std::vector<std::string> names;
    for (Tokens& item : items) {
        if (isStar(item)) {
            for (size_t left = described.size() - (items.size() - 1); left > 0; --left)
                names.push_back(described[names.size()].label);
            continue;
        }
        // An alias, with or without AS, then names joined by dots.
        if (item.size() >= 2 && item.back().bIsName() &&
            (item.end()[-2].bIs("AS") || item.end()[-2].bIsName()))
            item.resize(item.size() - (item.end()[-2].bIs("AS") ? 2 : 1));
        bool isColumn = item.size() % 2 == 1;
        for (size_t at = 0; at < item.size(); ++at)
            isColumn = isColumn && (at % 2 == 0 ? item[at].bIsName() : item[at].bIs("."));
        names.push_back(isColumn ? item.back().Content() : "");
    }
    return names;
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
    const bool isSqlite = session.eGetEngine() == Engine::Sqlite;
    const std::vector<std::string> named =
        isSqlite ? NamedByPlace(sql, described) : std::vector<std::string>();
    std::map<std::string, std::vector<ColumnSchema>> tables;
    std::vector<ResultColumn> columns;
    for (const OdbcColumn& column : described) {
        const auto [table, isNew] = tables.try_emplace(column.baseTable);
        if (isNew && !column.baseTable.empty())
            table->second = session.ReadColumns(column.baseTable);
        const std::string& name = !isSqlite       ? column.baseColumn
                                  : named.empty() ? column.label
                                                  : named[columns.size()];
        const ColumnSchema* source = pFindColumn(table->second, name);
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
