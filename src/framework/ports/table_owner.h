// What the framework needs of a table owner.
#pragma once

#include <cstdint>

#include "foundation/ref_object.h"
#include "ov/ref.h"

namespace ov {

class CCacheIndex;
class CDataItem;
class CErrorContext;
class CRecordCache;
class CRecordFilter;
class CSearchValue;
class ICursor;
struct SourceRows;

// Lets all the keys of a query be read from one execution. The cursor that ran the query owns the rows and
// caches them as it goes. When another order is wanted the rest is loaded, and from then on the table owner
// holds the cache and no cursor is special. The record source makes it and holds it; every operation runs
// under the module lock.
class ITableOwner : public CRefObject {
public:
    // Switches the cursor's record cache on; an idle table owner also takes the cursor's rows for the table,
    // and holds the cursor, with the filter that it selected them under, until they are loaded.
    virtual void Attach(ICursor& cursor) = 0;
    // False for every cursor once the rows are loaded.
    virtual bool bIsOwner(const ICursor& cursor) const = 0;
    // It has neither an owning cursor nor a loaded cache.
    virtual bool bIsIdle() const = 0;
    // Whether the rows were selected under this filter.
    virtual bool bServesFilter(const CRecordFilter* filter) const = 0;

    // True also when no cursor owns the rows.
    virtual bool bOwnerCacheComplete() const = 0;
    // Loads the rest of the owning cursor's rows on first use, which moves no cursor and leaves the current
    // record alone, and then lets the cursor go. Lent: held from then on for the table owner's life. Null,
    // with the error recorded, on failure; null, and nothing recorded, while it is idle.
    virtual CRecordCache* pGetLoadedCache(CErrorContext* errors) = 0;
    // Without the deleted rows; 0 also when the cache cannot be loaded, with the error recorded.
    virtual int64_t nCachedRowCount(CErrorContext* errors) = 0;
    // The loaded cache or, before there is one, the owning cursor's.
    virtual bool bIsTableCache(const CRecordCache& cache) const = 0;
    // Over the loaded cache, in the order of `key`, for the caller to keep; it holds the cache and the key.
    // Null, with the error recorded, on failure. The index reads `search`, which must outlive it.
    virtual Ref<CCacheIndex> pOpenCacheIndex(const CSearchValue& search, CDataItem& key,
                                             CErrorContext* errors) = 0;
    // Fills `rows` with what the owning cursor shared of its rows when it became the owner
    // (ICursorRows::ShareRows), and leaves it alone where there is none.
    virtual void ShareRows(SourceRows& /*rows*/) const {}
};

}  // namespace ov
