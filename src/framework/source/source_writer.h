// Adding, modifying and deleting the records of a record source.
#pragma once

#include <cstdint>

#include "foundation/errors/site.h"
#include "framework/ports/statement.h"
#include "framework/source/source_requests.h"

namespace ov {

class CAutoNumber;
class CDataItem;
class CRecordSource;

// Part of its source. Each write checks the current record, runs through the source's access method, and
// brings the caches and cursors in step.
class CSourceWriter {
public:
    explicit CSourceWriter(CRecordSource& source);
    ~CSourceWriter();
    CSourceWriter(const CSourceWriter&) = delete;
    CSourceWriter& operator=(const CSourceWriter&) = delete;

    bool bAdd(WriteOptions options, RecordAccess access);
    bool bModify(int64_t recordNumber, WriteOptions options, RecordAccess access);
    bool bDelete(int64_t recordNumber, RecordAccess access);
    CAutoNumber* pGetAutoNumber();
    bool bAssignNextAutoId();
    void ForgetAutoNumber();
    // After a refused write: the unique item whose value the table already holds, if one can be found.
    CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options);

    // The forms that an access method may replace.
    bool bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access, CErrorContext* errors);
    bool bDeleteRowByRow();

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    bool bCheckItems(CErrorContext* errors);
    bool bTableHasValueOf(CDataItem& item);

    CRecordSource& m_source;
    Ref<CAutoNumber> m_autoNumber;
};

}  // namespace ov
