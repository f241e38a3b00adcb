#pragma once

#include "framework/filter/record_filter.h"
#include "framework/filter/search_value.h"
#include "framework/ports/cursor.h"
#include "framework/ports/saved_position.h"
#include "framework/record/pinned_row.h"
#include "platform/automation.h"

namespace ov {

class CCursorPositions;
class CSqlDataSource;

// A cursor's place, with its search and its filter. While the cursor keeps the result that the position was
// saved on, it goes back by row; afterwards it looks the pinned record up by its key. Made by the cursor's
// positions part, which fills it and to which it goes back.
class CSavedPosition : public ISavedPosition {
public:
    // `positions` is the part of `cursor` that saves it; the position keeps the cursor, and with it the part.
    CSavedPosition(CCursorPositions& positions, CSqlDataSource& cursor);
    ~CSavedPosition() override;

    TextView pszGetName() const final { return m_name; }
    void SetName(TextView name) final { m_name = name; }
    ICursor* pGetSource() const final;
    bool bRestore(RestoreOptions options, CErrorContext* errors) final;
    int64_t nGetRowNumber() const final;
    const PinnedRow& GetRow() const final { return m_row.record; }
    const PinnedRow& GetSecondRow() const final { return m_secondRow; }
    void PinSecondRow(const PinnedRow& row) final { m_secondRow = row; }

    // The cursor saves here where it stands, what it seeks and its filter, which it takes back as they were.
    void Keep(CursorRow row, const CSearchValue& search, CRecordFilter* filter);
    const CursorRow& GetCursorRow() const { return m_row; }
    const CSearchValue& GetSearch() const { return m_search; }
    const CFilterHolder& GetFilter() const { return m_filter; }
    // While it stands on a row of its result, it can also go back there by number (with a record cache) or
    // by the result's bookmark, if it took one; the number counts only in the result of that serial.
    void KeepRowNumber(uint64_t resultSerial, int64_t rowNumber) {
        m_resultSerial = resultSerial;
        m_rowNumber = rowNumber;
    }
    void SetReachableByRow(bool reachable) { m_reachableByRow = reachable; }
    bool bIsReachableByRow() const { return m_reachableByRow; }

    // The result's own mark of the row, when it gives one. It means something only to the result that gave
    // it.
    const com::Variant& GetBookmark() const { return m_bookmark; }
    void SetBookmark(com::Variant bookmark) { m_bookmark = std::move(bookmark); }

private:
    CCursorPositions& m_positions;
    CWideString m_name;
    Ref<CSqlDataSource> m_cursor;
    uint64_t m_resultSerial = 0;  // of the result that m_rowNumber counts in
    int64_t m_rowNumber = kNoRow;
    bool m_reachableByRow = false;
    CursorRow m_row;
    PinnedRow m_secondRow;
    CSearchValue m_search;
    CFilterHolder m_filter;
    com::Variant m_bookmark;
};

}  // namespace ov
