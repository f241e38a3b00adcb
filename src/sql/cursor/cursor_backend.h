// What a SQL cursor's back end does on the provider: runs the attached statement, moves on its result, reads
// the current row and keeps bookmarks into it; the writes on the result and the reads that the framework
// makes itself are its ICursorRows face.
#pragma once

#include <cstdint>

#include "framework/ports/cursor_rows.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CErrorContext;
class CRecordLayout;
class CSavedPosition;
class CTypedValue;

// Made with its cursor by the connection that both run on, and owned by the cursor, which outlives it and
// which it asks only through the IBackendOwner that it was made with. Every operation runs under the module
// lock that the cursor's own caller holds. "The result" is the rows of the last execution, from bExecute
// until CloseResult or the next bExecute; failures are reported into `errors` with the provider's own text.
class ICursorBackend : public ICursorRows {
public:
    virtual ~ICursorBackend() = default;
    ICursorBackend(const ICursorBackend&) = delete;
    ICursorBackend& operator=(const ICursorBackend&) = delete;

    // Requires a statement attached to the cursor. Runs it and hands the cursor the CSqlResult that it runs
    // in; an empty statement runs nothing and succeeds. After success a result is open, unless the statement
    // gives no rows, and none of its rows has been read.
    virtual bool bExecute(ReadOptions options, CErrorContext* errors) = 0;
    // Whether a result is open. Cheap: asked on the path of every read.
    virtual bool bHasResult() const = 0;
    // Lets go of the result, if there is one; the attached statement stays. Never fails.
    virtual void CloseResult() = 0;

    // Requires an open result, else fails, reported. Moves in the result's own order and reads no value;
    // `found` is false past either end. `row` is the number of the current row, from 0, and changes only when
    // a row is found. On the path of every row.
    virtual bool bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found,
                            CErrorContext* errors) = 0;
    // Whether the open result can move backwards; false when none is open.
    virtual bool bCanMovePrevious() const = 0;

    // Requires an open result on a row, and a layout that describes the result's columns. Every item takes
    // its value from the current row; on failure some may have, and the cursor takes its record back whole.
    // On the path of every row.
    virtual bool bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) = 0;

    // Keeps in the position what leads back to the current row of the open result, and reports nothing: false
    // when no result is open or it keeps no bookmarks. The bookmark is good for that result alone.
    virtual bool bGetBookmark(CSavedPosition& position) = 0;
    // Requires an open result, else fails, reported, and a bookmark that bGetBookmark kept in it. Stands on
    // that row again, and reads no value.
    virtual bool bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) = 0;

    // The cursor's record cache starts to fill, and its row numbers will reach rows of the result: the back
    // end may keep what reaches them. Does nothing when no result is open.
    virtual void RefreshHint() = 0;
    // Whether the provider gives back an empty text written through a query as NULL. Any time.
    virtual bool bStoresEmptyTextAsNull() const = 0;

protected:
    ICursorBackend() = default;
};

}  // namespace ov
