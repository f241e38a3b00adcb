// What the framework needs of the record that a cursor stands on, apart from its result.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

// A face of its cursor (ICursor::Position()), which lives as long as the cursor. Called by the record source
// that owns the cursor, under the module lock.
class ICursorPosition {
public:
    ICursorPosition(const ICursorPosition&) = delete;
    ICursorPosition& operator=(const ICursorPosition&) = delete;

    // Whether it stands on a record, read from its result or pinned.
    virtual bool bHasRecord() const = 0;
    // Whether its current row is this record, so that a write there hits it.
    virtual bool bStandsOn(const CRecord& record) const = 0;
    // The record, pinned in the record source's store if it was not yet; empty when it has no record. The row
    // keeps what it pins.
    virtual CursorRow GetCursorRow() = 0;
    // The cursor leaves its result and stands on that row; PinCurrentRow does so with its own record, and
    // bIsPinned tells whether it stands on a pinned row.
    virtual void SetCursorRow(CursorRow row) = 0;
    virtual void PinCurrentRow() = 0;
    virtual bool bIsPinned() const = 0;
    // Its place among identical records, as a CursorRow counts it; the layout is told too.
    virtual void SetRepeatCount(int count) = 0;
    // Forgets the record, for a layout whose records change shape.
    virtual void ResetCurrentRecord() = 0;

    // A position of the host's at the cursor's record, with its search and filter, which goes back there by
    // ISavedPosition::bRestore. It is the caller's, and keeps the cursor alive; never null.
    virtual Ref<ISavedPosition> pSavePosition() = 0;

    // Every cursor of the source is told of each write, the writer too, after the write has been stored: this
    // is where indexes follow. What fails goes to `errors`.
    virtual void OnRecordChanged(const RecordChange& change, CErrorContext* errors) = 0;

protected:
    ICursorPosition() = default;
    ~ICursorPosition() = default;
};

}  // namespace ov
