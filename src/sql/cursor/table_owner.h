/*
 * Declares the shared holder of one table's loaded rows, which passes from idle to owned by a
 * cursor and then to holding the cache itself. The filter taken from the owner tells whether these
 * rows serve another search.
 */
#pragma once

#include "framework/filter/record_filter.h"
#include "framework/ports/table_owner.h"

namespace ov {

class CTableOwner : public ITableOwner {
public:
    CTableOwner();
    ~CTableOwner() override;

    void Attach(ICursor& cursor) final;
    bool bIsOwner(const ICursor& cursor) const final;
    // Turns false at the first Attach and stays so, since the cursor is let go only once the cache
    // is held.
    bool bIsIdle() const final { return !m_cursor && !m_cache; }
    bool bServesFilter(const CRecordFilter* filter) const final { return m_filter.bSameFilter(filter); }
    bool bOwnerCacheComplete() const final;
    CRecordCache* pGetLoadedCache(CErrorContext* errors) final;
    int64_t nCachedRowCount(CErrorContext* errors) final;
    bool bIsTableCache(const CRecordCache& cache) const final;
    Ref<CCacheIndex> pOpenCacheIndex(const CSearchValue& search, CDataItem& key, CErrorContext* errors) final;

protected:
    // Called once, with the cursor that has just run the query.
    virtual void SetOwner(ICursor& cursor);

private:
    Ref<ICursor> m_cursor;  // until the cache is loaded
    Ref<CRecordCache> m_cache;
    // Set in SetOwner from the cursor's search, and kept after the cursor is gone.
    CFilterHolder m_filter;
};

}  // namespace ov
