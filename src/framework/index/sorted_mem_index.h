#pragma once

#include <vector>

#include "framework/index/mem_index.h"

namespace ov {

// For a memo, whose values are too long to make keys of: an array of rows sorted by the values themselves,
// in the order that their keys would have, and equal ones in the order they came. Empty ones, which the
// database holds as NULL, come where it sorts NULL. Changes take linear time.
class CSortedMemIndex final : public CMemIndex {
public:
    CSortedMemIndex(const CSearchValue& search, const CRecordCache& cache, const CDataItem& key);

    int nGetCount() const override { return static_cast<int>(m_entries.size()); }
    bool bSameKey(const CRecord& left, const CRecord& right) override;

private:
    // The value shares its data with the cached row.
    struct Entry {
        int row;
        CTypedValue value;
    };

    CTypedValue ValueOf(const CRecord& record) const;
    Range FindBytes(ByteView bytes) const;

    int nRowAt(int position) override { return m_entries[static_cast<size_t>(position)].row; }
    Range FindValue(const CTypedValue& value) override;
    Range FindRecord(const CRecord& record) override;
    int nFindEntry(int row, const CRecord& record) override;
    int nInsertEntry(int row, const CRecord& record) override;
    int nRemoveEntry(int row, const CRecord& record) override;

    const bool m_emptyFirst;
    std::vector<Entry> m_entries;
};

}  // namespace ov
