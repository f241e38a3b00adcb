// The columns and rows of an executed query, held whole in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "testbed/ado/database/cell.h"
#include "testbed/ado/database/session.h"

namespace ov::testbed::provider {

struct ResultColumn {
    std::string label;
    // Empty when the column cannot be written back: an expression, or part of a result that merges rows.
    std::string table;
    ColumnSchema schema;
};

class CResult {
public:
    explicit CResult(std::vector<ResultColumn> columns) : m_columns(std::move(columns)) {}

    // None for a statement that is no query. A limit of 0 is none.
    static std::optional<CResult> Execute(CSession& session, const Tokens& statement, size_t rowLimit);

    const std::vector<ResultColumn>& GetColumns() const { return m_columns; }
    size_t nGetRowCount() const { return m_rowCount; }

    // Valid until the next change.
    CellView GetCell(size_t row, size_t column) const {
        const Extent extent = m_extents[row * m_columns.size() + column];
        return extent.length == kNull ? CellView()
                                      : std::string_view(m_bytes.data() + extent.start, extent.length);
    }

    std::vector<Cell> CopyRow(size_t row) const;
    void SetRow(size_t row, std::span<const Cell> cells);
    void AppendRow(std::span<const Cell> cells);

private:
    struct Extent {
        uint32_t start;
        uint32_t length;
    };
    static constexpr uint32_t kNull = UINT32_MAX;

    void Fetch(COdbcStatement& statement, size_t rowLimit);
    void WidenToFit(size_t column);

    std::vector<ResultColumn> m_columns;
    size_t m_rowCount = 0;
    // All cells end to end. A changed cell is stored anew behind them.
    std::string m_bytes;
    std::vector<Extent> m_extents;
};

}  // namespace ov::testbed::provider
