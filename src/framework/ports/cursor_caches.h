// What the framework needs of the rows that a cursor keeps in memory: its own record cache, and the table
// owner's rows that it may read instead of a result of its own.
#pragma once

#include "framework/ports/cursor.h"

namespace ov {

class CRecordCache;

class ICursorCaches {
public:
    ICursorCaches(const ICursorCaches&) = delete;
    ICursorCaches& operator=(const ICursorCaches&) = delete;

    virtual void SetRecordCacheEnabled(bool enabled) = 0;
    virtual bool bRecordCacheEnabled() const = 0;
    virtual bool bRecordCacheComplete() const = 0;
    // Null while the record cache is off.
    virtual CRecordCache* pGetRecordCache() const = 0;
    // The record cache, once the rest of the result has been read into it; null on failure.
    virtual CRecordCache* pGetLoadedRecordCache(CErrorContext* errors) = 0;
    // It reads the table owner's rows: in the order they came, or through an index of its key.
    virtual bool bReadsTableCache() const = 0;
    virtual bool bUsesCacheIndex() const = 0;
    // Both load the table owner's rows, and keep the cursor on its record as a cursor row.
    virtual bool bUseTableCache(CErrorContext* errors) = 0;
    virtual bool bUseCacheIndex(CErrorContext* errors) = 0;
    virtual void CloseCacheIndex() = 0;
    // Stands on the row of the table owner's cache that holds the record, and delivers nothing.
    virtual bool bLocateInTableCache(const CursorRow& row, bool& found, CErrorContext* errors) = 0;
    // Has that cache follow a write that this cursor made, and gives the row.
    virtual int nApplyToTableCache(ChangeKind kind, CErrorContext* errors) const = 0;
    // How many of the table owner's rows come before the cursor's.
    virtual int64_t nCountCachedRowsBefore() const = 0;
    // The rows within the key range and the filter; false, with no error, when the record cache cannot tell.
    virtual bool bCountFromCache(int64_t& count, ReadOptions options) const = 0;

protected:
    ICursorCaches() = default;
    ~ICursorCaches() = default;
};

}  // namespace ov
