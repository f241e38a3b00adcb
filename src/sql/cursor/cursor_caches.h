// The rows that a cursor keeps in memory: its own record cache, and the table owner's with or without an
// index.
#pragma once

#include "framework/index/cache_index.h"
#include "framework/ports/cursor_caches.h"
#include "framework/record/record_cache.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CCursorPlace;
class CCursorSearch;
class CCursorStatement;
class CRecordLayout;
class ICursorBackend;
class ITableOwner;

// What the rows in memory ask of the cursor that holds them, which lets go of its result as a whole.
class IResultKeeper {
public:
    // Lets go of the result, and stays on the record.
    virtual void LeaveResult() = 0;
    // Lets go of everything that stands or falls with one execution. The cursor's record stays.
    virtual void DropResult() = 0;

protected:
    ~IResultKeeper() = default;
};

// Part of its cursor. While it has a record cache, the cursor moves there and not on its result.
class CCursorCaches final : public ICursorCaches, public CCursorPart {
public:
    CCursorCaches(CCursorContext& context, ICursorBackend& backend, CCursorStatement& statement,
                  CCursorPlace& place, CCursorSearch& search, IResultKeeper& keeper)
        : CCursorPart(context),
          m_backend(backend),
          m_statement(statement),
          m_place(place),
          m_search(search),
          m_keeper(keeper) {}

    void SetRecordCacheEnabled(bool enabled) override;
    bool bRecordCacheEnabled() const override { return static_cast<bool>(m_cache); }
    bool bRecordCacheComplete() const override { return m_cache && m_cache->bIsComplete(); }
    bool bReadsTableCache() const override;
    bool bUsesCacheIndex() const override { return static_cast<bool>(m_index); }
    bool bUseTableCache(CErrorContext* errors) override;
    bool bUseCacheIndex(CErrorContext* errors) override;
    void CloseCacheIndex() override;
    bool bLocateInTableCache(const CursorRow& row, bool& found, CErrorContext* errors) override;
    int nApplyToTableCache(ChangeKind kind, CErrorContext* errors) const override;
    int64_t nCountCachedRowsBefore() const override;
    bool bCountFromCache(int64_t& count, ReadOptions options) const override;

    CRecordCache* pGetRecordCache() const override { return m_cache.Get(); }
    CRecordCache* pGetLoadedRecordCache(CErrorContext* errors) override;
    // Null unless it reads the table owner's rows through an index of its key.
    CCacheIndex* pGetIndex() const { return m_index.Get(); }
    bool bHasRow(int64_t row) const { return m_cache->bHasRow(row); }

    // Moves among the rows in memory, in their order or the index's.
    bool bMove(ReadMode mode, const Move& move, bool& found, CErrorContext* errors);
    // The layout's current record takes that row.
    bool bReadRow(int64_t row, CErrorContext* errors);
    // With the result that they came from.
    void Drop();
    // For a layout whose records change shape.
    void ForgetFillLayout() { m_fillLayout.Reset(); }

private:
    ITableOwner* pGetTableOwner() const;
    bool bRowHoldsCursorRecord(int row, CErrorContext* errors) const;
    bool bFill(int64_t lastRow, CErrorContext* errors);
    void Borrow(CRecordCache& cache);

    ICursorBackend& m_backend;
    CCursorStatement& m_statement;
    CCursorPlace& m_place;
    CCursorSearch& m_search;
    IResultKeeper& m_keeper;
    Ref<CRecordCache> m_cache;
    Ref<CRecordLayout> m_fillLayout;  // rows pass through it on their way into the cache
    Ref<CCacheIndex> m_index;
};

}  // namespace ov
