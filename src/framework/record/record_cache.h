#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "framework/ports/change_kind.h"
#include "framework/record/paged_row_store.h"
#include "framework/record/record.h"
#include "ov/record_options.h"

namespace ov {

// Rows kept in memory in the order a cursor read them, and found again by record ID. All the records
// of one cache come from one layout. A deleted row keeps its place, and moves step over it; a null
// record stands for a deleted row whose values are unknown.
class CRecordCache : public CRefObject {
public:
    bool bIsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Complete: every row of the cursor has been read into the cache.
    bool bIsComplete() const { return m_complete; }
    void MarkComplete() { m_complete = m_complete || m_enabled; }
    void SetGrowth(size_t rowsPerPage, size_t pageBytes = 0);
    virtual void Clear();

    int nGetRowCount() const { return static_cast<int>(m_rows.size()); }  // deleted rows included
    int nGetDeletedCount() const { return m_deletedCount; }
    bool bIsOutOfRange(int64_t row) const { return row < 0 || row >= nGetRowCount(); }
    bool bHasRow(int64_t row) const { return !bIsOutOfRange(row) && !RowAt(row).image.empty(); }
    // True when only the cursor can tell what is at this row.
    bool bMustFetch(int64_t row) const;
    bool bIsRowDeleted(int row) const { return eGetRowStatus(row) == RowStatus::Deleted; }
    RowStatus eGetRowStatus(int row) const;  // live out of range
    void SetRowStatus(int row, RowStatus status);

    // The row that a move reaches: kNoRow before the first, the row count or more beyond the cache.
    int64_t nMoveRow(int64_t start, ReadMode mode, int64_t count) const;
    // Among rows with equal IDs, one that is not deleted is preferred.
    int nFindRow(const CRecordId& id) const;
    bool bReadRow(CRecord& record, int row, CErrorContext* errors) const;
    bool bRowEquals(int row, const CRecord& record) const;  // memos included

    // Gives the new row, or kNoRow from a cache that takes no rows this way.
    virtual int nAddRow(const CRecord* record, CErrorContext* errors);
    virtual void InsertRecordAt(const CRecord* record, int row, CErrorContext* errors);
    // Like InsertRecordAt, but a row beyond the end is reached by adding deleted rows.
    void PutRecordAt(const CRecord* record, int row, CErrorContext* errors);
    void ReplaceRow(int row, const CRecord* record, CErrorContext* errors);
    virtual void DeleteRow(int row);
    int nMarkDeletedById(const CRecordId& id);
    // Follows a write. `before` carries the ID that the row had; `atFront` only concerns an insert.
    // Gives the row, or kNoRow when it is not cached.
    int nApplyChange(ChangeKind kind, const CRecord& after, const CRecord& before, bool atFront,
                     CErrorContext* errors);

protected:
    int nAppendRecord(const CRecord* record, CErrorContext* errors);
    // The row keeps its values, but can no longer be found by its ID.
    void UnmapRow(int row);

private:
    // The rows are also the entries of the hash table over their IDs, which so needs no allocation
    // for each of them and can remove one row's entry without touching an equal one.
    struct Row {
        std::span<char> image;
        std::span<char> id;
        CLargeValueArray memos;
        int nextInBucket = kNoRow;
        bool mapped = false;
        RowStatus status = RowStatus::Live;
    };

    Row& RowAt(int64_t row) { return m_rows[static_cast<size_t>(row)]; }
    const Row& RowAt(int64_t row) const { return m_rows[static_cast<size_t>(row)]; }
    void StoreRecord(int row, const CRecord* record, CErrorContext* errors);
    void StoreId(Row& row, const CRecordId& id);
    size_t nBucketOf(const char* idBlock) const;
    void MapRow(int row);
    void LinkRow(int row);
    void RebuildMap();

    bool m_enabled = false;
    bool m_complete = false;
    std::vector<Row> m_rows;
    int m_deletedCount = 0;
    CPagedRowStore m_images;
    CPagedRowStore m_ids;
    std::vector<int> m_buckets;
    Ref<CRecord> m_template;  // shapes records that have no parts yet, and gives the kind of the IDs
    mutable std::vector<char> m_soughtId;
};

// The rows that a record source and its cursors stand on. A row stays while it is pinned and is
// reused afterwards, so rows are never inserted, removed or added by a change notice.
class CSharedRecordCache final : public CRecordCache {
public:
    CSharedRecordCache() { SetEnabled(true); }

    // The row that holds the record, stored when its ID is not there yet. The row is not pinned.
    int nPutRecord(const CRecord& record, CErrorContext* errors);
    // Both ignore a row that is not in the cache. The last unpin makes the row's ID unknown.
    void Pin(int row);
    int nUnpin(int row);

    void Clear() override;
    int nAddRow(const CRecord*, CErrorContext*) override { return kNoRow; }
    void InsertRecordAt(const CRecord*, int, CErrorContext*) override {}
    void DeleteRow(int) override {}

private:
    int nFindFreeRow();

    std::vector<int> m_pins;
    size_t m_firstMaybeFree = 0;
};

}  // namespace ov
