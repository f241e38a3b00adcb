// What the framework needs of the rows that a cursor keeps in memory: its own record cache, and the table
// owner's rows that it may read instead of a result of its own.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class CRecordCache;

// A face of its cursor (ICursor::Caches()), which lives as long as the cursor. Called by the record source
// that owns the cursor, under the module lock. While the cursor has a record cache, it moves there and not on
// its result.
class ICursorCaches {
public:
    ICursorCaches(const ICursorCaches&) = delete;
    ICursorCaches& operator=(const ICursorCaches&) = delete;

    // A change leaves the result, once rows have been fetched from it, and pins the cursor's record; the new
    // cache is empty.
    virtual void SetRecordCacheEnabled(bool enabled) = 0;
    virtual bool bRecordCacheEnabled() const = 0;
    // It holds every row of the result.
    virtual bool bRecordCacheComplete() const = 0;
    // Null while the record cache is off. Lent until the cursor lets go of its result.
    virtual CRecordCache* pGetRecordCache() const = 0;
    // The record cache, once the rest of the result has been read into it; lent as above. Null while the
    // cache is off, or, with the error recorded, when a row cannot be read.
    virtual CRecordCache* pGetLoadedRecordCache(CErrorContext* errors) = 0;
    // It reads the table owner's rows: in the order they came, or through an index of its key.
    virtual bool bReadsTableCache() const = 0;
    virtual bool bUsesCacheIndex() const = 0;
    // Both need the source's table owner. They load its rows, drop the cursor's result, statement and key
    // range, and keep the cursor on its record as a cursor row; false, with the error recorded, leaves the
    // result alone. The index is of the registered key, which becomes the current one (none: the rows in
    // their order), and reads the sought value.
    virtual bool bUseTableCache(CErrorContext* errors) = 0;
    virtual bool bUseCacheIndex(CErrorContext* errors) = 0;
    // Lets go of the rows and any index, and pins the record, unless the cursor has the result that fetched
    // them still open.
    virtual void CloseCacheIndex() = 0;
    // The three below expect it to read the table owner's rows.
    // Stands on the row of that cache that holds the record, and delivers nothing. `found` is false for a row
    // deleted or not there; without an index, one not there is reported as a key not found.
    virtual bool bLocateInTableCache(const CursorRow& row, bool& found, CErrorContext* errors) = 0;
    // Has that cache follow a write that this cursor made on its current row, or an add, and gives the row.
    virtual int nApplyToTableCache(ChangeKind kind, CErrorContext* errors) const = 0;
    // How many of its live rows come before the cursor's, in the cursor's order.
    virtual int64_t nCountCachedRowsBefore() const = 0;
    // The rows within the key range and the filter; false, with no error, when the record cache cannot tell.
    virtual bool bCountFromCache(int64_t& count, ReadOptions options) const = 0;

protected:
    ICursorCaches() = default;
    ~ICursorCaches() = default;
};

}  // namespace ov
