#include "testbed/ado/database/row_writer.h"

#include <algorithm>

#include "testbed/ado/database/schema.h"
#include "testbed/ado/failure.h"

namespace ov::testbed::provider {
namespace {

void AppendListed(std::string& list, std::string_view separator, const std::string& entry) {
    list.append(list.empty() ? "" : separator).append(entry);
}

}  // namespace

CRowWriter::CRowWriter(CSession& session, const std::vector<ResultColumn>& columns, const std::string& table)
    : m_session(session),
      m_engine(session.GetTraits()),
      m_columns(columns),
      m_table(table),
      m_quotedTable(m_engine.QuoteName(table)) {
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].table == table) {
            m_own.push_back(column);
            AppendListed(m_ownNames, ", ", Name(column));
        }
    }
    for (const IndexSchema& index : ReadIndexes(session, table)) {
        std::vector<size_t> key;
        for (const std::string& name : index.columns) {
            const auto part = std::find_if(m_own.begin(), m_own.end(), [&](size_t column) {
                return columns[column].schema.name == name;
            });
            if (part != m_own.end())
                key.push_back(*part);
        }
        if (index.unique && key.size() == index.columns.size())
            m_keys.push_back(std::move(key));
    }
}

std::string CRowWriter::Name(size_t column) const {
    return m_engine.QuoteName(m_columns[column].schema.name);
}

std::string CRowWriter::Literal(size_t column, const Cell& cell) const {
    return LiteralOfCell(m_engine, m_columns[column].schema.type, cell);
}

// Where the statement must stay short, a long value goes ahead of it in a variable.
std::string CRowWriter::InsertedValue(size_t column, const Cell& cell) {
    constexpr size_t kLongValue = 500;
    if (!m_engine.wantsShortInserts || !cell || cell->size() < kLongValue)
        return Literal(column, cell);
    std::string variable = "@inserted" + std::to_string(column);
    m_session.Execute("SET " + variable + " = " + Literal(column, cell));
    return variable;
}

std::string CRowWriter::Equality(size_t column, const Cell& cell) const {
    if (!cell)
        return Name(column) + " IS NULL";
    // Drivers do not print every digit of a real.
    const ColumnType& type = m_columns[column].schema.type;
    const bool isReal = type.eGetFamily() == Family::Real ||
                        (type.eGetFamily() == Family::Decimal && m_session.eGetEngine() == Engine::Sqlite);
    if (isReal && cell->find_first_of(".e") != cell->npos)
        return "ABS(" + Name(column) + " - " + Literal(column, cell) + ") <= ABS(" + Name(column) + ") * " +
               (type.type == ado::DataType::Single ? "1e-5" : "1e-14");
    return Name(column) + " = " + Literal(column, cell);
}

// A key with a NULL in it need not be unique.
const std::vector<size_t>* CRowWriter::pFindKey(const std::vector<Cell>& cells) const {
    for (const std::vector<size_t>& key : m_keys) {
        if (std::all_of(key.begin(), key.end(), [&](size_t column) { return cells[column].has_value(); }))
            return &key;
    }
    return nullptr;
}

std::string CRowWriter::Condition(const std::vector<Cell>& cells) const {
    const std::vector<size_t>* key = pFindKey(cells);
    std::string condition;
    for (const size_t column : key ? *key : m_own)
        AppendListed(condition, " AND ", Equality(column, cells[column]));
    return key ? condition : FillPattern(m_engine.onlyOneRow, {{'t', m_quotedTable}, {'w', condition}});
}

void CRowWriter::ChangeOneRow(const std::string& sql) {
    if (m_session.Execute(sql).nGetAffectedRows() == 0)
        throw Failure(oledb::kRowChanged,
                      "The row cannot be found: it was changed or deleted since it was read.");
}

void CRowWriter::ReadBack(const std::string& sql, std::vector<Cell>& cells) {
    COdbcStatement statement = m_session.Execute(sql);
    if (!statement.bFetch())
        return;
    for (size_t place = 0; place < m_own.size(); ++place) {
        Cell& cell = cells[m_own[place]];
        if (!statement.bAppendValue(place, m_columns[m_own[place]].schema.type.eGetForm(), cell.emplace()))
            cell.reset();
    }
}

void CRowWriter::Insert(RowEdit& row) {
    std::string names;
    std::string values;
    for (const size_t column : m_own) {
        if (row.changed[column]) {
            AppendListed(names, ", ", Name(column));
            AppendListed(values, ", ", InsertedValue(column, row.cells[column]));
        }
    }
    const std::string insert =
        "INSERT INTO " + m_quotedTable + ' ' +
        (names.empty() ? m_engine.insertNoValues : '(' + names + ") VALUES (" + values + ')');
    if (!m_engine.lastInserted)
        return ReadBack(insert + " RETURNING " + m_ownNames, row.cells);
    m_session.Execute(insert);
    ReadBack("SELECT " + m_ownNames + " FROM " + m_quotedTable + " WHERE " +
                 (pFindKey(row.cells) ? Condition(row.cells) : m_engine.lastInserted),
             row.cells);
}

void CRowWriter::Update(const std::vector<Cell>& original, RowEdit& row) {
    std::string assignments;
    for (const size_t column : m_own) {
        if (row.changed[column])
            AppendListed(assignments, ", ", Name(column) + " = " + Literal(column, row.cells[column]));
    }
    ChangeOneRow("UPDATE " + m_quotedTable + " SET " + assignments + " WHERE " + Condition(original));
    ReadBack("SELECT " + m_ownNames + " FROM " + m_quotedTable + " WHERE " + Condition(row.cells), row.cells);
}

void CRowWriter::Delete(const std::vector<Cell>& original) {
    ChangeOneRow("DELETE FROM " + m_quotedTable + " WHERE " + Condition(original));
}

std::string CRowWriter::NextIdentity(size_t column) {
    const std::string largest = "(SELECT MAX(" + Name(column) + ") FROM " + m_quotedTable + ')';
    // SQLite remembers the numbers of rows that are gone.
    const std::string given =
        m_session.eGetEngine() == Engine::Sqlite
            ? "(SELECT seq FROM sqlite_sequence WHERE name = " + m_engine.QuoteText(m_table) + ')'
            : "NULL";
    return m_session.Query("SELECT COALESCE(" + given + ", " + largest + ", 0) + 1")[0][0];
}

}  // namespace ov::testbed::provider
