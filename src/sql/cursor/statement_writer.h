// The statements of a cursor that read no rows: those that write the current record, and those of the table.
#pragma once

#include "framework/ports/statement.h"
#include "ov/record_options.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CSqlStatement;
class IItemDescription;

// Part of its cursor. Each attaches the statement to the cursor and writes into it; values go in as
// references, never as text. The writes on the result itself are the back end's.
class CStatementWriter final : public CCursorPart {
public:
    using CCursorPart::CCursorPart;

    // Any kind but a SELECT.
    bool bWrite(StatementKind kind, IStatement& statement, WriteOptions options, CErrorContext* errors);
    // Appends what tells the layout's saved record from all others, without the word WHERE. It attaches
    // nothing.
    bool bWriteIdentifyingCondition(CSqlStatement& statement, CErrorContext* errors);

    // The automatic identifier around a written statement: as ICursor::bTakeWrittenAutoId.
    bool bTakeAutoId(StatementKind kind, WriteOptions options, CErrorContext* errors);
    void AppendReturning(StatementKind kind);

private:
    bool bWriteInsert(IStatement& statement, WriteOptions options, CErrorContext* errors);
    bool bWriteUpdate(IStatement& statement, WriteOptions options, CErrorContext* errors);
    bool bWriteDelete(IStatement& statement, CErrorContext* errors);
    bool bWriteDeleteAll(IStatement& statement, CErrorContext* errors);
    bool bWriteHead(IStatement& statement, StatementKind kind, TextView verb, CErrorContext* errors);
    bool bAddItemValue(CDataItem& item, WriteOptions options, CErrorContext* errors);
    bool bFetchAutoId(WriteOptions options, CErrorContext* errors);
    bool bStoreAutoIdInRecord(WriteOptions options, CErrorContext* errors);
    // The table (statement_writer_table.cpp).
    bool bWriteCreateTable(IStatement& statement, CErrorContext* errors);
    bool bWriteDropTable(IStatement& statement, CErrorContext* errors);
    bool bWriteColumnDefinition(const IItemDescription& item, CErrorContext* errors);
};

}  // namespace ov
