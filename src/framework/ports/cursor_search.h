// What the framework needs of a cursor's search: the value sought, the key range around it, and the filter.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

// A face of its cursor (ICursor::Search()), which lives as long as the cursor. Called by the record source
// that owns the cursor, under the module lock.
class ICursorSearch {
public:
    ICursorSearch(const ICursorSearch&) = delete;
    ICursorSearch& operator=(const ICursorSearch&) = delete;

    // Makes that key the current one and restricts the next SELECT to the value; the cursor then stands on no
    // record. Fails, reported and with nothing changed, for an unknown key, or, under an index, for an exact
    // date or time that is none.
    virtual bool bSetKeyByName(TextView keyName, const CTypedValue& value, KeyDirection direction,
                               Match match, CErrorContext* errors) = 0;
    // Made on first use, and lent for the cursor's life.
    virtual CKeyRange& GetKeyRange() = 0;
    virtual bool bKeyRangeActive() const = 0;
    // The key range no longer is that of the search, so each record is tested against the sought value.
    virtual void MarkKeyRangeChanged() = 0;
    virtual void ResetKeyRange() = 0;
    // No sought value, no active key range, and no failed search.
    virtual void RestartSearch() = 0;
    // Records that the cursor's record has left the table. Always false.
    virtual bool bReportKeyNotFound(Site site, CErrorContext* errors) = 0;
    // Set by that report, until the cursor is given a position again.
    virtual bool bSearchFailed() const = 0;

    // Its filter. A new one, of this connection, for the caller to keep; never null.
    virtual Ref<CRecordFilter> pNewRecordFilter() const = 0;
    // Lent until another is set; null when there is none.
    virtual CRecordFilter* pGetFilter() const = 0;
    // Held until another is set; null lets go.
    virtual void SetFilter(CRecordFilter* filter) = 0;
    virtual bool bFilterActive() const = 0;
    // The result was selected under another filter than the present one.
    virtual bool bFilterChanged() const = 0;

protected:
    ICursorSearch() = default;
    ~ICursorSearch() = default;
};

}  // namespace ov
