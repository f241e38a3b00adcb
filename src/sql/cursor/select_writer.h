// The text of a cursor's SELECTs: the rows of its table or query in the order of a key, and their count.
#pragma once

#include "framework/ports/cursor.h"
#include "sql/cursor/cursor_part.h"

namespace ov {

class CCursorPlace;
class CCursorSearch;
class CCursorStatement;
class CErrorContext;
class IStatement;

// Part of its cursor. Each writes into the cursor's attached statement.
class CSelectWriter final : public CCursorPart {
public:
    CSelectWriter(CCursorContext& context, CCursorStatement& statement, CCursorPlace& place,
                  CCursorSearch& search)
        : CCursorPart(context), m_statement(statement), m_place(place), m_search(search) {}

    // The rows within the condition; an empty one, like none, holds every row.
    bool bWriteRows(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    // Attaches the statement and has it count the rows within the key range and the filter.
    bool bWriteCount(IStatement& statement, CErrorContext* errors);
    // As ICursor::bApplyBounds: the result that it selects then stops where the key range does.
    bool bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors);

private:
    bool bWriteTableSelect(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    bool bWriteParsedSelect(const SelectOrder& order, const IStatement* condition, CErrorContext* errors);
    bool bWriteUnparsedSelect(SelectOrder order, const IStatement* condition, CErrorContext* errors);
    void AppendTableRows(const IStatement* condition);
    bool bAppendWrappedQuery(const IStatement* condition, CErrorContext* errors);
    void AppendSelectKeyword(ReadOptions options);
    bool bWriteOrderBy(const SelectOrder& order, CErrorContext* errors);

    CCursorStatement& m_statement;
    CCursorPlace& m_place;
    CCursorSearch& m_search;
};

}  // namespace ov
