// Adding, modifying and deleting the records of a record source.
#pragma once

#include <cstdint>

#include "framework/ports/statement.h"
#include "framework/source/source_access.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CAutoNumber;
class CDataItem;

// Part of its source. Each write checks the current record, runs through the source's access method, and
// brings the caches and cursors in step.
class CSourceWriter : public CSourcePart {
public:
    CSourceWriter(CRecordSource& source, ISourceAccess& access);
    ~CSourceWriter();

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
    ISourceAccess& m_access;
    bool bCheckItems(CErrorContext* errors);
    bool bCheckNoRefusedValue() const;
    bool bTableHasValueOf(CDataItem& item);

    Ref<CAutoNumber> m_autoNumber;
};

}  // namespace ov
