// Moving a cursor on its result or among its rows in memory, and what the result's state allows.
#pragma once

#include "framework/ports/cursor_reading.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CCursorCaches;
class CCursorPlace;
class CCursorSearch;
class CCursorStatement;
class ICursorBackend;

// Part of its cursor. It moves the place, and keeps there the outcome of the last read.
class CCursorReader final : public ICursorReading, public CCursorPart {
public:
    CCursorReader(CCursorContext& context, ICursorBackend& backend, const CCursorStatement& statement,
                  CCursorPlace& place, const CCursorSearch& search, CCursorCaches& caches)
        : CCursorPart(context),
          m_backend(backend),
          m_statement(statement),
          m_place(place),
          m_search(search),
          m_caches(caches) {}

    bool bRead(const Move& move, CErrorContext* errors) override;
    bool bIsNotFound() const override;
    bool bIsMatch() const override;
    bool bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) override;
    bool bIsActive() const override;
    void ActivateFilterHolder() override;
    bool bIsFresh() const override;
    bool bIsOrderReversed() const override;
    bool bIsOnResult() const override;
    bool bCanMove(ReadMode mode) const override;
    bool bResultStopsShort(KeyDirection direction) const override;
    bool bCanUseKeyRange() const override;

    // The layout takes the values of the result's current row; on a failure it keeps the cursor's record.
    bool bReadCurrentRow(CErrorContext* errors);
    // The move has ended on a row, whose values the layout holds.
    bool bTakeCurrentRecord(const Move& move, CErrorContext* errors);

private:
    bool bMoveOnResult(ReadMode mode, const Move& move, bool& found, CErrorContext* errors);
    int nRepeatCountAfter(const Move& move, const CRecord& record) const;

    ICursorBackend& m_backend;
    const CCursorStatement& m_statement;
    CCursorPlace& m_place;
    const CCursorSearch& m_search;
    CCursorCaches& m_caches;
};

}  // namespace ov
