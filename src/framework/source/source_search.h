// Searches, filters and the lock mode of a record source.
#pragma once

#include "framework/filter/record_filter.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CKeySelect;
class CKeyedReader;
class CRecordFilter;
class CSourceQuery;
class CSourceStructure;
class ISqlModule;

// Part of its source. A search reads with the mode First or Last.
class CSourceSearch : public CSourcePart {
public:
    CSourceSearch(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors,
                  CSourceQuery& queries, CKeySelect& select, CKeyedReader& reader);

    bool bSeek(const KeyedRead& read, const CTypedValue& value, Match match);
    bool bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match);
    // Ends the search on a key, or without a name on the current one.
    void ResetCursor(const char16_t* keyName);
    bool bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition);
    bool bSetFilterFromItems(ISqlModule& condition, CWideString& keyName);
    void ActivateFilter(TextView keyName);
    void DeactivateFilter(TextView keyName);
    bool bSetLockMode(LockMode mode);

    // The filter set last, active or not; the cursors part keeps it.
    CRecordFilter* pGetCurrentFilter() const { return m_cursors.pGetCurrentFilter(); }
    void SetCurrentFilter(CRecordFilter* filter) { m_cursors.SetCurrentFilter(filter); }

private:
    bool bFindKeyForItems(ISqlModule& condition, CWideString& keyName);

    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CSourceQuery& m_queries;
    CKeySelect& m_select;
    CKeyedReader& m_reader;
};

}  // namespace ov
