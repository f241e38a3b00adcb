// What the framework needs of the rows of a cursor's result themselves.
#pragma once

#include "framework/ports/change_kind.h"
#include "framework/ports/cursor.h"

namespace ov {

struct SourceRows;

// The cursor's back end shows this face itself, as ICursor::Rows(); it lives as long as the cursor. Every
// operation runs under the module lock, on the current row of the result that the cursor's last execution
// gave, and reports why it fails into `errors`.
class ICursorRows {
public:
    ICursorRows(const ICursorRows&) = delete;
    ICursorRows& operator=(const ICursorRows&) = delete;

    // Requires the result on a row; without a result it fails, reported. One column, from 0, into the buffer,
    // which converts it for its item; the value is the buffer's until its next read.
    virtual bool bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) = 0;
    // Requires a memo of the cursor's layout. Writes its value, as the row holds it or as the host has
    // changed it, to the file at `path`, which it replaces: straight from the row where that is the memo as
    // it was read, else from the memo itself.
    virtual bool bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) = 0;
    // The rows of the open result. False, with no error, when none is open.
    virtual bool bGetRecordCount(int64_t& count, CErrorContext* errors) = 0;

    // Writes the layout's current record on the result itself, for a record source that writes there and not
    // through statements: adds it as a new row, or updates or deletes the row that the cursor stands on. The
    // record source has put the cursor on the record (but for an add, which opens a result of its own when
    // the cursor has none), and afterwards tells every cursor, cache and index. On success the layout's
    // current record holds what the database set; on failure the row is as it was, and the error says why.
    // Deleting a record that is already deleted succeeds at once; a delete takes no options.
    virtual bool bWriteRow(ChangeKind write, WriteOptions options, CErrorContext* errors) = 0;

    // Fills `rows` with the access layer's own form of the rows that the last execution gave, which that
    // layer defines and the framework only hands on: a table owner of the layer keeps it for the cursors that
    // write through the table's cache. Leaves `rows` alone where the back end has none.
    virtual void ShareRows(SourceRows& /*rows*/) const {}

protected:
    ICursorRows() = default;
    ~ICursorRows() = default;
};

}  // namespace ov
