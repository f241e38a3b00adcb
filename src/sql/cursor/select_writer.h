// The text of a cursor's SELECTs: the rows of its table or query in the order of a key, and their count.
#pragma once

#include "foundation/errors/site.h"
#include "framework/ports/cursor.h"

namespace ov {

class CErrorContext;
class CRecordSource;
class CSqlDataSource;
class IStatement;

// Part of its cursor. Each writes into the cursor's attached statement.
class CSelectWriter {
public:
    explicit CSelectWriter(CSqlDataSource& cursor);
    CSelectWriter(const CSelectWriter&) = delete;
    CSelectWriter& operator=(const CSelectWriter&) = delete;

    // The rows within the condition, which is null or not empty.
    bool bWriteRows(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    // Attaches the statement and has it count the rows within the key range and the filter.
    bool bWriteCount(IStatement& statement, CErrorContext* errors);

private:
    using Site = SiteIn<SourceFile::SqlDataSource>;

    bool bWriteTableSelect(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    bool bWriteParsedSelect(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    bool bWriteUnparsedSelect(SelectOrder order, const IStatement* condition, CErrorContext* errors);
    void AppendTableRows(const IStatement* condition);
    bool bAppendWrappedQuery(const IStatement* condition, CErrorContext* errors);
    void AppendSelectKeyword(ReadOptions options);
    bool bWriteOrderBy(const SelectOrder& order, CErrorContext* errors);

    CSqlDataSource& m_cursor;
    CRecordSource& m_source;  // the cursor's
};

}  // namespace ov
