/*
 * Holds the rows in an array sorted by memo value, and finds places in it by binary search on the
 * value's bytes. Searches by value, searches by record and inserts all go through FindBytes, so
 * they share one order. Finding or removing a known row goes by its number instead, whatever its
 * value is now.
 */
#include "framework/index/sorted_mem_index.h"

#include <algorithm>

#include "foundation/values/sort_key.h"
#include "framework/filter/condition_node.h"
#include "framework/ports/connection.h"
#include "framework/record/data_item.h"

namespace ov {

CSortedMemIndex::CSortedMemIndex(const CSearchValue& search, const CRecordCache& cache, const CDataItem& key)
    : CMemIndex(search, cache, key),
      m_emptyFirst(!key.pGetConnection() || key.pGetConnection()->bSortsNullFirst()) {}

CTypedValue CSortedMemIndex::ValueOf(const CRecord& record) const {
    CTypedValue value;
    record.bGetLargeValue(value, static_cast<size_t>(m_key.nGetMemoIndex()));
    if (value.bIsNull())
        value.Clear();
    return value;
}

bool CSortedMemIndex::bSameKey(const CRecord& left, const CRecord& right) {
    return ValueOf(left).GetBytes() == ValueOf(right).GetBytes();
}

CMemIndex::Range CSortedMemIndex::FindBytes(ByteView bytes) const {
    const auto bytesOf = [](const Entry& entry) { return entry.value.GetBytes(); };
    const ValueType type = m_key.nGetValueType();
    const bool descending = bKeyReadsDescending(m_key);
    // The database holds an empty memo as NULL.
    const auto ascending = [&](ByteView left, ByteView right) {
        // When just one side is empty, this alone decides: with m_emptyFirst false, a filled left
        // side sorts before an empty right one. A descending key swaps the arguments, which moves
        // the empty values to the other end too.
        if (left.empty() != right.empty())
            return left.empty() == m_emptyFirst;
        return bDataSortsBefore(left, right, type);
    };
    const auto before = [&](ByteView left, ByteView right) {
        return descending ? ascending(right, left) : ascending(left, right);
    };
    // In ascending order over a, b, b, d, seeking b gives {1, 3}, and seeking c gives the empty
    // range {3, 3}, the place where c would go.
    const auto begin = std::ranges::lower_bound(m_entries, bytes, before, bytesOf);
    const auto end = std::ranges::upper_bound(begin, m_entries.end(), bytes, before, bytesOf);
    return {static_cast<int>(begin - m_entries.begin()), static_cast<int>(end - m_entries.begin())};
}

CMemIndex::Range CSortedMemIndex::FindValue(const CTypedValue& value) {
    // A text of the other width must become the memo's own before its bytes mean anything.
    CTypedValue sought = value;
    sought.nChangeType(m_key.nGetValueType());
    // NULL is sought as empty bytes, so it finds the entries of empty memos.
    return FindBytes(sought.bIsNull() ? ByteView() : sought.GetBytes());
}

CMemIndex::Range CSortedMemIndex::FindRecord(const CRecord& record) {
    return FindBytes(ValueOf(record).GetBytes());
}

int CSortedMemIndex::nFindEntry(int row, const CRecord&) {
    // A linear scan by row number, so the record is not needed and may hold another value than the
    // entry.
    const auto entry = std::ranges::find(m_entries, row, &Entry::row);
    return entry == m_entries.end() ? kNoPosition : static_cast<int>(entry - m_entries.begin());
}

int CSortedMemIndex::nInsertEntry(int row, const CRecord& record) {
    CTypedValue value = ValueOf(record);
    // The end of the equal entries keeps them in order of arrival. The search must come before the
    // value is moved into its entry, because it reads the value's bytes.
    const int position = FindBytes(value.GetBytes()).end;
    m_entries.insert(m_entries.begin() + position, {row, std::move(value)});
    return position;
}

int CSortedMemIndex::nRemoveEntry(int row, const CRecord& record) {
    const int position = nFindEntry(row, record);
    if (position != kNoPosition)
        m_entries.erase(m_entries.begin() + position);
    return position;
}

}  // namespace ov
