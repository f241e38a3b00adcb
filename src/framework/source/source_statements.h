// The statements without rows that change a record source's table or its records.
#pragma once

#include "framework/ports/statement.h"
#include "framework/source/source_access.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CDataItem;
class CSourceCursors;
class CSourceStructure;
class CStoredRecord;

// Part of its source: runs each one and explains why one was refused.
class CSourceStatements : public CSourcePart {
public:
    CSourceStatements(CSourceContext& context, ISourceAccess& access, const CSourceStructure& structure,
                      CSourceCursors& cursors, CStoredRecord& stored)
        : CSourcePart(context),
          m_access(access),
          m_structure(structure),
          m_cursors(cursors),
          m_stored(stored) {}

    bool bExecuteStatement(ICursor& cursor, StatementKind kind, WriteOptions options, CErrorContext* errors);
    bool bCreateIndexes(ICursor& cursor, IndexOptions options, CErrorContext* errors);
    // After a refused write: the unique item whose value the table already holds, if one can be found.
    CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options);

private:
    bool bTableHasValueOf(CDataItem& item);

    ISourceAccess& m_access;
    const CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CStoredRecord& m_stored;
    void ClassifyWriteFailure(StatementKind statement, WriteOptions options, CErrorContext& errors);
    bool bRetryWithLongTypes(ICursor& cursor, IStatement& refused, CErrorContext* errors);
    bool bRunDefinition(ICursor& cursor, TextView sql, CErrorContext* errors);
};

}  // namespace ov
