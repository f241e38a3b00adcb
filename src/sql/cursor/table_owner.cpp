/*
 * Tracks where a table's rows are held: at first by the cursor that runs the query, later by the
 * loaded cache alone. Attach makes the first cursor the owner, and pGetLoadedCache takes the cache
 * from it and then lets the cursor go. Row counts and cache indexes go through pGetLoadedCache, so
 * either can bring about that change.
 */
#include "sql/cursor/table_owner.h"

#include "framework/index/cache_index.h"
#include "framework/ports/cursor_caches.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_cache.h"

namespace ov {

CTableOwner::CTableOwner() = default;
CTableOwner::~CTableOwner() = default;

void CTableOwner::Attach(ICursor& cursor) {
    // A later cursor doesn't replace the owner, but its record cache is enabled all the same.
    if (bIsIdle())
        SetOwner(cursor);
    cursor.Caches().SetRecordCacheEnabled(true);
}

void CTableOwner::SetOwner(ICursor& cursor) {
    m_cursor = Ref<ICursor>(&cursor);
    m_filter.SetFilter(cursor.Search().pGetFilter());
}

bool CTableOwner::bIsOwner(const ICursor& cursor) const {
    return m_cursor.Get() == &cursor;
}

bool CTableOwner::bOwnerCacheComplete() const {
    // Without a cursor the answer is true, whether the cache has been taken over or nothing was
    // ever attached.
    return !m_cursor || m_cursor->Caches().bRecordCacheComplete();
}

bool CTableOwner::bIsTableCache(const CRecordCache& cache) const {
    return m_cursor ? m_cursor->Caches().pGetRecordCache() == &cache : m_cache == &cache;
}

CRecordCache* CTableOwner::pGetLoadedCache(CErrorContext* errors) {
    if (m_cursor) {
        // If this gives null the cursor stays, so the next call asks it again.
        m_cache = Ref<CRecordCache>(m_cursor->Caches().pGetLoadedRecordCache(errors));
        if (m_cache)
            m_cursor.Reset();
    }
    return m_cache.Get();
}

int64_t CTableOwner::nCachedRowCount(CErrorContext* errors) {
    const CRecordCache* cache = pGetLoadedCache(errors);
    // The row count includes deleted rows: 10 rows with 3 deleted give 7. A cache that can't be
    // had also gives 0.
    return cache ? cache->nGetRowCount() - cache->nGetDeletedCount() : 0;
}

Ref<CCacheIndex> CTableOwner::pOpenCacheIndex(const CSearchValue& search, CDataItem& key,
                                              CErrorContext* errors) {
    CRecordCache* cache = pGetLoadedCache(errors);
    if (!cache)
        return nullptr;
    Ref<CCacheIndex> index = MakeRef<CCacheIndex>(search, *cache, key);
    return index->bBuild(errors) ? index : nullptr;
}

}  // namespace ov
