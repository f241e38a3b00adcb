// The host's record functions on the current record of a record source: its image, its memos, its state.
#pragma once

#include "framework/record/record.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CDataItem;
class CRecordImage;
class CSourceCursors;
class CSourceStructure;
class CSourceTable;
class CStoredRecord;

// Part of its source.
class CCurrentRecord : public CSourcePart {
public:
    CCurrentRecord(CSourceContext& context, const CSourceStructure& structure, const CSourceTable& table,
                   CSourceCursors& cursors, CStoredRecord& stored)
        : CSourcePart(context),
          m_structure(structure),
          m_table(table),
          m_cursors(cursors),
          m_stored(stored) {}

    Ref<CRecordImage> pGetCurrentImage() const;  // null unless open
    bool bSetCurrentImage(const CRecordImage& image);
    bool bGetRecordState(int64_t recordNumber, RowStatus& state);
    bool bGetItemValue(int32_t memoIndex, CTypedValue& value);
    bool bSetItemValue(int32_t memoIndex, const CTypedValue& value);
    bool bSetItemTextByIndex(int32_t memoIndex, TextView path);
    bool bSaveMemoToFile(int32_t memoIndex, TextView path);
    // Reads it from the database again; one that is gone is marked deleted.
    bool bRead(int64_t recordNumber, RecordAccess access);

private:
    CDataItem* pFindMemo(int32_t memoIndex) const;

    const CSourceStructure& m_structure;
    const CSourceTable& m_table;
    CSourceCursors& m_cursors;
    CStoredRecord& m_stored;
};

}  // namespace ov
