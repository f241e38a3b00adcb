// Running the SELECT of a key.
#pragma once

#include <cstdint>

#include "framework/ports/statement.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CSourceCursors;
class CSourceQuery;
class CSourceStructure;
class CStoredRecord;

// Part of its source: writes and runs the SELECT of a cursor's key, for reads and repositionings alike.
class CKeySelect : public CSourcePart {
public:
    CKeySelect(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors,
               const CSourceQuery& queries, const CStoredRecord& stored)
        : CSourcePart(context),
          m_structure(structure),
          m_cursors(cursors),
          m_queries(queries),
          m_stored(stored) {}

    // Closes the cursor and writes its SELECT, without running it.
    bool bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order, bool withFilter,
                        int64_t requestedCount, CErrorContext* errors);
    // Writes the SELECT and opens the cursor on it; an idle table owner takes the cursor's rows.
    bool bExecuteSelect(ICursor& cursor, const KeyedRead& read, bool withFilter, CErrorContext* errors);
    // Runs the SELECT for the read's key: under a row limit in the query's own order, then sorted by the key.
    bool bRunForKey(ICursor& cursor, const KeyedRead& read);
    // The cursor takes the read's options, and the name of the key whose order it reads in.
    void TakeReadOptions(ICursor& cursor, const KeyedRead& read) const;

private:
    void SetFetchWindow(IStatement& statement, TextView keyName, int64_t requestedCount) const;
    bool bKeyAllowsWindow(TextView keyName) const;

    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    const CSourceQuery& m_queries;
    const CStoredRecord& m_stored;
};

}  // namespace ov
