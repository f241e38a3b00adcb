// The record that a cursor stands on: keeping it apart from the result, saving it, and following writes.
#pragma once

#include "framework/ports/cursor_position.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CSavedPosition;

// Part of its cursor, which keeps the record and the place on the result that the other parts share.
class CCursorPositions final : public ICursorPosition, public CCursorPart {
public:
    using CCursorPart::CCursorPart;

    bool bHasRecord() const override;
    bool bStandsOn(const CRecord& record) const override;
    CursorRow GetCursorRow() override;
    void SetCursorRow(CursorRow row) override;
    void PinCurrentRow() override;
    bool bIsPinned() const override;
    void SetRepeatCount(int count) override;
    void ResetCurrentRecord() override;
    Ref<ISavedPosition> pSavePosition() override;
    void OnRecordChanged(const RecordChange& change, CErrorContext* errors) override;

    // Where a position that this part saved goes back to its cursor.
    bool bRestorePosition(const CSavedPosition& saved, RestoreOptions options, CErrorContext* errors);

private:
    bool bGoToSavedPosition(const CSavedPosition& position, CErrorContext* errors);
    bool bKeyWasModified(CErrorContext* errors) const;
    bool bIsOnChangedRecord(const RecordChange& change) const;
};

}  // namespace ov
