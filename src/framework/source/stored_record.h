// Where the stored form of a record source's current record is kept, and what frames a write.
#pragma once

#include <cstdint>

#include "framework/record/pinned_row.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecord;
class CSourceCursors;
class CSourceStructure;

// Part of its source. The stored form is the saved record, or a pinned row after an add, or with the cursor
// that delivered only its values.
class CStoredRecord : public CSourcePart {
public:
    CStoredRecord(CSourceContext& context, const CSourceStructure& structure, CSourceCursors& cursors);

    // Takes it for the record as stored: it becomes the saved record, and the pinned row is let go.
    bool bRefreshCurrent();
    // A cursor tells that it has filled the current record.
    bool bTakeDeliveredRecord(ICursor& cursor, Delivery delivery);
    PinnedRow PinRecord(const CRecord& record);
    // The current record as it was read or written, without the host's edits. Empty when there is none yet.
    CursorRow GetStoredRow();
    // Before a modify or delete: makes the saved record the stored form of the current one.
    bool bLoadStoredRecord();
    // After any write, and before bRefreshCurrent: brings the caches and all cursors in step.
    void SyncCachesAfterWrite(ChangeKind kind, const ICursor& writer, WriteOptions options,
                              CErrorContext* errors);
    // After an add that moves no cursor: the record becomes the pinned row.
    void PinAddedRecord();

    // Whether the stored form lies elsewhere than in the layout: in a pinned row after
    // an add, or with the cursor that delivered only its values.
    bool bIsElsewhere() const { return m_pinnedRow || m_unsavedReader; }
    bool bIsPinned() const { return static_cast<bool>(m_pinnedRow); }
    const PinnedRow& GetPinnedRow() const { return m_pinnedRow; }
    void SetPinnedRow(const PinnedRow& row) { m_pinnedRow = row; }
    int32_t nGetLargestRowSize() const { return m_largestRowSize; }
    void Forget();  // the stored form is the layout's again
    // Every pinned row of the old shape is let go.
    void ClearRowCache() { m_rowCache->Clear(); }

private:
    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    // Declared before the pinned row, which stands on it.
    const Ref<CSharedRecordCache> m_rowCache;
    PinnedRow m_pinnedRow;
    ICursor* m_unsavedReader = nullptr;  // a cursor that delivered the row without storing it
    int32_t m_largestRowSize = 0;
};

}  // namespace ov
