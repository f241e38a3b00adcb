/*
 * Edits, adds and deletes rows for the cursor. SetCell and AddNew collect values in m_edit, a copy
 * apart from the result, until Update sends them to the writer of each table concerned and then
 * brings the result up to date. CancelUpdate drops the copy and also ends a successful Update or
 * Delete. The mark in changed, not the value of a cell, decides which tables are written.
 */
#include <algorithm>

#include "testbed/ado/database/cursor.h"
#include "testbed/ado/failure.h"

namespace ov::testbed::provider {

using ado::CursorOption;

// Empty when no column can be written.
const std::string& CCursor::FirstTable() const {
    const auto found = std::find_if(GetColumns().begin(), GetColumns().end(),
                                    [](const ResultColumn& column) { return !column.table.empty(); });
    // The fallback is a column with an empty table name, which is what callers test for. The
    // result must have at least one column.
    return (found == GetColumns().end() ? GetColumns().front() : *found).table;
}

CRowWriter& CCursor::WriterOf(const std::string& table) {
    // Makes the writer on the first use of a table and gives the same one afterwards.
    return m_writers.try_emplace(table, *m_session, GetColumns(), table).first->second;
}

bool CCursor::bIsUpdatable(size_t column) const {
    const ResultColumn& source = GetColumns()[column];
    return bSupports(CursorOption::Update) && !source.table.empty() && !source.schema.computed &&
           (!source.schema.identity ||
            m_session->GetPersonality().identity == IdentityRule::NumberedAtAddNew);
}

void CCursor::SetCell(size_t column, Cell cell) {
    Require(CursorOption::Update);
    const ResultColumn& source = GetColumns()[column];
    // An identity column that bIsUpdatable refuses can still be set under this rule.
    const bool takesIdentity =
        source.schema.identity && m_session->GetPersonality().identity == IdentityRule::TakesValue;
    if (!bIsUpdatable(column) && !takesIdentity)
        throw Failure(oledb::kErrorsOccurred, "The field '" + source.label + "' cannot be written.");
    if (!m_edit) {
        RequireLivingRow();
        // The first change to a row starts the edit with a full copy and nothing marked as
        // changed.
        m_edit = {m_result.CopyRow(m_row), std::vector<bool>(GetColumns().size())};
        m_adding = false;
    }
    m_edit->cells[column] = std::move(cell);
    m_edit->changed[column] = true;
}

void CCursor::AddNew() {
    Require(CursorOption::AddNew);
    LeaveRow();
    const std::vector<ResultColumn>& columns = GetColumns();
    RowEdit row{std::vector<Cell>(columns.size()), std::vector<bool>(columns.size())};
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].schema.identity && bIsUpdatable(column))
            row.cells[column] = WriterOf(columns[column].table).NextIdentity(column);
    }
    m_edit = std::move(row);
    m_adding = true;
}

// After a refusal the edit is still pending, for the caller to mend or cancel.
void CCursor::Update() {
    if (!m_edit)
        return RequireRow();
    std::set<std::string> tables;
    for (size_t column = 0; column < GetColumns().size(); ++column) {
        if (m_edit->changed[column])
            tables.insert(GetColumns()[column].table);
    }
    if (m_adding) {
        // A new row with no values set is still inserted, into the first table.
        if (tables.empty())
            tables.insert(FirstTable());
        for (const std::string& table : tables)
            WriterOf(table).Insert(*m_edit);
        // Taken before the append, the old count is the index of the new row: 3 when there were
        // three rows.
        m_row = nRowCount();
        m_result.AppendRow(m_edit->cells);
    } else {
        for (const std::string& table : tables)
            WriterOf(table).Update(m_result.CopyRow(m_row), *m_edit);
        m_result.SetRow(m_row, m_edit->cells);
    }
    CancelUpdate();
}

void CCursor::CancelUpdate() {
    m_edit.reset();
    m_chunks = {};
}

// Of a join, the row of the first table is deleted.
void CCursor::Delete() {
    Require(CursorOption::Delete);
    // A row being added is not stored yet, so deleting it just drops the edit.
    if (!bIsAdding()) {
        RequireLivingRow();
        WriterOf(FirstTable()).Delete(m_result.CopyRow(m_row));
        // The row is only marked; removing it would shift the bookmarks of those behind it.
        m_deleted.insert(m_row);
    }
    CancelUpdate();
}

}  // namespace ov::testbed::provider
