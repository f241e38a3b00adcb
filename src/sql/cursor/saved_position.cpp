#include "sql/cursor/saved_position.h"

#include "sql/cursor/cursor_place.h"
#include "sql/cursor/cursor_positions.h"

namespace ov {

CSavedPosition::CSavedPosition(ICursor& cursor, CCursorPositions& positions, const CCursorPlace& place)
    : m_positions(positions), m_place(place), m_cursor(&cursor) {}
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

int64_t CSavedPosition::nGetRowNumber() const {
    return m_place.nGetResultSerial() == m_resultSerial ? m_rowNumber : kNoRow;
}

}  // namespace ov
