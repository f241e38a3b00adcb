// What the framework needs of the rows of a cursor's result themselves.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

// The cursor's back end shows this face itself. Each operation is on the result's current row, and needs an
// open result: without one it fails, reported, but for the count.
class ICursorRows {
public:
    ICursorRows(const ICursorRows&) = delete;
    ICursorRows& operator=(const ICursorRows&) = delete;

    // One column into the buffer, which converts it for its item.
    virtual bool bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) = 0;
    // Writes the memo's value, as the row holds it or as the host has changed it, to the file at `path`.
    virtual bool bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) = 0;
    // The rows of the open result. False, with no error, when none is open.
    virtual bool bGetRecordCount(int64_t& count, CErrorContext* errors) = 0;

    // Writes on the result itself, for a record source that writes there and not through statements. The
    // record source has put the cursor on the record, and afterwards tells every cursor, cache and index. On
    // success the layout's current record holds what the database set.
    virtual bool bAddRecord(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bWriteRecordAtPosition(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bDeleteCurrentRecord(CErrorContext* errors) = 0;

protected:
    ICursorRows() = default;
    ~ICursorRows() = default;
};

}  // namespace ov
