/*
 * Keeps a current place in an ordered list of rows whose storage the derived class supplies.
 * Inserts and removals shift the place so that it stays on its row, and a removed current row
 * leaves a gap from which the next move starts. Seeks and locates work out a position and settle
 * on it through MoveTo.
 */
#include "framework/index/mem_index.h"

#include <algorithm>

#include "framework/filter/search_value.h"

namespace ov {

bool CMemIndex::bBuild(CErrorContext* errors) {
    CRecord record;
    for (int row = 0; row < m_cache.nGetRowCount(); ++row) {
        if (m_cache.bIsRowDeleted(row))
            continue;
        if (!m_cache.bReadRow(record, row, errors))
            return false;
        InsertRow(row, record);
    }
    return true;
}

void CMemIndex::InsertRow(int row, const CRecord& record) {
    const int position = nInsertEntry(row, record);
    if (position == kNoPosition)
        return;
    // With the place at 3, an insert at 3 pushes the current entry to 4. Over a gap the place
    // stays 3, so that Next reaches the new entry.
    if (position < m_position || (position == m_position && !m_lost))
        ++m_position;
}

void CMemIndex::RemoveRow(int row, const CRecord& record) {
    const int position = nRemoveEntry(row, record);
    if (position == kNoPosition)
        return;
    if (position < m_position)
        --m_position;
    else if (position == m_position)
        m_lost = true;
}

void CMemIndex::MoveTo(int position) {
    m_position = position;
    m_lost = false;
}

int CMemIndex::nGetCurrentRow() {
    return m_lost || m_position < 0 || m_position >= nGetCount() ? kNoRow : nRowAt(m_position);
}

int CMemIndex::nSeek(ReadMode mode, int64_t count) {
    const bool searches = bStartsRead(mode) && m_search.bIsPending();
    const Range sought = searches ? FindValue(m_search.GetValue()) : Range{0, nGetCount()};
    count = std::clamp<int64_t>(count, INT32_MIN, INT32_MAX);
    int64_t target = 0;
    switch (mode) {
        // For a value held at 4 to 6 the range is {4, 7}: First with count 1 gives 4, Last gives
        // 6. An absent value has an empty range, so First lands just after its place and Last just
        // before.
        case ReadMode::First: target = sought.begin + count - 1; break;
        case ReadMode::Last: target = sought.end - count; break;
        // From a gap at 3, the entry at 3 is already the next one; Previous needs no such
        // correction.
        case ReadMode::Next: target = m_position + count - (m_lost && count > 0 ? 1 : 0); break;
        case ReadMode::Previous: target = m_position - count; break;
    }
    if (target < 0 || target >= nGetCount())
        return kNoRow;
    MoveTo(static_cast<int>(target));
    return nRowAt(m_position);
}

bool CMemIndex::bLocate(int row, const CRecord& record, int repeats) {
    if (const int position = row == kNoRow ? kNoPosition : nFindEntry(row, record); position != kNoPosition) {
        MoveTo(position);
        return true;
    }
    // A row that was removed still has its place among the rows with the same key.
    if (const int place = row == kNoRow ? kNoPosition : nInsertEntry(row, record); place != kNoPosition) {
        // Undone directly, since RemoveRow would also shift the place.
        nRemoveEntry(row, record);
        MoveTo(place);
        return false;
    }
    const Range equal = FindRecord(record);

    // The only row with that key is the record, even if its other values have changed since.
    bool found = row == kNoRow && equal.end - equal.begin == 1;
    int position = equal.begin;
    bool seen = false;
    for (int candidate = equal.begin; row == kNoRow && !found && candidate < equal.end; ++candidate) {
        if (!m_cache.bRowEquals(nRowAt(candidate), record))
            continue;
        // With repeats 2 and equal rows at 4, 6 and 7, the third match, 7, is found. Were there
        // only 4 and 6, the place would be 4, the first match, and the answer false.
        found = repeats-- <= 0;
        if (found || !std::exchange(seen, true))
            position = candidate;
    }
    MoveTo(position);
    return found;
}

int CMemIndex::nCountEqualBefore(CErrorContext* errors) {
    CRecord current;
    if (!m_cache.bReadRow(current, nGetCurrentRow(), errors))
        return 0;
    int count = 0;
    while (count < m_position && m_cache.bRowEquals(nRowAt(m_position - count - 1), current))
        ++count;
    return count;
}

}  // namespace ov
