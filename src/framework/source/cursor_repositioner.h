// Putting a cursor back on a record after its result has gone.
#pragma once

#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CItemDescription;
class CKeySelect;
class CRecord;
class CRecordFilter;
class CSourceCursors;
class CSourceQuery;
class CSourceStructure;
class CStoredRecord;

// Part of its source: moves from the record that a cursor stands on, through the rows in memory or a new
// SELECT.
class CCursorRepositioner : public CSourcePart {
public:
    CCursorRepositioner(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors,
                        const CSourceQuery& queries, CStoredRecord& stored, CKeySelect& select)
        : CSourcePart(context),
          m_structure(structure),
          m_cursors(cursors),
          m_queries(queries),
          m_stored(stored),
          m_select(select) {}

    // Moves from the record that the cursor stands on, whatever has become of its result. A count of 0 finds
    // that record itself again.
    bool bRepositionFromCache(ICursor& cursor, const Move& move, CErrorContext* errors);
    bool bReposition(ICursor& cursor, const CursorRow& from, const Move& move, CErrorContext* errors);
    bool bSetRangeOnRecord(ICursor& cursor, CItemDescription& key, const CRecord& record,
                           CErrorContext* errors);
    CItemDescription* pGetOrderKey(const ICursor& cursor) const;
    // The records that lie after, before or level with `record` in the order of `key`, on a cursor of its
    // own.
    bool bCountAround(int64_t& count, CountKind kind, CItemDescription& key, const CRecord& record,
                      CRecordFilter* filter, CErrorContext* errors);
    // Before a write on the cursor's own result: puts the cursor on the saved record. The host's edits
    // survive.
    bool bSyncCursorRecord(ICursor& cursor, CErrorContext* errors);

private:
    bool bSelectRowsAgain(ICursor& cursor);
    bool bRepositionInTableCache(ICursor& cursor, const CursorRow& from, Move move, CErrorContext* errors);
    bool bRepositionCursorByKey(ICursor& cursor, const CursorRow& from, const Move& move,
                                CErrorContext* errors);
    bool bMayHaveTwins(const CRecord& record) const;

    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    const CSourceQuery& m_queries;
    CStoredRecord& m_stored;
    CKeySelect& m_select;
};

}  // namespace ov
