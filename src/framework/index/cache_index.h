#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ref_object.h"
#include "framework/ports/change_kind.h"
#include "ov/record_options.h"
#include "ov/ref.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CMemIndex;
class CRecord;
class CRecordCache;
class CSearchValue;

// Reads a fully loaded record cache in the order of one key, without going back to the database, and
// keeps that order as rows change. Rows are those of the cache; kNoRow is none.
class CCacheIndex final : public CRefObject {
public:
    // `search` is the cursor's own, read at each first or last move: it must outlive the index.
    CCacheIndex(const CSearchValue& search, CRecordCache& cache, CDataItem& key);
    ~CCacheIndex() override;

    bool bBuild(CErrorContext* errors);

    // A move that runs off either end gives kNoRow, and the index stays where it was.
    int nMove(ReadMode mode, int64_t count);
    // Stands on the row, which holds the record. With kNoRow it looks for that record
    // instead, passing over `repeats` equal ones, and says whether it was found.
    bool bSeek(int row, const CRecord& record, int repeats);
    int nGetCurrentRow() const;
    int nGetCount() const;
    int nGetPosition() const;

    // To be called after the cache has followed the write, and before the layout saves its current
    // record: the old key value is taken from the saved record, the new one from the current.
    void OnRowChanged(ChangeKind kind, int row);

private:
    const Ref<CRecordCache> m_cache;
    const Ref<CDataItem> m_key;
    std::unique_ptr<CMemIndex> m_index;
};

}  // namespace ov
