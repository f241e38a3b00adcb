// Reading rows from memory: a cursor's own record cache, and the table owner's with or without an index.
#include "sql/cursor/cursor_caches.h"

#include <limits>

#include "framework/ports/table_owner.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {
namespace {

constexpr int64_t kEveryRow = std::numeric_limits<int64_t>::max();

}  // namespace

ITableOwner* CCursorCaches::pGetTableOwner() const {
    return Owner().pGetTableOwner();
}

// The rows of a cache are those of the result, from the first on, and the result stands on the last of them.
// Once rows have been fetched, neither way of reading can therefore take over from the other.
void CCursorCaches::SetRecordCacheEnabled(bool enabled) {
    if (enabled == bRecordCacheEnabled())
        return;
    if (!enabled)
        Owner().DropOwnerForCursor(m_cursor);
    if (!m_cursor.m_result.fresh)
        m_cursor.LeaveResult();
    m_cache.Reset();
    if (enabled) {
        m_cache = MakeRef<CRecordCache>();
        m_cache->SetEnabled(true);
        m_cursor.m_backend->RefreshHint();
    }
}

CRecordCache* CCursorCaches::pGetLoadedRecordCache(CErrorContext* errors) {
    return m_cache && bFill(kEveryRow, errors) ? m_cache.Get() : nullptr;
}

// The rows pass through a layout of their own, so that the current record and the host's edits are untouched.
bool CCursorCaches::bFill(int64_t lastRow, CErrorContext* errors) {
    while (!m_cache->bIsComplete() && m_cache->nGetRowCount() <= lastRow) {
        if (!m_fillLayout)
            m_fillLayout = Owner().pCreateScratchLayout(errors);
        int64_t row = m_cache->nGetRowCount() - 1;
        bool found = false;
        if (!m_fillLayout ||
            !m_cursor.m_backend->bFetchNext(m_cursor.m_result.fresh ? ReadMode::First : ReadMode::Next, 1,
                                            row, found, errors))
            return false;
        if (!found) {
            m_cache->MarkComplete();
            m_fillLayout.Reset();
            break;
        }

        m_cursor.m_result.fresh = false;
        if (!m_cursor.m_backend->bReadItemValues(*m_fillLayout, errors)) {
            // The result has moved past that row, so the cache can never be whole.
            m_cursor.LeaveResult();
            return false;
        }
        m_cache->nAddRow(m_fillLayout->pGetCurrentRecord(), errors);
    }
    return true;
}

bool CCursorCaches::bMove(ReadMode mode, const Move& move, bool& found, CErrorContext* errors) {
    int64_t target = kNoRow;
    if (m_index) {
        target = m_index->nMove(mode, move.count);
    } else {
        if (mode == ReadMode::Last && !bFill(kEveryRow, errors))
            return false;
        target = m_cache->nMoveRow(m_cursor.m_position.row, mode, move.count);
        if (!bFill(target, errors))
            return false;
    }

    found = m_cache->bHasRow(target);
    if (!found)
        return true;
    m_cursor.m_position.row = target;
    return move.delivery == Delivery::Position || bReadRow(target, errors);
}

bool CCursorCaches::bReadRow(int64_t row, CErrorContext* errors) {
    CRecordLayout& layout = m_cursor.Layout();
    layout.DropMemoEdits();
    // Loading the image onto itself tells the items' buffers which of them are null now.
    return m_cache->bReadRow(*layout.pGetCurrentRecord(), static_cast<int>(row), errors) &&
           layout.bLoadCurrentImage(*layout.pGetCurrentImage(), errors);
}

bool CCursorCaches::bCountFromCache(int64_t& count, ReadOptions options) const {
    const bool holdsEveryRow = bRecordCacheComplete() && !m_cursor.m_result.stale &&
                               !m_cursor.m_result.stopsShortForward &&
                               !m_cursor.m_result.stopsShortBackward && !m_cursor.m_search.bFilterChanged();
    if (!holdsEveryRow || !(options & m_cursor.m_readOptions).bHas(ReadOption::BrowsedSet))
        return false;
    count = m_cache->nGetRowCount() - m_cache->nGetDeletedCount();
    return true;
}

bool CCursorCaches::bReadsTableCache() const {
    const ITableOwner* owner = pGetTableOwner();
    return m_cache && owner && owner->bIsTableCache(*m_cache);
}

void CCursorCaches::Drop() {
    m_index.Reset();
    m_cache.Reset();
    m_fillLayout.Reset();
}

