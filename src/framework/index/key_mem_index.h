#pragma once

#include <span>
#include <vector>

#include "foundation/containers/mem_btree.h"
#include "framework/index/mem_index.h"

namespace ov {

// Keeps each row under the sort key of its value, in a tree. The sort key of a composite key is those of
// its components one after the other. NULL sorts where the connection says. Rows with one value are in the
// byte order of their numbers.
class CKeyMemIndex final : public CMemIndex {
public:
    CKeyMemIndex(const CSearchValue& search, const CRecordCache& cache, const CDataItem& key);

    int nGetCount() const override { return static_cast<int>(m_tree.nCount()); }
    bool bSameKey(const CRecord& left, const CRecord& right) override;

private:
    struct Part {
        const CDataItem* item;
        size_t offset;
        size_t size;
        bool descending;  // as the key is read, and so as the database sorts it
    };

    static std::vector<Part> PartsOf(const CDataItem& key);
    // Answers how many bytes of the part stand for the value.
    size_t nEncode(const Part& part, const CTypedValue& value);
    void EncodeRecord(const CRecord& record);
    Range FindEncoded();

    int nRowAt(int position) override;
    Range FindValue(const CTypedValue& value) override;
    Range FindRecord(const CRecord& record) override;
    int nFindEntry(int row, const CRecord& record) override;
    int nInsertEntry(int row, const CRecord& record) override;
    int nRemoveEntry(int row, const CRecord& record) override;

    const bool m_nullFirst;
    const std::vector<Part> m_parts;
    // Both are reused for every row, so that building the index allocates only the tree.
    std::vector<uint8_t> m_sortKey;
    CTypedValue m_value;
    CMemBTree m_tree;
};

}  // namespace ov
