#include "sql/cursor/saved_position.h"

#include "sql/cursor/sql_data_source.h"

namespace ov {
namespace {

constinit CLivingChain<CSavedPosition> gLivingPositions;

}  // namespace

CSavedPosition::CSavedPosition() : m_living(gLivingPositions, *this) {}
CSavedPosition::~CSavedPosition() = default;

// A position is looked for just after it is made, or when the host goes back to it, which is most often to
// the last one saved: both are found near the newest end.
CSavedPosition* CSavedPosition::pFind(const ISavedPosition& position) {
    return gLivingPositions.pFind(position);
}

void CSavedPosition::Keep(CSqlDataSource& cursor, CursorRow row, const CSearchValue& search,
                          CRecordFilter* filter) {
    m_cursor = Ref<CSqlDataSource>(&cursor);
    m_row = std::move(row);
    m_search = search;
    m_filter.SetFilter(filter);
}

ICursor* CSavedPosition::pGetSource() const {
    return m_cursor.Get();
}

int64_t CSavedPosition::nGetRowNumber() const {
    return m_cursor && m_cursor->nGetResultSerial() == m_resultSerial ? m_rowNumber : kNoRow;
}

}  // namespace ov
