/*
 * Turns key values into byte strings of one fixed length, whose byte order is the key order, and
 * keeps them in a tree with the row number as value. All encoding goes into the shared buffer
 * m_sortKey, so a lookup has to follow its encoding before another one overwrites it. Records are
 * encoded in full, while a sought value may cover just the front of the key, which FindValue turns
 * into a range of positions.
 */
#include "framework/index/key_mem_index.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/values/sort_key.h"
#include "framework/filter/bound_values.h"
#include "framework/filter/search_value.h"
#include "framework/ports/connection.h"
#include "framework/record/data_item.h"
#include "framework/record/item_bytes.h"

namespace ov {

namespace {

// Each part's key starts with a byte that puts NULL before or after every value, where the database does.
constexpr size_t kNullMarkLength = 1;
constexpr uint8_t kSortsFirst = 0;
constexpr uint8_t kSortsLast = 1;

}  // namespace

// Without a connection, NULL sorts first. The end of the last part gives the key length: parts of
// 5 and 9 bytes lie at offsets 0 and 5 and make a key of 14.
CKeyMemIndex::CKeyMemIndex(const CSearchValue& search, const CRecordCache& cache, const CDataItem& key)
    : CMemIndex(search, cache, key),
      m_nullFirst(!key.pGetConnection() || key.pGetConnection()->bSortsNullFirst()),
      m_parts(PartsOf(key)),
      m_sortKey(std::max<size_t>(m_parts.back().offset + m_parts.back().size, 1)),
      m_tree(m_sortKey.size(), sizeof(int)) {}

std::vector<CKeyMemIndex::Part> CKeyMemIndex::PartsOf(const CDataItem& key) {
    std::vector<Part> parts;
    const auto add = [&](const CDataItem& item, bool descending) {
        const size_t offset = parts.empty() ? 0 : parts.back().offset + parts.back().size;
        const auto payload = static_cast<size_t>(std::max(item.nGetCapacity(), 0));
        parts.push_back(
            {&item, offset, kNullMarkLength + nSortKeyLength(item.nGetValueType(), payload), descending});
    };
    for (const Ref<CDataItem>& component : key.GetComponents())
        add(*component, bQuerySortsDescending(*component));
    // A key without components is its own single part, so the list is not empty and back() is
    // valid.
    if (parts.empty())
        add(key, bKeyReadsDescending(key));
    return parts;
}

// Writes one part into its place in m_sortKey and returns the bytes used, null mark included; for
// NULL that is 1.
size_t CKeyMemIndex::nEncode(const Part& part, const CTypedValue& value) {
    const CDataItem& item = *part.item;
    const std::span<uint8_t> key = std::span(m_sortKey).subspan(part.offset, part.size);
    const bool linked = bIsLinkedItemType(item.nGetType());
    const bool isNull = value.bIsNullOrUntyped() || (!linked && item.bValueCountsAsNull(value));
    // With NULL first, NULL gets 0 and a value 1; with NULL last, NULL gets 1 and a value 0.
    key[0] = isNull == m_nullFirst ? kSortsFirst : kSortsLast;
    const std::span<uint8_t> data = key.subspan(kNullMarkLength);
    size_t length = 0;
    // The buffer still holds the previous key, and without the zeros two NULLs could differ.
    if (isNull)
        std::ranges::fill(data, 0);
    else if (linked)
        length = nEncodeSortKey(data, value.GetBytes(), item.nGetValueType(), 0, 0);
    else
        length = nBuildSortKey(value, data, item.nGetValueType(), item.nGetIntegerDigits(), item.nGetScale());
    // Inverting the bits reverses the byte order. The mark is inverted as well, 0 to 255 and 1 to
    // 254, so NULL changes ends along with the values.
    if (part.descending)
        std::ranges::transform(key, key.begin(), std::bit_not<uint8_t>());
    return kNullMarkLength + length;
}

void CKeyMemIndex::EncodeRecord(const CRecord& record) {
    for (const Part& part : m_parts) {
        const IItemDescription& description = part.item->GetDescription();
        if (bIsLinkedItemType(description.nGetType()))
            SetValueFromItemData(m_value, description, record.pGetImage()->ItemBytes(description, 0));
        else
            record.GetItemValue(m_value, *part.item);
        nEncode(part, m_value);
    }
}

bool CKeyMemIndex::bSameKey(const CRecord& left, const CRecord& right) {
    EncodeRecord(left);
    // A copy is needed because encoding the right record overwrites the buffer.
    const std::vector<uint8_t> leftKey = m_sortKey;
    EncodeRecord(right);
    return leftKey == m_sortKey;
}

// The end is exclusive: three rows found at position 4 give {4, 7}. A key that is absent gives an
// empty range where it would stand, such as {4, 4}.
CMemIndex::Range CKeyMemIndex::FindEncoded() {
    const bool found = m_tree.bFind(m_sortKey.data());
    const size_t begin = m_tree.nGetPosition();
    return {static_cast<int>(begin), static_cast<int>(begin + (found ? m_tree.nGetValueCount() : 0))};
}

int CKeyMemIndex::nRowAt(int position) {
    m_tree.MoveToIndex(static_cast<size_t>(position));
    int row = kNoRow;
    if (const char* value = m_tree.pGetValue())
        std::memcpy(&row, value, sizeof row);
    return row;
}

CMemIndex::Range CKeyMemIndex::FindValue(const CTypedValue& value) {
    const std::vector<CTypedValue> given =
        m_key.bIsComposite() ? SplitKeyValue(m_key, value.GetBytes()).values : std::vector{value};
    size_t known = 0;
    for (size_t i = 0; i < given.size(); ++i) {
        const Part& part = m_parts[i];
        const size_t length = nEncode(part, given[i]);
        const bool isPrefix = m_search.eGetMatch() != Match::Exact && bIsTextType(part.item->nGetValueType());
        // Overwritten on each pass, so the last given part decides. With parts of 5 and 9 bytes
        // and an exact value for the first alone, 5 bytes are known and the other 9 are left open.
        known = part.offset + (isPrefix ? length : part.size);
    }
    // What the value does not reach may be anything: the rest of a text, or the later components.
    const auto findWithRest = [&](uint8_t filler) {
        std::ranges::fill(std::span(m_sortKey).subspan(known), filler);
        return FindEncoded();
    };
    // The lowest and the highest possible rest enclose all keys that start with the known bytes.
    // If everything is known, both searches find the same range.
    return {findWithRest(0).begin, findWithRest(UINT8_MAX).end};
}

CMemIndex::Range CKeyMemIndex::FindRecord(const CRecord& record) {
    EncodeRecord(record);
    return FindEncoded();
}

// Looks for key and row together, which tells rows with equal keys apart.
int CKeyMemIndex::nFindEntry(int row, const CRecord& record) {
    EncodeRecord(record);
    return m_tree.bFind(m_sortKey.data(), &row) ? static_cast<int>(m_tree.nGetPosition()) : kNoPosition;
}

int CKeyMemIndex::nInsertEntry(int row, const CRecord& record) {
    if (nFindEntry(row, record) != kNoPosition)
        return kNoPosition;
    // The failed search has left the tree at the place where the entry belongs, and m_sortKey
    // still holds its key.
    const auto position = static_cast<int>(m_tree.nGetPosition());
    m_tree.bInsert(m_sortKey.data(), &row);
    return position;
}

int CKeyMemIndex::nRemoveEntry(int row, const CRecord& record) {
    // Taken before the deletion, while the entry still has a position; kNoPosition if there was
    // none.
    const int position = nFindEntry(row, record);
    m_tree.bDelete(m_sortKey.data(), &row);
    return position;
}

}  // namespace ov
