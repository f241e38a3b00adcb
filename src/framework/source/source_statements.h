// The statements without rows that change a record source's table or its records.
#pragma once

#include "foundation/errors/site.h"
#include "framework/ports/statement.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordSource;

// Part of its source: runs each one and explains why one was refused.
class CSourceStatements {
public:
    explicit CSourceStatements(CRecordSource& source) : m_source(source) {}
    CSourceStatements(const CSourceStatements&) = delete;
    CSourceStatements& operator=(const CSourceStatements&) = delete;

    bool bExecuteStatement(ICursor& cursor, StatementKind kind, WriteOptions options, CErrorContext* errors);
    bool bCreateIndexes(ICursor& cursor, IndexOptions options, CErrorContext* errors);

private:
    using Site = SiteIn<SourceFile::RecordSource>;

    void ClassifyWriteFailure(StatementKind statement, WriteOptions options, CErrorContext& errors);
    bool bRetryWithLongTypes(ICursor& cursor, IStatement& refused, CErrorContext* errors);
    bool bRunDefinition(ICursor& cursor, TextView sql, CErrorContext* errors);

    CRecordSource& m_source;
};

}  // namespace ov
