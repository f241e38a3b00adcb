// Moving a cursor on its result or among its rows in memory, and what the result's state allows.
#pragma once

#include "framework/ports/cursor_reading.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

// Part of its cursor. It keeps the outcome of the last read.
class CCursorReader final : public ICursorReading, public CCursorPart {
public:
    using CCursorPart::CCursorPart;

    bool bRead(const Move& move, CErrorContext* errors) override;
    bool bIsNotFound() const override { return !m_outcome.found; }
    bool bIsMatch() const override { return m_outcome.matches; }
    bool bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) override;
    bool bIsActive() const override;
    void ActivateFilterHolder() override;
    bool bIsFresh() const override;
    bool bIsOrderReversed() const override;
    bool bIsOnResult() const override;
    bool bCanMove(ReadMode mode) const override;
    bool bResultStopsShort(KeyDirection direction) const override;
    bool bCanUseKeyRange() const override;

    // The outcome of a read that did not move: none, or the record found where a position was restored.
    void ForgetOutcome() { m_outcome = {}; }
    void MarkFound() { m_outcome = {true, true}; }
    // The layout takes the values of the result's current row; on a failure it keeps the cursor's record.
    bool bReadCurrentRow(CErrorContext* errors);
    // The move has ended on a row, whose values the layout holds.
    bool bTakeCurrentRecord(const Move& move, CErrorContext* errors);

private:
    struct Outcome {
        bool found = false;
        bool matches = false;
    };

    bool bMoveOnResult(ReadMode mode, const Move& move, bool& found, CErrorContext* errors);
    int nRepeatCountAfter(const Move& move, const CRecord& record) const;

    Outcome m_outcome;
};

}  // namespace ov
