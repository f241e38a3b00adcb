#pragma once

#include <cstdint>

#include "foundation/values/typed_value.h"
#include "framework/record/record_cache.h"

namespace ov {

class CSearchValue;

// The live rows of a record cache in the order of one key, and a place among them. How the order is
// kept is for the derived classes; moves are the same for all. Positions count entries from 0.
//
// The search value, the cache and the key must outlive the index.
class CMemIndex {
public:
    CMemIndex(const CSearchValue& search, const CRecordCache& cache, const CDataItem& key)
        : m_search(search), m_cache(cache), m_key(key) {}
    CMemIndex(const CMemIndex&) = delete;
    CMemIndex& operator=(const CMemIndex&) = delete;
    virtual ~CMemIndex() = default;

    bool bBuild(CErrorContext* errors);
    // Each record holds the key value that the row has, or had. The place stays on its row.
    void InsertRow(int row, const CRecord& record);
    void RemoveRow(int row, const CRecord& record);
    virtual bool bSameKey(const CRecord& left, const CRecord& right) = 0;

    // First and Last start from the value sought, when there is one. A move that finds no entry gives
    // kNoRow and leaves the place alone.
    int nSeek(ReadMode mode, int64_t count);
    // Goes to the row, which holds the record. With kNoRow it goes to the row that equals the record
    // and has `repeats` such rows before it, or else as near as it can and answers false.
    bool bLocate(int row, const CRecord& record, int repeats);
    // How many entries just before the current one hold a row equal to its own.
    int nCountEqualBefore(CErrorContext* errors);

    virtual int nGetCount() const = 0;
    int nGetPosition() const { return m_position; }
    int nGetCurrentRow();

protected:
    // The positions of the entries that have one key value, or where they would be.
    struct Range {
        int begin = 0;
        int end = 0;
    };
    static constexpr int kNoPosition = -1;

    virtual int nRowAt(int position) = 0;
    virtual Range FindValue(const CTypedValue& value) = 0;
    virtual Range FindRecord(const CRecord& record) = 0;
    // These give the position of the entry, or kNoPosition when there is nothing to find or to do.
    virtual int nFindEntry(int row, const CRecord& record) = 0;
    virtual int nInsertEntry(int row, const CRecord& record) = 0;
    virtual int nRemoveEntry(int row, const CRecord& record) = 0;

    const CSearchValue& m_search;
    const CRecordCache& m_cache;
    const CDataItem& m_key;

private:
    void MoveTo(int position);

    int m_position = kNoPosition;
    // The current entry was removed: the place is the gap before the entry now at m_position.
    bool m_lost = false;
};

}  // namespace ov
