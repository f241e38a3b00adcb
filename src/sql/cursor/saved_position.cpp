/*
 * Holds what a cursor needs to return to a place, and leaves the return itself to the positions
 * part that made it.
 */
#include "sql/cursor/saved_position.h"

#include "sql/cursor/cursor_positions.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {

CSavedPosition::CSavedPosition(CCursorPositions& positions, CSqlDataSource& cursor)
    : m_positions(positions), m_cursor(&cursor) {}
CSavedPosition::~CSavedPosition() = default;

void CSavedPosition::Keep(CursorRow row, const CSearchValue& search, CRecordFilter* filter) {
    m_row = std::move(row);
    m_search = search;
    m_filter.SetFilter(filter);
}

ICursor* CSavedPosition::pGetSource() const {
    return m_cursor.Get();
}

bool CSavedPosition::bRestore(RestoreOptions options, CErrorContext* errors) {
    return m_positions.bRestorePosition(*this, options, errors);
}

// Each dropped result raises the cursor's serial, so a number saved under serial 4 gives kNoRow
// once the serial is 5.
int64_t CSavedPosition::nGetRowNumber() const {
    return m_cursor && m_cursor->nGetResultSerial() == m_resultSerial ? m_rowNumber : kNoRow;
}

}  // namespace ov
