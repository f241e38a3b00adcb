// Counting the records of a record source, and places in a key as thousandths of the count.
#pragma once

#include <cstdint>

#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CCursorRepositioner;
class CKeyedReader;
class CSourceCursors;
class CSourceQuery;
class CSourceStructure;

// Part of its source. The filter applies with ReadOption::BrowsedSet.
class CRecordCounter : public CSourcePart {
public:
    CRecordCounter(CSourceContext& context, const CSourceStructure& structure, const CSourceQuery& queries,
                   CSourceCursors& cursors, CKeyedReader& reader, CCursorRepositioner& repositioner)
        : CSourcePart(context),
          m_structure(structure),
          m_queries(queries),
          m_cursors(cursors),
          m_reader(reader),
          m_repositioner(repositioner) {}

    bool bCountRecords(int64_t& count, ICursor* cursor, ReadOptions options);
    bool bGetPositionPerMille(int32_t& perMille, TextView keyName);
    bool bMoveToPerMille(TextView keyName, int32_t perMille, ReadOptions options);

private:
    bool bCountRowsBefore(int64_t& count, ICursor& cursor);
    bool bCountFromCache(int64_t& count, ICursor* cursor, ReadOptions options);

    const CSourceStructure& m_structure;
    const CSourceQuery& m_queries;
    CSourceCursors& m_cursors;
    CKeyedReader& m_reader;
    CCursorRepositioner& m_repositioner;
};

}  // namespace ov
