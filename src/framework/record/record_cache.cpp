/*
 * Stores rows as blocks of bytes and finds them again through a hash table chained by row index.
 * Appends, inserts and replacements end in StoreRecord, which writes image, memos and ID and then
 * links the row; bReadRow copies them back into a record. As the links are row indexes, a row put
 * in or taken out in the middle means a rebuilt table. Status changes go through SetRowStatus, so
 * that the count of deleted rows, on which moves depend, stays right.
 */
#include "framework/record/record_cache.h"

#include <algorithm>
#include <bit>

namespace ov {
namespace {

constexpr size_t kFewestBuckets = 16;
// Longer than any move can need, and short enough for sums not to overflow.
constexpr int64_t kLongestMove = INT64_MAX / 4;

}  // namespace

void CRecordCache::SetGrowth(size_t rowsPerPage, size_t pageBytes) {
    m_images.SetGrowth(rowsPerPage, pageBytes);
    m_ids.SetGrowth(rowsPerPage, pageBytes);
}

void CRecordCache::Clear() {
    // Must go with the rows: a cache that is complete but empty would make bMustFetch answer false
    // for every row.
    m_complete = false;
    m_rows = std::vector<Row>();
    m_buckets = std::vector<int>();
    m_deletedCount = 0;
    m_images.Clear();
    m_ids.Clear();
    m_template.Reset();
}

// In a complete cache of 3 rows, row 3 needs no fetch; in an incomplete one it does. So does a row
// stored from a null record, as it has no image.
bool CRecordCache::bMustFetch(int64_t row) const {
    return !(m_enabled && row < 0) && !(m_complete && bIsOutOfRange(row)) && !bHasRow(row);
}

RowStatus CRecordCache::eGetRowStatus(int row) const {
    return bIsOutOfRange(row) ? RowStatus::Live : RowAt(row).status;
}

void CRecordCache::SetRowStatus(int row, RowStatus status) {
    if (bIsOutOfRange(row) || RowAt(row).status == status)
        return;
    m_deletedCount += status == RowStatus::Deleted ? 1 : -1;
    RowAt(row).status = status;
}

// With rows 0 to 4 and row 2 deleted, Next from 1 by 2 passes over 2, counts 3 and 4, and gives 4.
// Next from 4 by 3 leaves the cache at 5 with 2 still to go, and gives 7.
int64_t CRecordCache::nMoveRow(int64_t start, ReadMode mode, int64_t count) const {
    const int64_t step = mode == ReadMode::Last || mode == ReadMode::Previous ? -1 : 1;
    int64_t row = start;
    if (mode != ReadMode::Next && mode != ReadMode::Previous)
        row = step < 0 ? nGetRowCount() : kNoRow;
    count = std::clamp(count, m_deletedCount > 0 ? 0 : -kLongestMove, kLongestMove);

    // Only cached rows can be deleted: once the walk has left them behind, the rest is arithmetic.
    while (m_deletedCount > 0 && count > 0 && (step < 0 ? row >= 0 : row < nGetRowCount())) {
        row += step;
        if (bIsOutOfRange(row) || RowAt(row).status == RowStatus::Live)
            --count;
    }
    return std::max<int64_t>(row + step * count, kNoRow);
}

bool CRecordCache::bReadRow(CRecord& record, int row, CErrorContext* errors) const {
    if (!bHasRow(row))
        return false;
    // A row with an image implies a template, as StoreRecord stores no image without one.
    if (!record.pGetImage() && !record.bCopyFrom(*m_template, kImageAndId, errors))
        return false;
    const Row& stored = RowAt(row);
    record.pGetImage()->CopyFrom(ByteView(stored.image.data(), stored.image.size()));
    // A bytes ID needs nothing: it points at the record's own image, which now holds the row.
    if (CRecordId* id = record.pGetId(); id && id->nGetKind() != RecordIdKind::Bytes) {
        // The row came from a record without an ID. By now the image of the target has been
        // overwritten, but not its memos.
        if (stored.id.empty())
            return false;
        id->Deserialize(stored.id.data());
    }
    return record.GetLargeValues().bCopyFrom(stored.memos, errors);
}

// Status and ID are not compared: a row marked deleted still equals a record with the values it
// keeps.
bool CRecordCache::bRowEquals(int row, const CRecord& record) const {
    return bHasRow(row) && record.pGetImage() &&
           record.pGetImage()->Bytes() == ByteView(RowAt(row).image.data(), RowAt(row).image.size()) &&
           record.GetLargeValues().bEquals(RowAt(row).memos);
}

// The ID map.

size_t CRecordCache::nBucketOf(const char* idBlock) const {
    // The hash is a plain sum, whose low bits are poor; the multiplication spreads all of them upwards.
    constexpr uint32_t kGoldenRatio = 0x9E3779B9;
    const uint32_t mixed = CRecordId::nHashOfBlock(idBlock) * kGoldenRatio;
    // Scales the 32-bit value to the table: with 16 buckets, 0x80000000 gives 8. The product needs
    // 64 bits, and the result stays below the bucket count.
    return static_cast<size_t>(uint64_t{mixed} * m_buckets.size() >> 32);
}

void CRecordCache::LinkRow(int row) {
    int& first = m_buckets[nBucketOf(RowAt(row).id.data())];
    RowAt(row).nextInBucket = std::exchange(first, row);
}

// Linking overwrites the old links, so stale ones do no harm; only the mapped flags and ID blocks
// must be right. 17 rows get 32 buckets.
void CRecordCache::RebuildMap() {
    m_buckets.assign(std::max(kFewestBuckets, std::bit_ceil(m_rows.size())), kNoRow);
    for (int row = 0; row < nGetRowCount(); ++row) {
        if (RowAt(row).mapped)
            LinkRow(row);
    }
}

void CRecordCache::MapRow(int row) {
    // The row is flagged as mapped only after this, so a rebuild skips it. Flagged earlier, it
    // would be linked twice and its chain would never end.
    if (m_rows.size() > m_buckets.size())
        RebuildMap();
    LinkRow(row);
    RowAt(row).mapped = true;
}

void CRecordCache::UnmapRow(int row) {
    if (!std::exchange(RowAt(row).mapped, false))
        return;
    // The bucket comes from the stored ID block, so a row must be unmapped before that block is
    // overwritten. The walk needs no end test, as a mapped row is in its chain.
    int* link = &m_buckets[nBucketOf(RowAt(row).id.data())];
    while (*link != row)
        link = &RowAt(*link).nextInBucket;
    *link = RowAt(row).nextInBucket;
}

int CRecordCache::nFindRow(const CRecordId& id) const {
    const CRecordId* model = m_template ? m_template->pGetId() : nullptr;
    if (!model || model->nGetKind() != id.nGetKind() || m_buckets.empty())
        return kNoRow;
    // The buffer is kept from one search to the next, so even this const method changes state of
    // the cache.
    m_soughtId.resize(id.nGetSerializedSize());
    id.Serialize(m_soughtId.data());

    const CRecordId::CompareBlocks compare = id.pGetBlockComparer();
    int found = kNoRow;
    for (int row = m_buckets[nBucketOf(m_soughtId.data())]; row != kNoRow; row = RowAt(row).nextInBucket) {
        if (compare(m_soughtId.data(), RowAt(row).id.data()) != 0)
            continue;
        // A deleted match is a fallback: the search goes on for a live one, and without one gives
        // the last match in the chain.
        found = row;
        if (!bIsRowDeleted(row))
            break;
    }
    return found;
}

// Changes.

void CRecordCache::StoreId(Row& row, const CRecordId& id) {
    // A block that is large enough is reused; the length in its head tells how much of it counts.
    if (row.id.size() < id.nGetSerializedSize())
        row.id = m_ids.AllocBlock(id.nGetSerializedSize());
    id.Serialize(row.id.data());
}

void CRecordCache::StoreRecord(int row, const CRecord* record, CErrorContext* errors) {
    UnmapRow(row);
    Row& stored = RowAt(row);
    if (record && record->pGetImage() && !m_template) {
        m_template = record->pClone(kImageAndId, errors);
        // Records that start from the template copy its status too, and the first row stored may
        // be a deleted one.
        if (m_template)
            m_template->SetStatus(RowStatus::Live);
    }
    if (!record || !record->pGetImage() || !m_template) {
        // Counts the deletion before the row is reset, as the assignment below sets the status
        // without touching the count.
        SetRowStatus(row, RowStatus::Deleted);
        stored = {.status = RowStatus::Deleted};
        return;
    }

    const ByteView image = record->pGetImage()->Bytes();
    if (stored.image.size() != image.size())
        stored.image = m_images.AllocBlock(image.size());
    // As one block: the ranges form of the copy goes byte by byte here.
    std::copy(image.begin(), image.end(), stored.image.data());
    stored.memos.bCopyFrom(record->GetLargeValues(), errors);
    SetRowStatus(row, record->eGetStatus());

    const CRecordId* id = record->pGetId();
    // Such a row can be read by its index but not found by an ID.
    if (!id)
        return;
    // A bytes ID must point at the cache's copy of the image, as the record goes on to other rows.
    if (id->nGetKind() == RecordIdKind::Bytes)
        StoreId(stored, CRecordIdBytes(ByteView(stored.image.data(), stored.image.size())));
    else
        StoreId(stored, *id);
    // Comes after StoreId, because the bucket is worked out from the stored block.
    MapRow(row);
}

int CRecordCache::nAppendRecord(const CRecord* record, CErrorContext* errors) {
    const int row = nGetRowCount();
    m_rows.emplace_back();
    StoreRecord(row, record, errors);
    return row;
}

int CRecordCache::nAddRow(const CRecord* record, CErrorContext* errors) {
    return nAppendRecord(record, errors);
}

void CRecordCache::InsertRecordAt(const CRecord* record, int row, CErrorContext* errors) {
    if (row < 0 || row > nGetRowCount())
        return;
    m_rows.emplace(m_rows.begin() + row);
    // Later rows have moved up by one, so their indexes in the table are stale. The new row is not
    // mapped yet and stays out until StoreRecord links it.
    RebuildMap();
    StoreRecord(row, record, errors);
}

void CRecordCache::PutRecordAt(const CRecord* record, int row, CErrorContext* errors) {
    // With 3 rows and row 5 asked for, rows 3 and 4 are added as deleted ones and the record
    // becomes row 5. A cache that takes no rows would keep the loop running, hence the test for
    // kNoRow.
    while (nGetRowCount() < row) {
        if (nAddRow(nullptr, errors) == kNoRow)
            return;
    }
    if (row == nGetRowCount())
        nAddRow(record, errors);
    else
        InsertRecordAt(record, row, errors);
}

void CRecordCache::ReplaceRow(int row, const CRecord* record, CErrorContext* errors) {
    if (!bIsOutOfRange(row))
        StoreRecord(row, record, errors);
}

void CRecordCache::DeleteRow(int row) {
    if (bIsOutOfRange(row))
        return;
    // Takes the row out of the deleted count, if it was in it, before its status is lost.
    SetRowStatus(row, RowStatus::Live);
    m_rows.erase(m_rows.begin() + row);
    RebuildMap();
}

int CRecordCache::nMarkDeletedById(const CRecordId& id) {
    const int row = nFindRow(id);
    // When nothing was found, the row is out of range and this does nothing. A marked row stays in
    // the table, so its ID still finds it.
    SetRowStatus(row, RowStatus::Deleted);
    return row;
}

int CRecordCache::nApplyChange(ChangeKind kind, const CRecord& after, const CRecord& before, bool atFront,
                               CErrorContext* errors) {
    if (kind == ChangeKind::Insert) {
        if (!atFront)
            return nAddRow(&after, errors);
        PutRecordAt(&after, 0, errors);
        return 0;
    }
    if (!before.pGetId())
        return kNoRow;
    if (kind == ChangeKind::Delete)
        return nMarkDeletedById(*before.pGetId());
    // An update is sought by the old ID, since the new values may have given the row another;
    // ReplaceRow then links it under the ID in `after`.
    const int row = nFindRow(*before.pGetId());
    ReplaceRow(row, &after, errors);
    return row;
}

}  // namespace ov
