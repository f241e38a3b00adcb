// What a SQL cursor's back end does: runs the attached statement, moves on the result, reads the row and
// writes there. The cursor owns its back end, and shows the framework its rows as this face; the back end
// asks the cursor only through the IBackendOwner that it was made with. All under the module lock.
#pragma once

#include <cstdint>

#include "framework/ports/cursor_rows.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CConnectionBase;
class CDataItem;
class CErrorContext;
class CItemValueBuffer;
class CRecordLayout;
class CSavedPosition;
class CTypedValue;

class ICursorBackend : public ICursorRows {
public:
    virtual ~ICursorBackend() = default;
    ICursorBackend(const ICursorBackend&) = delete;
    ICursorBackend& operator=(const ICursorBackend&) = delete;

    // The connection that the cursor and its result run on, which outlives both.
    virtual CConnectionBase& Connection() const = 0;
    // Runs the cursor's attached statement, and hands the cursor the result that it gives.
    virtual bool bExecute(ReadOptions options, CErrorContext* errors) = 0;
    virtual bool bHasResult() const = 0;
    virtual void CloseResult() = 0;
    // Moves in the order of the result itself and reads no value. `row` is the number of the current row,
    // from 0, and changes only when a row is found. Fails, reported, when no result is open.
    virtual bool bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found,
                            CErrorContext* errors) = 0;
    virtual bool bCanMovePrevious() const = 0;
    // One column of the current row as its text. Fails, reported, when no result is open.
    virtual bool bReadColumnText(CTypedValue& text, int column, CErrorContext* errors) = 0;
    // Every item of the layout takes its value from the result's current row. On the path of every row.
    virtual bool bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) = 0;
    // Keeps in the position what leads back to the result's current row; false when nothing can.
    virtual bool bGetBookmark(CSavedPosition& position) = 0;
    virtual bool bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) = 0;
    // The record cache starts to fill, and its row numbers will be used to reach rows of the result.
    virtual void RefreshHint() = 0;
    virtual bool bStoresEmptyTextAsNull() const = 0;

protected:
    ICursorBackend() = default;
};

}  // namespace ov
