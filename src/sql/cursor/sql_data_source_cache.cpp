// Reading rows from memory: a cursor's own record cache, and the table owner's with or without an index.
#include <limits>

#include "framework/index/cache_index.h"
#include "sql/cursor/sql_data_source.h"
#include "sql/cursor/table_owner.h"

namespace ov {
namespace {

constexpr int64_t kEveryRow = std::numeric_limits<int64_t>::max();

}  // namespace

CTableOwner* CSqlDataSource::pGetTableOwner() const {
    return static_cast<CTableOwner*>(m_source.pGetTableOwner());
}

// The rows of a cache are those of the result, from the first on, and the result stands on the last of them.
// Once rows have been fetched, neither way of reading can therefore take over from the other.
void CSqlDataSource::SetRecordCacheEnabled(bool enabled) {
    if (enabled == bRecordCacheEnabled())
        return;
    if (!enabled)
        m_source.Cursors().DropOwnerForCursor(*this);
    if (!m_result.fresh)
        LeaveResult();
    m_cache.Reset();
    if (enabled) {
        m_cache = MakeRef<CRecordCache>();
        m_cache->SetEnabled(true);
        RefreshHint();
    }
}

CRecordCache* CSqlDataSource::pGetLoadedRecordCache(CErrorContext* errors) {
    return m_cache && bFillRecordCache(kEveryRow, errors) ? m_cache.Get() : nullptr;
}

// The rows pass through a layout of their own, so that the current record and the host's edits are untouched.
bool CSqlDataSource::bFillRecordCache(int64_t lastRow, CErrorContext* errors) {
    while (!m_cache->bIsComplete() && m_cache->nGetRowCount() <= lastRow) {
        if (!m_fillLayout)
            m_fillLayout = m_source.Structure().pCreateScratchLayout(errors);
        int64_t row = m_cache->nGetRowCount() - 1;
        bool found = false;
        if (!m_fillLayout ||
            !bFetchNext(m_result.fresh ? ReadMode::First : ReadMode::Next, 1, row, found, errors))
            return false;
        if (!found) {
            m_cache->MarkComplete();
            m_fillLayout.Reset();
            break;
        }

        m_result.fresh = false;
        if (!bReadItemValues(*m_fillLayout, errors)) {
            // The result has moved past that row, so the cache can never be whole.
            LeaveResult();
            return false;
        }
        m_cache->nAddRow(m_fillLayout->pGetCurrentRecord(), errors);
    }
    return true;
}

bool CSqlDataSource::bMoveInCache(ReadMode mode, const Move& move, bool& found, CErrorContext* errors) {
    int64_t target = kNoRow;
    if (m_index) {
        target = m_index->nMove(mode, move.count);
    } else {
        if (mode == ReadMode::Last && !bFillRecordCache(kEveryRow, errors))
            return false;
        target = m_cache->nMoveRow(m_position.row, mode, move.count);
        if (!bFillRecordCache(target, errors))
            return false;
    }

    found = m_cache->bHasRow(target);
    if (!found)
        return true;
    m_position.row = target;
    return move.delivery == Delivery::Position || bReadCachedRow(target, errors);
}

bool CSqlDataSource::bReadCachedRow(int64_t row, CErrorContext* errors) {
    CRecordLayout& layout = Layout();
    layout.DropMemoEdits();
    // Loading the image onto itself tells the items' buffers which of them are null now.
    return m_cache->bReadRow(*layout.pGetCurrentRecord(), static_cast<int>(row), errors) &&
           layout.bLoadCurrentImage(*layout.pGetCurrentImage(), errors);
}

bool CSqlDataSource::bCountFromCache(int64_t& count, ReadOptions options) const {
    const bool holdsEveryRow = bRecordCacheComplete() && !m_result.stale && !m_result.stopsShortForward &&
                               !m_result.stopsShortBackward && !bFilterChanged();
    if (!holdsEveryRow || !(options & m_readOptions).bHas(ReadOption::BrowsedSet))
        return false;
    count = m_cache->nGetRowCount() - m_cache->nGetDeletedCount();
    return true;
}

bool CSqlDataSource::bReadsTableCache() const {
    const CTableOwner* owner = pGetTableOwner();
    return m_cache && owner && owner->bIsTableCache(*m_cache);
}

// Gives up the cursor's own result for rows that are all there.
void CSqlDataSource::Borrow(CRecordCache& cache) {
    const Ref<CRecordCache> kept(&cache);
    m_positions.PinCurrentRow();
    DropResult();
    m_statement.Reset();
    ResetKeyRange();
    m_cache = kept;
    m_result.fresh = false;
    ActivateFilterHolder();
}

bool CSqlDataSource::bUseTableCache(CErrorContext* errors) {
    const Ref<CTableOwner> owner(pGetTableOwner());
    CRecordCache* cache = owner->pGetLoadedCache(errors);
    if (cache)
        Borrow(*cache);
    return cache != nullptr;
}

bool CSqlDataSource::bUseCacheIndex(CErrorContext* errors) {
    if (m_index)
        return true;
    m_keyName = m_registeredKeyName;
    if (m_keyName.bIsEmpty())
        return bUseTableCache(errors);
    CDataItem* key = Layout().pFindItemByName(m_keyName);
    if (!key)
        return bFail(errors, ErrorId::UnknownKey, Site{9}, m_keyName, m_keyName);

    const Ref<CTableOwner> owner(pGetTableOwner());
    Ref<CCacheIndex> index = owner->pOpenCacheIndex(m_search.value, *key, errors);
    if (!index || !bUseTableCache(errors))
        return false;
    m_index = std::move(index);
    return true;
}

// The cursor that fetched the rows still has its result, and goes on with both.
void CSqlDataSource::CloseCacheIndex() {
    if (m_cache && !bHasResult())
        LeaveResult();
}

bool CSqlDataSource::bLocateInTableCache(const CursorRow& row, bool& found, CErrorContext* errors) {
    m_outcome = {};
    m_position.hasRecord = row.record.bRead(*m_record, errors);
    if (!m_position.hasRecord)
        return false;

    const int cached = m_cache->nFindRow(*m_record->pGetId());
    found = cached != kNoRow && !m_cache->bIsRowDeleted(cached);
    m_position = {true, {}, cached, row.repeatCount, !found};
    m_result.stale = false;
    if (m_index) {
        // Memory holds the record with other values, after a write or a rollback. Where its key is, a row
        // with its identifying key is that record, as the database would find it.
        if (m_index->bSeek(cached, *m_record, 0) && !found &&
            bRowHoldsCursorRecord(m_index->nGetCurrentRow(), errors)) {
            found = true;
            m_position.row = m_index->nGetCurrentRow();
            m_position.gone = false;
        }
        return true;
    }
    // A deleted row keeps its place, but nothing says where an unknown record would be.
    return cached != kNoRow || bReportKeyNotFound(Site{8}, errors);
}

bool CSqlDataSource::bRowHoldsCursorRecord(int row, CErrorContext* errors) const {
    const CItemDescription* key = m_source.pGetIdentifyingKey();
    const CRecordImage* own = m_record->pGetImage();
    if (!key || key->bIsCompositeKey() || !own || !own->bIsPresent(key, 0))
        return false;
    CRecord cached;
    if (!m_cache->bReadRow(cached, row, errors) || !cached.pGetImage() ||
        !cached.pGetImage()->bIsPresent(key, 0))
        return false;
    return cached.pGetImage()->ItemBytes(*key) == own->ItemBytes(*key);
}

int CSqlDataSource::nApplyToTableCache(ChangeKind kind, CErrorContext* errors) const {
    const CRecord* written = Layout().pGetCurrentRecord();
    if (kind == ChangeKind::Insert)
        return m_cache->nAddRow(written, errors);

    // By number and not by record ID, which twins share.
    const int row = static_cast<int>(m_position.row);
    if (kind == ChangeKind::Update)
        m_cache->ReplaceRow(row, written, errors);
    else
        m_cache->SetRowStatus(row, RowStatus::Deleted);
    return row;
}

int64_t CSqlDataSource::nCountCachedRowsBefore() const {
    if (m_index)
        return m_index->nGetPosition();
    const int64_t step = bIsOrderReversed() ? 1 : -1;
    int64_t count = 0;
    for (int64_t row = m_position.row + step; !m_cache->bIsOutOfRange(row); row += step)
        count += m_cache->bIsRowDeleted(static_cast<int>(row)) ? 0 : 1;
    return count;
}

}  // namespace ov
