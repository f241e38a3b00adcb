#include "sql/cursor/saved_position.h"

#include "sql/cursor/sql_data_source.h"

namespace ov {

CSavedPosition::CSavedPosition() = default;
CSavedPosition::~CSavedPosition() = default;

ICursor* CSavedPosition::pGetSource() const {
    return m_cursor.Get();
}

int64_t CSavedPosition::nGetRowNumber() const {
    return m_cursor && m_cursor->nGetResultSerial() == m_resultSerial ? m_rowNumber : kNoRow;
}

}  // namespace ov
