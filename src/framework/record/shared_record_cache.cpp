#include <algorithm>

#include "framework/record/record_cache.h"

namespace ov {
namespace {

// In place of a pin count. A row that was just stored has no pin either, but is not free: whoever
// stored it is about to pin it, and may store another first.
constexpr int kFree = -1;

}  // namespace

void CSharedRecordCache::Clear() {
    CRecordCache::Clear();
    m_pins.clear();
    m_firstMaybeFree = 0;
}

int CSharedRecordCache::nFindFreeRow() {
    while (m_firstMaybeFree < m_pins.size() && m_pins[m_firstMaybeFree] != kFree)
        ++m_firstMaybeFree;
    return m_firstMaybeFree < m_pins.size() ? static_cast<int>(m_firstMaybeFree) : kNoRow;
}

int CSharedRecordCache::nPutRecord(const CRecord& record, CErrorContext* errors) {
    int row = record.pGetId() ? nFindRow(*record.pGetId()) : kNoRow;
    if (row != kNoRow)
        return row;
    row = nFindFreeRow();
    if (row == kNoRow) {
        m_pins.resize(static_cast<size_t>(nGetRowCount()) + 1);
        return nAppendRecord(&record, errors);
    }
    ReplaceRow(row, &record, errors);
    m_pins[static_cast<size_t>(row)] = 0;
    return row;
}

void CSharedRecordCache::Pin(int row) {
    if (bIsOutOfRange(row))
        return;
    int& pins = m_pins[static_cast<size_t>(row)];
    pins = std::max(pins, 0) + 1;
}

int CSharedRecordCache::nUnpin(int row) {
    if (bIsOutOfRange(row))
        return 0;
    int& pins = m_pins[static_cast<size_t>(row)];
    if (pins > 1)
        return --pins;
    pins = kFree;
    UnmapRow(row);
    m_firstMaybeFree = std::min(m_firstMaybeFree, static_cast<size_t>(row));
    return 0;
}

}  // namespace ov
