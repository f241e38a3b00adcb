// What the framework needs of a cursor's search: the value sought, the key range around it, and the filter.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class ICursorSearch {
public:
    ICursorSearch(const ICursorSearch&) = delete;
    ICursorSearch& operator=(const ICursorSearch&) = delete;

    // Makes that key the current one and restricts the next SELECT to the value. Fails for an unknown key.
    virtual bool bSetKeyByName(TextView keyName, const CTypedValue& value, KeyDirection direction,
                               Match match, CErrorContext* errors) = 0;
    virtual CKeyRange& GetKeyRange() = 0;
    virtual bool bKeyRangeActive() const = 0;
    // The key range no longer is that of the search, so each record is tested against the sought value.
    virtual void MarkKeyRangeChanged() = 0;
    virtual void ResetKeyRange() = 0;
    virtual void RestartSearch() = 0;
    // Records that the cursor's record has left the table. Always false.
    virtual bool bReportKeyNotFound(Site site, CErrorContext* errors) = 0;
    // Set by that report, until the cursor is given a position again.
    virtual bool bSearchFailed() const = 0;

    // Its filter.
    virtual Ref<CRecordFilter> pNewRecordFilter() const = 0;
    virtual CRecordFilter* pGetFilter() const = 0;
    virtual void SetFilter(CRecordFilter* filter) = 0;
    virtual bool bFilterActive() const = 0;
    // The result was selected under another filter than the present one.
    virtual bool bFilterChanged() const = 0;

protected:
    ICursorSearch() = default;
    ~ICursorSearch() = default;
};

}  // namespace ov
