// Reading a record source in the order of a key.
#pragma once

#include "framework/ports/statement.h"
#include "framework/source/key_select.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CCursorRepositioner;
class CSourceCursors;
class CSourceQuery;
class CSourceStructure;
class CStoredRecord;

// Part of its source: each key has its own cursor, and a read runs the key's SELECT or moves on its result.
class CKeyedReader : public CSourcePart {
public:
    CKeyedReader(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors,
                 CSourceQuery& queries, CStoredRecord& stored, CKeySelect& select,
                 CCursorRepositioner& repositioner)
        : CSourcePart(context),
          m_structure(structure),
          m_cursors(cursors),
          m_queries(queries),
          m_stored(stored),
          m_select(select),
          m_repositioner(repositioner) {}

    bool bReadByKey(KeyedRead read);
    bool bChangeKey(TextView keyName, ReadOptions options);
    bool bGetFound(TextView keyName, bool& notFound);
    bool bGetCursorBounds(TextView keyName, bool& matches, bool& found);
    // Closes the cursor and writes its SELECT, without running it.
    bool bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order, bool withFilter,
                        int64_t requestedCount, CErrorContext* errors) {
        return m_select.bPrepareSelect(statement, cursor, order, withFilter, requestedCount, errors);
    }
    // Reports a filter on a query passed on unparsed, which the database cannot apply.
    bool bCheckFilterAllowed(const ICursor& cursor) const;
    bool bReadOnCursor(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);

private:
    void AdoptQueryResult(KeyedRead& read);
    bool bStartRead(ICursor& cursor, KeyedRead& read);
    bool bMustRunQuery(const ICursor& cursor, const KeyedRead& read) const;
    bool bStartOnSharedRows(ICursor& cursor, const KeyedRead& read, bool sameOrder, bool& runQuery);
    bool bContinueRead(ICursor& cursor, const KeyedRead& read);
    bool bResumeRead(ICursor& cursor, const KeyedRead& read);
    bool bStepSearch(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);

    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CSourceQuery& m_queries;
    CStoredRecord& m_stored;
    CKeySelect& m_select;
    CCursorRepositioner& m_repositioner;
};

}  // namespace ov
