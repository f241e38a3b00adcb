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
class CKeyedReader;
class CSourceCursors;
class CSourceQuery;
class CSourceStructure;
class CSourceStatements;
class CStoredRecord;

// Part of its source. Each write checks the current record, runs through the source's access method, and
// brings the caches and cursors in step.
class CSourceWriter : public CSourcePart {
public:
    CSourceWriter(CSourceContext& context, ISourceAccess& access, const CSourceQuery& queries,
                  const CSourceStructure& structure, CSourceCursors& cursors, CKeyedReader& reader,
                  CSourceStatements& statements, CStoredRecord& stored);
    ~CSourceWriter();

    bool bAdd(WriteOptions options, RecordAccess access);
    bool bModify(int64_t recordNumber, WriteOptions options, RecordAccess access);
    bool bDelete(int64_t recordNumber, RecordAccess access);
    CAutoNumber* pGetAutoNumber();
    bool bAssignNextAutoId();
    void ForgetAutoNumber();

    // The forms that an access method may replace.
    bool bWriteBySql(StatementKind kind, WriteOptions options, RecordAccess access, CErrorContext* errors);
    bool bDeleteRowByRow();

private:
    ISourceAccess& m_access;
    const CSourceQuery& m_queries;
    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CKeyedReader& m_reader;
    CSourceStatements& m_statements;
    CStoredRecord& m_stored;
    bool bCheckItems(CErrorContext* errors);
    bool bCheckNoRefusedValue() const;

    Ref<CAutoNumber> m_autoNumber;
};

}  // namespace ov
