// Putting a cursor back on a record after its result has gone.
#pragma once

#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CItemDescription;
class CRecord;

// Part of its source: moves from the record that a cursor stands on, through the rows in memory or a new
// SELECT.
class CCursorRepositioner : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    // Moves from the record that the cursor stands on, whatever has become of its result. A count of 0 finds
    // that record itself again.
    bool bRepositionFromCache(ICursor& cursor, const Move& move, CErrorContext* errors);
    bool bReposition(ICursor& cursor, const CursorRow& from, const Move& move, CErrorContext* errors);
    bool bSetRangeOnRecord(ICursor& cursor, CItemDescription& key, const CRecord& record,
                           CErrorContext* errors);
    CItemDescription* pGetOrderKey(const ICursor& cursor) const;

private:
    bool bSelectRowsAgain(ICursor& cursor);
    bool bRepositionInTableCache(ICursor& cursor, const CursorRow& from, Move move, CErrorContext* errors);
    bool bRepositionCursorByKey(ICursor& cursor, const CursorRow& from, const Move& move,
                                CErrorContext* errors);
    bool bMayHaveTwins(const CRecord& record) const;
};

}  // namespace ov
