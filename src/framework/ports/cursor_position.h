// What the framework needs of the record that a cursor stands on, apart from its result.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class ICursorPosition {
public:
    ICursorPosition(const ICursorPosition&) = delete;
    ICursorPosition& operator=(const ICursorPosition&) = delete;

    virtual bool bHasRecord() const = 0;
    // Whether its current row is this record, so that a write there hits it.
    virtual bool bStandsOn(const CRecord& record) const = 0;
    // Empty when it has no record.
    virtual CursorRow GetCursorRow() = 0;
    // The cursor leaves its result and stands on that row; PinCurrentRow does so with its own record.
    virtual void SetCursorRow(CursorRow row) = 0;
    virtual void PinCurrentRow() = 0;
    virtual bool bIsPinned() const = 0;
    virtual void SetRepeatCount(int count) = 0;
    // Forgets the record, for a layout whose records change shape.
    virtual void ResetCurrentRecord() = 0;

    // A position of the host's at the cursor's record, with its search and filter, which goes back there by
    // ISavedPosition::bRestore. It is the caller's, and keeps the cursor alive; never null.
    virtual Ref<ISavedPosition> pSavePosition() = 0;

    // Every cursor of the source is told of each write, the writer too: this is where indexes follow.
    virtual void OnRecordChanged(const RecordChange& change, CErrorContext* errors) = 0;

protected:
    ICursorPosition() = default;
    ~ICursorPosition() = default;
};

}  // namespace ov
