// What the framework needs of a cursor's reading and moving on its result, and of the state of that result.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

// A face of its cursor (ICursor::Reading()), which lives as long as the cursor. Called by the record source
// that owns the cursor, under the module lock.
class ICursorReading {
public:
    ICursorReading(const ICursorReading&) = delete;
    ICursorReading& operator=(const ICursorReading&) = delete;

    // Moves on the record cache while there is one, else on the result of the attached statement, which has
    // run; with no record yet, Next is First and Previous is Last. The record found is delivered as `move`
    // says. Running off an end is no failure, and leaves the cursor and the layout where they were. False,
    // with the error recorded, leaves the cursor on its old record and its result no longer trusted.
    virtual bool bRead(const Move& move, CErrorContext* errors) = 0;
    // Of the last read; forgotten when the cursor is reset or put on a row.
    virtual bool bIsNotFound() const = 0;
    // Whether the last read found a record, and one that the search asked for.
    virtual bool bIsMatch() const = 0;
    // Reads the first record, and gives the value of the layout's first item; the value is left alone when
    // there is no record.
    virtual bool bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) = 0;

    // The state of the result.
    // A query has run since the last reset.
    virtual bool bIsActive() const = 0;
    // Marks the result active, and selected under the present filter.
    virtual void ActivateFilterHolder() = 0;
    virtual bool bIsFresh() const = 0;  // no row was fetched since then
    // The attached statement reads its key backward, so each move is turned round; never under an index.
    virtual bool bIsOrderReversed() const = 0;
    // The result is open, up to date, selected under the present filter, and stands where the cursor does.
    virtual bool bIsOnResult() const = 0;
    // Whether the result can make this move at all: some only go forward.
    virtual bool bCanMove(ReadMode mode) const = 0;
    // Whether a key range kept rows that lie in this direction out of the result.
    virtual bool bResultStopsShort(KeyDirection direction) const = 0;
    // Whether the rows beyond a record can be selected by a condition on its key.
    virtual bool bCanUseKeyRange() const = 0;

protected:
    ICursorReading() = default;
    ~ICursorReading() = default;
};

}  // namespace ov