// Gives up the cursor's own result for rows that are all there.
void CCursorCaches::Borrow(CRecordCache& cache) {
    const Ref<CRecordCache> kept(&cache);
    m_cursor.m_positions.PinCurrentRow();
    m_cursor.DropResult();
    m_cursor.m_statement.Reset();
    m_cursor.m_search.ResetKeyRange();
    m_cache = kept;
    m_cursor.m_result.fresh = false;
    m_cursor.m_reader.ActivateFilterHolder();
}

bool CCursorCaches::bUseTableCache(CErrorContext* errors) {
    const Ref<ITableOwner> owner(pGetTableOwner());
    CRecordCache* cache = owner->pGetLoadedCache(errors);
    if (cache)
        Borrow(*cache);
    return cache != nullptr;
}

bool CCursorCaches::bUseCacheIndex(CErrorContext* errors) {
    if (m_index)
        return true;
    m_cursor.m_keyName = m_cursor.m_registeredKeyName;
    if (m_cursor.m_keyName.bIsEmpty())
        return bUseTableCache(errors);
    CDataItem* key = m_cursor.Layout().pFindItemByName(m_cursor.m_keyName);
    if (!key)
        return m_cursor.bFail(errors, ErrorId::UnknownKey, Site{9}, m_cursor.m_keyName, m_cursor.m_keyName);

    const Ref<ITableOwner> owner(pGetTableOwner());
    Ref<CCacheIndex> index = owner->pOpenCacheIndex(m_cursor.m_search.GetSoughtValue(), *key, errors);
    if (!index || !bUseTableCache(errors))
        return false;
    m_index = std::move(index);
    return true;
}

// The cursor that fetched the rows still has its result, and goes on with both.
void CCursorCaches::CloseCacheIndex() {
    if (m_cache && !m_cursor.m_backend->bHasResult())
        m_cursor.LeaveResult();
}

bool CCursorCaches::bLocateInTableCache(const CursorRow& row, bool& found, CErrorContext* errors) {
    m_cursor.m_reader.ForgetOutcome();
    m_cursor.m_position.hasRecord = row.record.bRead(*m_cursor.m_record, errors);
    if (!m_cursor.m_position.hasRecord)
        return false;

    const int cached = m_cache->nFindRow(*m_cursor.m_record->pGetId());
    found = cached != kNoRow && !m_cache->bIsRowDeleted(cached);
    m_cursor.m_position = {true, {}, cached, row.repeatCount, !found};
    m_cursor.m_result.stale = false;
    if (m_index) {
        // Memory holds the record with other values, after a write or a rollback. Where its key is, a row
        // with its identifying key is that record, as the database would find it.
        if (m_index->bSeek(cached, *m_cursor.m_record, 0) && !found &&
            bRowHoldsCursorRecord(m_index->nGetCurrentRow(), errors)) {
            found = true;
            m_cursor.m_position.row = m_index->nGetCurrentRow();
            m_cursor.m_position.gone = false;
        }
        return true;
    }
    // A deleted row keeps its place, but nothing says where an unknown record would be.
    return cached != kNoRow || m_cursor.m_search.bReportKeyNotFound(Site{8}, errors);
}

bool CCursorCaches::bRowHoldsCursorRecord(int row, CErrorContext* errors) const {
    const CItemDescription* key = Owner().pGetIdentifyingKey();
    const CRecordImage* own = m_cursor.m_record->pGetImage();
    if (!key || key->bIsCompositeKey() || !own || !own->bIsPresent(key, 0))
        return false;
    CRecord cached;
    if (!m_cache->bReadRow(cached, row, errors) || !cached.pGetImage() ||
        !cached.pGetImage()->bIsPresent(key, 0))
        return false;
    return cached.pGetImage()->ItemBytes(*key) == own->ItemBytes(*key);
}

int CCursorCaches::nApplyToTableCache(ChangeKind kind, CErrorContext* errors) const {
    const CRecord* written = m_cursor.Layout().pGetCurrentRecord();
    if (kind == ChangeKind::Insert)
        return m_cache->nAddRow(written, errors);

    // By number and not by record ID, which twins share.
    const int row = static_cast<int>(m_cursor.m_position.row);
    if (kind == ChangeKind::Update)
        m_cache->ReplaceRow(row, written, errors);
    else
        m_cache->SetRowStatus(row, RowStatus::Deleted);
    return row;
}

int64_t CCursorCaches::nCountCachedRowsBefore() const {
    if (m_index)
        return m_index->nGetPosition();
    const int64_t step = m_cursor.m_reader.bIsOrderReversed() ? 1 : -1;
    int64_t count = 0;
    for (int64_t row = m_cursor.m_position.row + step; !m_cache->bIsOutOfRange(row); row += step)
        count += m_cache->bIsRowDeleted(static_cast<int>(row)) ? 0 : 1;
    return count;
}

}  // namespace ov
