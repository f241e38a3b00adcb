// Writes a host query into a statement, for the statement's database. It moves along the user's text,
// copying what needs no change and rewriting names, values and functions where the parse says they are.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/description/query_description.h"
#include "sql/statement/sql_statement.h"

namespace ov {

constexpr bool bIsBinaryComparison(NodeCode code) {
    return code >= NodeCode::Equal && code <= NodeCode::GreaterOrEqual;
}

constexpr bool bIsComparison(NodeCode code) {
    return bIsBinaryComparison(code) || code == NodeCode::Between || code == NodeCode::In;
}

// Under these the host reads a date or a time as the digits that it keeps.
constexpr bool bReadsOperandsAsText(NodeCode code) {
    using enum NodeCode;
    return (code >= FirstTextOperator && code <= LastTextOperator) || code == Like ||
           (code >= Left && code <= Lower) || (code >= Substr && code <= LastTextFunction);
}

// One writer serves one call. After a failure, which is recorded, what it writes is of no use: ask
// bSucceeded at the end. No position that the query gives is trusted to lie inside its text.
class CQueryWriter {
public:
    struct Additions {
        const CSqlStatement* condition = nullptr;  // not empty
        TextView extraColumns = {};
        bool keepOrder = true;
    };

    CQueryWriter(CSqlStatement& statement, CQueryDescription& query, CErrorContext* errors);

    bool bSucceeded() const { return !m_failed; }
    bool bWroteAggregate() const { return m_wroteAggregate; }  // outside sub-queries

    // The text as it stands, but for its embedded references.
    void CopyQuery(bool keepOrder);
    // When it stops short to make room for an ORDER BY, answers where the rest starts.
    std::optional<size_t> WriteQuery(const Additions& additions);
    void WriteOrderAlone(SortDirections directions);
    void WriteTail(size_t start);
    // The WHERE tree of a filter, whose names are those of the layout that the query is bound to.
    void WriteFilterCondition();
    // The column's expression, safe to stand next to any operator.
    void WriteComputedColumn(ISqlColumn& column, Clause clause);

private:
    // A stretch of the text; `end` is the first character after it.
    struct Range {
        size_t start = 0;
        size_t end = 0;
    };

    // Where a node stands.
    struct Context {
        Clause clause;
        NodeCode parent = NodeCode::None;
        IItemDescription* against = nullptr;  // the item that a value here is compared with or stored in
        char16_t likeEscape = 0;              // not 0 for the pattern of a LIKE
    };

    using Operands = std::vector<Ref<ISqlNode>>;

    // The text (query_writer.cpp).
    size_t nClamp(int64_t position) const;
    Range ToRange(const SqlSpan& span) const;
    template <class Part>
    Range RangeOf(Part& part) const {
        SqlSpan span;
        part.GetSpan(&span);
        return ToRange(span);
    }
    TextView TextOf(Range range) const { return m_text.substr(range.start, range.end - range.start); }
    TextView Rest() const { return m_text.substr(m_position); }
    void Write(TextView text);
    void CopyUpTo(size_t position);
    void SkipTo(size_t position) { m_position = std::max(m_position, position); }
    void SkipWhiteSpace();
    // Where that word ends when it comes next, after white space; else 0.
    size_t nEndOfNext(TextView word) const;
    size_t nEndOfQuery() const;
    size_t nEndOfName(size_t start) const;
    size_t nFindClause(std::initializer_list<TextView> phrases, size_t from) const;
    void WriteEmbeddedReference(const SqlReference& reference);
    CWideString Quoted(TextView name) const;
    CWideString TableText(TextView name) const;
    CWideString ColumnText(TextView qualifier, TextView column) const;
    bool bIsAlias(TextView name) const;

    // Clauses (query_writer_clauses.cpp).
    void WriteClauses(const Additions& additions);
    void WriteSelectList(TextView extraColumns);
    void WriteResultColumn(ISqlColumn& column, Clause clause);
    void WriteColumnAlias(ISqlColumn& column);
    void WriteTable(ISqlFile& file);
    void WriteTableAlias(ISqlFile& file);
    void WriteAssignments();
    void WriteCondition(Clause clause, const CSqlStatement* added);
    void WriteGroupBy();
    ISqlColumn* pFindGroupedColumn(const CQueryLink& link) const;
    void WriteOrderBy(SortDirections directions);
    size_t nOrderByEnd() const;

    // Expressions (query_writer_expressions.cpp).
    void WriteExpression(ISqlNode* node, const Context& context);
    void WriteOperation(ISqlNode& node, Clause clause);
    void WriteSubquery(ISqlNode& node);
    void WriteColumnRef(ISqlNode& node, const Context& context);
    ISqlColumn* pFindResultColumn(ISqlNode& node, Clause clause) const;
    CDataItem* pFindFilteredItem(ISqlNode& node) const;
    IItemDescription* pItemOf(ISqlNode& node) const;
    bool bWriteEmptyDateComparison(NodeCode code, const Operands& operands, Clause clause);

    // Values (query_writer_values.cpp).
    void WriteValueNode(ISqlNode& node, const Context& context);
    void WriteValue(CTypedValue value, const Context& context, ValueRefFlags flags, TextView name);
    bool bAdaptToDateColumn(CTypedValue& value, const Context& context) const;

    // Functions (query_writer_functions.cpp).
    void WriteFunctionCall(NodeCode code, const Operands& arguments, Clause clause);
    bool bWriteReorderedArguments(const Context& call, const Operands& arguments);
    void WriteRightAsSubstring(const Context& call, const Operands& arguments);
    void WriteOutOfPlace(ISqlNode& node, const Context& context);
    void ReplaceNext(TextView word, TextView replacement);

    CSqlStatement& m_statement;
    CConnectionBase& m_connection;
    CQueryDescription& m_query;
    ISqlModule& m_host;
    CErrorContext* const m_errors;
    const TextView m_text;
    size_t m_position = 0;  // everything before it is written, or skipped
    bool m_failed = false;
    bool m_wroteAggregate = false;

    std::vector<SqlReference> m_references;      // in text order
    const CQueryWriter* m_outer = nullptr;       // of a sub-query
    IFilteredItems* m_filtered = nullptr;        // of a filter
    std::vector<const ISqlColumn*> m_expanding;  // the computed columns being written, to catch a circle
};

}  // namespace ov
