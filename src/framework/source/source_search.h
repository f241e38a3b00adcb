// Searches, filters and the lock mode of a record source.
#pragma once

#include "framework/filter/record_filter.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordFilter;
class ISqlModule;

// Part of its source. A search reads with the mode First or Last.
class CSourceSearch : public CSourcePart {
public:
    explicit CSourceSearch(CRecordSource& source);
    ~CSourceSearch();

    bool bSeek(const KeyedRead& read, const CTypedValue& value, Match match);
    bool bSeekOnItem(KeyedRead read, TextView itemName, const CTypedValue& value, Match match);
    // Ends the search on a key, or without a name on the current one.
    void ResetCursor(const char16_t* keyName);
    bool bSetFilter(TextView keyName, KeyBound lower, KeyBound upper, ISqlModule* condition);
    bool bSetFilterFromItems(ISqlModule& condition, CWideString& keyName);
    void ActivateFilter(TextView keyName);
    void DeactivateFilter(TextView keyName);
    bool bSetLockMode(LockMode mode);

    // The filter set last, active or not.
    CRecordFilter* pGetCurrentFilter() const { return m_filter.Get(); }
    void SetCurrentFilter(CRecordFilter* filter);
    void ForgetFilter();

private:
    bool bFindKeyForItems(ISqlModule& condition, CWideString& keyName);

    Ref<CRecordFilter> m_filter;
};

}  // namespace ov
