// The host's record functions on the current record of a record source: its image, its memos, its state.
#pragma once

#include "foundation/errors/site.h"
#include "framework/source/source_requests.h"

namespace ov {

class CDataItem;
class CRecordImage;
class CRecordSource;

// Part of its source.
class CCurrentRecord {
public:
    explicit CCurrentRecord(CRecordSource& source) : m_source(source) {}
    CCurrentRecord(const CCurrentRecord&) = delete;
    CCurrentRecord& operator=(const CCurrentRecord&) = delete;

    bool bSetCurrentImage(const CRecordImage& image);
    bool bGetRecordState(int64_t recordNumber, RowStatus& state);
    bool bGetItemValue(int32_t memoIndex, CTypedValue& value);
    bool bSetItemValue(int32_t memoIndex, const CTypedValue& value);
    bool bSetItemTextByIndex(int32_t memoIndex, TextView path);
    bool bSaveMemoToFile(int32_t memoIndex, TextView path);
    // Reads it from the database again; one that is gone is marked deleted.
    bool bRead(int64_t recordNumber, RecordAccess access);

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    CDataItem* pFindMemo(int32_t memoIndex) const;

    CRecordSource& m_source;
};

}  // namespace ov
