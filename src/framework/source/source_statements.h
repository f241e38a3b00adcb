// The statements without rows that change a record source's table or its records.
#pragma once

#include "framework/ports/statement.h"
#include "framework/source/source_access.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

// Part of its source: runs each one and explains why one was refused.
class CSourceStatements : public CSourcePart {
public:
    CSourceStatements(CRecordSource& source, ISourceAccess& access) : CSourcePart(source), m_access(access) {}

    bool bExecuteStatement(ICursor& cursor, StatementKind kind, WriteOptions options, CErrorContext* errors);
    bool bCreateIndexes(ICursor& cursor, IndexOptions options, CErrorContext* errors);

private:
    ISourceAccess& m_access;
    void ClassifyWriteFailure(StatementKind statement, WriteOptions options, CErrorContext& errors);
    bool bRetryWithLongTypes(ICursor& cursor, IStatement& refused, CErrorContext* errors);
    bool bRunDefinition(ICursor& cursor, TextView sql, CErrorContext* errors);
};

}  // namespace ov
