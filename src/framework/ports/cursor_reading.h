// What the framework needs of a cursor's reading and moving on its result, and of the state of that result.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class ICursorReading {
public:
    ICursorReading(const ICursorReading&) = delete;
    ICursorReading& operator=(const ICursorReading&) = delete;

    // Running off an end is no failure, and leaves the cursor and the layout where they were.
    virtual bool bRead(const Move& move, CErrorContext* errors) = 0;
    virtual bool bIsNotFound() const = 0;
    // Whether the last read found a record, and one that the search asked for.
    virtual bool bIsMatch() const = 0;
    // The first column of the first row; the value is left alone when there is none.
    virtual bool bReadFirstValues(bool& notFound, CTypedValue& value, CErrorContext* errors) = 0;

    // The state of the result.
    // A query has run since the last reset.
    virtual bool bIsActive() const = 0;
    virtual void ActivateFilterHolder() = 0;
    virtual bool bIsFresh() const = 0;  // no row was fetched since then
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
