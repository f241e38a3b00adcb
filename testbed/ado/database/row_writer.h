// Writes the rows of a result back into one of its tables, as a cursor library does: by generated SQL.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testbed/ado/database/result.h"

namespace ov::testbed::provider {

// A row that is being edited. Both have one entry for each column of the result.
struct RowEdit {
    std::vector<Cell> cells;
    std::vector<bool> changed;
};

// A row is found by a unique key that the result holds whole, and else by all its values; of several rows
// that are alike one is taken. Insert and Update leave in the edit what the database made of the row.
class CRowWriter {
public:
    CRowWriter(CSession& session, const std::vector<ResultColumn>& columns, const std::string& table);

    void Insert(RowEdit& row);
    void Update(const std::vector<Cell>& original, RowEdit& row);
    void Delete(const std::vector<Cell>& original);

    // What an identity column will be given next.
    std::string NextIdentity(size_t column);

private:
    std::string Name(size_t column) const;
    std::string Literal(size_t column, const Cell& cell) const;
    std::string InsertedValue(size_t column, const Cell& cell);
    std::string Equality(size_t column, const Cell& cell) const;
    const std::vector<size_t>* pFindKey(const std::vector<Cell>& cells) const;
    std::string Condition(const std::vector<Cell>& cells) const;
    void ChangeOneRow(const std::string& sql);
    void ReadBack(const std::string& sql, std::vector<Cell>& cells);

    CSession& m_session;
    const EngineTraits& m_engine;
    const std::vector<ResultColumn>& m_columns;
    const std::string m_table;
    const std::string m_quotedTable;
    // The result's columns that come from this table, and their names as a list.
    std::vector<size_t> m_own;
    std::string m_ownNames;
    std::vector<std::vector<size_t>> m_keys;
};

}  // namespace ov::testbed::provider
