// Where a cursor stands and what its result allows: the record that it stands on and its place on the
// result, the outcome of the last read, and the state of the result since the last statement ran.
#pragma once

#include <cstdint>

#include "framework/filter/record_filter.h"
#include "framework/ports/cursor.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

// Part of its cursor, which the parts that move, search or write a SELECT share. The record is a copy of the
// one last stood on; it stays when the result goes, pinned then in the source's row cache. Nothing here
// reaches the database.
class CCursorPlace final : public CCursorPart {
public:
    using CCursorPart::CCursorPart;

    // The record stood on, if any. Record() is always there, and means something while bHasRecord().
    bool bHasRecord() const { return m_place.hasRecord; }
    CRecord& Record() const { return *m_record; }
    bool bIsPinned() const { return static_cast<bool>(m_place.pin); }
    // A write has taken the record from its place.
    bool bIsGone() const { return m_place.gone; }
    void MarkGone() { m_place.gone = true; }
    // The row of the result or of the rows in memory that the cursor stands on; kNoRow for none. The back
    // end moves it in place, on the path of every row.
    int64_t nGetRow() const { return m_place.row; }
    int64_t& Row() { return m_place.row; }
    void SetRow(int64_t row) { m_place.row = row; }
    int nGetRepeatCount() const { return m_place.repeatCount; }

    // The cursor stands on no record, and keeps the copy of the last.
    void Clear() { m_place = {}; }
    // As Clear, with a new record; a result that was read from no longer stands where the cursor does.
    void ResetRecord();
    // The move has ended on `record`, which is the cursor's now, off any pin; false when it cannot be copied.
    bool bTakeRecord(const CRecord& record, int repeatCount, CErrorContext* errors) {
        SetRepeatCount(repeatCount);
        m_place.pin.Reset();
        m_place.gone = false;
        m_place.hasRecord = m_record->bCopyFrom(record, kWholeRecord, errors);
        return m_place.hasRecord;
    }
    // Takes the pinned record for the cursor's, standing nowhere yet on the result.
    bool bLoadRecord(const PinnedRow& pinned, CErrorContext* errors);
    // Stands on that row, unpinned.
    void StandOn(int64_t row, int repeatCount, bool gone) { m_place = {true, {}, row, repeatCount, gone}; }
    // Where the cursor stands, pinned; empty without a record.
    CursorRow GetCursorRow();
    // Stands on the pinned record, which the result may not hold.
    void SetCursorRow(CursorRow row);
    // Keeps the record in the source's row cache, so that it outlives the result.
    void Pin();
    void Unpin() { m_place.pin.Reset(); }
    // Also tells the layout.
    void SetRepeatCount(int count) {
        m_place.repeatCount = count;
        m_context.Layout().SetRepeatCount(count);
    }
    // The record has been written as `written`, which stays where it was: the cursor takes its values.
    void FollowWrite(const CRecord& written, bool differs, CErrorContext* errors);

    // The outcome of the last read: none, or a record found, which matched the search or not.
    bool bFound() const { return m_outcome.found; }
    bool bMatches() const { return m_outcome.matches; }
    void ForgetOutcome() { m_outcome = {}; }
    void MarkFound(bool matches) { m_outcome = {true, matches}; }

    // The result. It is active once read, fresh until a row of it has been, and stale once it no longer shows
    // the table as it is or no longer stands where the cursor does.
    bool bIsActive() const { return m_result.active; }
    bool bIsFresh() const { return m_result.fresh; }
    void StartMove(bool forward) {
        m_outcome = {};
        m_result.active = true;
        m_result.movedForward = forward;
    }
    void MarkRead() { m_result.fresh = false; }
    void MarkStale() { m_result.stale = true; }
    // A row behind the cursor was modified and may no longer pass the filter: it can only go on its way.
    void MarkStaleBehind() { m_result.staleBehind = true; }
    // The result stands where the cursor does again.
    void MarkInStep() { m_result.stale = false; }
    // Active and in step, with the cursor on no pin.
    bool bFollowsResult() const { return m_result.active && !m_result.stale && !m_place.pin; }
    // Its row numbers still lead to the rows that they were taken on.
    bool bKeepsRowNumbers() const { return !m_result.stale && !m_result.staleBehind; }
    // In step, and selected without a key range that stops short of the rows beyond it.
    bool bHoldsWholeSelection() const {
        return !m_result.stale && !m_result.stopsShortForward && !m_result.stopsShortBackward;
    }
    // Whether a move that way is refused, as the result can only go on its way.
    bool bMayOnlyGoOn(ReadMode mode) const {
        return m_result.staleBehind && (bStartsRead(mode) || bReadsForward(mode) != m_result.movedForward);
    }
    bool bStopsShort(KeyDirection direction) const {
        return direction == KeyDirection::Forward ? m_result.stopsShortForward : m_result.stopsShortBackward;
    }
    void SetStopsShort(bool forward, bool backward) {
        m_result.stopsShortForward = forward;
        m_result.stopsShortBackward = backward;
    }
    // The result is read with that filter, whose state it keeps.
    void ApplyFilter(CRecordFilter* filter) {
        m_result.active = true;
        m_result.filter.Clear();
        m_result.filter.SetFilter(filter);
    }
    bool bAppliesFilter(const CRecordFilter* filter) const { return m_result.filter.bSameFilter(filter); }
    // Changes whenever the cursor lets go of a result, and with it of that result's row numbers.
    uint64_t nGetResultSerial() const { return m_serial; }
    // Forgets all that stands or falls with one execution; the record stays.
    void DropResult() {
        m_result = {};
        m_place.row = kNoRow;
        ++m_serial;
    }
    // After DropResult, when the cursor has left the result and stays on its record.
    void MarkLeft(bool wasActive) {
        m_result.active = wasActive;
        m_result.stale = true;
    }

private:
    struct Result {
        bool active = false;
        bool fresh = true;
        bool stale = false;
        bool staleBehind = false;
        bool movedForward = true;
        bool stopsShortForward = false;
        bool stopsShortBackward = false;
        CFilterHolder filter;
    };
    struct Place {
        bool hasRecord = false;
        PinnedRow pin;  // on a copy of m_record, once the cursor has left its result
        int64_t row = kNoRow;
        int repeatCount = 0;
        bool gone = false;
    };
    struct Outcome {
        bool found = false;
        bool matches = false;
    };

    Result m_result;
    uint64_t m_serial = 0;
    Place m_place;
    Ref<CRecord> m_record = MakeRef<CRecord>();
    Outcome m_outcome;
};

}  // namespace ov
