/*
 * Puts one of two index implementations behind a common face and keeps it in step with writes to
 * the cache. Moves, seeks and counts are passed straight on; OnRowChanged turns a write into a
 * removal, an insertion or both.
 */
#include "framework/index/cache_index.h"

#include "framework/index/key_mem_index.h"
#include "framework/index/sorted_mem_index.h"
#include "framework/record/record_layout.h"

namespace ov {

CCacheIndex::CCacheIndex(const CSearchValue& search, CRecordCache& cache, CDataItem& key)
    : m_cache(&cache), m_key(&key) {
    // CKeyMemIndex reserves a fixed number of bytes per key from the item's capacity; memo keys go
    // to the other index.
    if (key.bIsMemo())
        m_index = std::make_unique<CSortedMemIndex>(search, cache, key);
    else
        m_index = std::make_unique<CKeyMemIndex>(search, cache, key);
}

CCacheIndex::~CCacheIndex() = default;

bool CCacheIndex::bBuild(CErrorContext* errors) {
    return m_index->bBuild(errors);
}

int CCacheIndex::nMove(ReadMode mode, int64_t count) {
    return m_index->nSeek(mode, count);
}

bool CCacheIndex::bSeek(int row, const CRecord& record, int repeats) {
    return m_index->bLocate(row, record, repeats);
}

int CCacheIndex::nGetCurrentRow() const {
    return m_index->nGetCurrentRow();
}

int CCacheIndex::nGetCount() const {
    return m_index->nGetCount();
}

int CCacheIndex::nGetPosition() const {
    return m_index->nGetPosition();
}

void CCacheIndex::OnRowChanged(ChangeKind kind, int row) {
    const CRecord& before = *m_key->pGetLayout()->pGetSavedRecord();
    const CRecord& after = *m_key->pGetLayout()->pGetCurrentRecord();
    // An update that leaves the key alone keeps the entry where it is.
    if (row == kNoRow || (kind == ChangeKind::Update && m_index->bSameKey(before, after)))
        return;
    // An update with a new key passes both tests: the entry goes out under its old key, then comes
    // in under the new one.
    if (kind != ChangeKind::Insert)
        m_index->RemoveRow(row, before);
    if (kind != ChangeKind::Delete)
        m_index->InsertRow(row, after);
}

}  // namespace ov
