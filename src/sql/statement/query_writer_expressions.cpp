// Expressions: operations, sub-queries and columns.
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "sql/connection/dialect.h"
#include "sql/statement/like_pattern.h"
#include "sql/statement/query_writer.h"

namespace ov {

namespace {

bool bIsValueNode(ISqlNode& node) {
    return node.eGetCode() == NodeCode::Literal || node.eGetCode() == NodeCode::Parameter;
}

// A NULL value is not an empty one: only an untyped value or a text of no length counts.
// Parameters are examined like literals, so the SQL that is written can depend on the value that a
// parameter holds at that moment.
bool bIsEmptyValue(ISqlNode& node) {
    const CTypedValue* const value = bIsValueNode(node) ? node.pGetValue() : nullptr;
    return value && !value->bIsNull() &&
           (value->bIsUntyped() || (bIsTextType(value->eGetType()) && value->GetBytes().empty()));
}

// A null item counts as ItemType::None, so callers may pass the answer of pItemOf unchecked.
bool bHoldsDate(const IItemDescription* item) {
    const ItemType type = item ? item->nGetType() : ItemType::None;
    return type == ItemType::Date || type == ItemType::AltDate || type == ItemType::DateTime;
}

// Gives the comparison that holds when the two sides change places: `a < b` is `b > a`. Equality
// and the rest read the same both ways and come back unchanged.
NodeCode eMirrored(NodeCode comparison) {
    switch (comparison) {
        case NodeCode::Less: return NodeCode::Greater;
        case NodeCode::LessOrEqual: return NodeCode::GreaterOrEqual;
        case NodeCode::Greater: return NodeCode::Less;
        case NodeCode::GreaterOrEqual: return NodeCode::LessOrEqual;
        default: return comparison;
    }
}

// The host's empty date is NULL to the database, and sorts where NULL does.
TextView ComparisonWithEmptyDate(NodeCode comparison, bool nullFirst) {
    // The cases are worded for NULL sorting first, where nothing is less than the empty date and
    // everything is at least equal to it. Where NULL sorts last the order is reversed, so the
    // comparison is mirrored before it is looked up: Less then gives IS NOT NULL, and Greater
    // gives 0=1.
    switch (nullFirst ? comparison : eMirrored(comparison)) {
        case NodeCode::Equal:
        case NodeCode::LessOrEqual: return u" IS NULL ";
        case NodeCode::Less: return u" 0=1 ";
        case NodeCode::GreaterOrEqual: return u" 1=1 ";
        default: return u" IS NOT NULL ";
    }
}

}  // namespace

// Each node of a tree passes through here, and operands come back to it through WriteOperation or
// WriteFunctionCall. The operators, keywords and parentheses between nodes belong to no operand;
// they reach the statement through the copying before and after each node. Nodes must therefore
// come in text order, or be written by WriteOutOfPlace.
void CQueryWriter::WriteExpression(ISqlNode* node, const Context& context) {
    // A clause without a tree passes null, which writes nothing.
    if (!node || m_failed)
        return;
    const Range range = RangeOf(*node);
    CopyUpTo(range.start);
    switch (node->eGetCode()) {
        case NodeCode::Column:
            WriteColumnRef(*node, context);
            // WriteColumnRef does not move the position. Without this step the copy at the end
            // would repeat the user's own name after the rewritten one.
            SkipTo(range.end);
            break;
        case NodeCode::Literal:
        case NodeCode::Parameter: WriteValueNode(*node, context); break;
        case NodeCode::Subquery: WriteSubquery(*node); break;
        case NodeCode::Refused:
            m_failed = !bReport({m_errors, &m_connection}, ErrorId::SyntaxNotSupported,
                                Site{SourceFile::SqlStatement, 7}, u"OLE DB");
            break;
        default: WriteOperation(*node, context.clause);
    }
    // Takes what follows the last operand, such as the closing parenthesis of a function.
    CopyUpTo(range.end);
}

void CQueryWriter::WriteOperation(ISqlNode& node, Clause clause) {
    const NodeCode code = node.eGetCode();
    m_wroteAggregate |= code >= NodeCode::FirstAggregate && code <= NodeCode::LastAggregate;
    Operands operands;
    int32_t cursor = 0;
    while (ISqlNode* const child = node.pNextChild(&cursor))
        operands.push_back(Ref<ISqlNode>::Adopt(child));

    if (bIsRewrittenFunction(code)) {
        WriteFunctionCall(code, operands, clause);
        return;
    }
    // The test stands for the whole comparison, value included, so the text of the node is skipped
    // to its end.
    if (bWriteEmptyDateComparison(code, operands, clause)) {
        SkipTo(RangeOf(node).end);
        return;
    }

    Context context{clause, code};
    // BETWEEN and IN look for the item in their first operand only. The binary comparisons try
    // both sides, so that in `'x' = col` the value still learns which column it is compared with.
    if (bIsComparison(code) && operands.size() >= 2) {
        context.against = pItemOf(*operands[0]);
        if (!context.against && bIsBinaryComparison(code))
            context.against = pItemOf(*operands[1]);
    }
    for (size_t index = 0; index < operands.size(); ++index) {
        // The second operand of LIKE is its pattern. A node that names no escape character gets
        // the default one, because 0 would mean that the value is no pattern.
        if (code == NodeCode::Like && index == 1)
            context.likeEscape = node.nGetEscapeCharacter() ? node.nGetEscapeCharacter() : kDefaultLikeEscape;
        WriteExpression(operands[index].Get(), context);
    }
}

// Handles a date column compared with an empty value, on either side. On false nothing has been
// written, and the caller goes on with the ordinary form.
bool CQueryWriter::bWriteEmptyDateComparison(NodeCode code, const Operands& operands, Clause clause) {
    if (!bIsBinaryComparison(code) || operands.size() != 2)
        return false;
    // With values on both sides the left one is taken for the column; it has no item, so the date
    // check below turns it down.
    const bool columnFirst = bIsValueNode(*operands[1]);
    ISqlNode& column = *operands[columnFirst ? 0 : 1];
    if (!bIsEmptyValue(*operands[columnFirst ? 1 : 0]) || !bHoldsDate(pItemOf(column)))
        return false;

    // The test is worded with the column on the left. `'' < col` is therefore read as `col > ''`,
    // which gives IS NOT NULL where NULL sorts first.
    const TextView test =
        ComparisonWithEmptyDate(columnFirst ? code : eMirrored(code), m_connection.bSortsNullFirst());
    // 0=1 and 1=1 are complete conditions, and a column in front of them would break the syntax.
    // The column is written as the operand of a NULL test, not of the original comparison, since
    // the parent decides on date conversion.
    if (test.starts_with(u" IS"))
        WriteColumnRef(column, {clause, NodeCode::IsNull});
    Write(test);
    return true;
}

void CQueryWriter::WriteSubquery(ISqlNode& node) {
    const auto host = Ref<ISqlModule>::Adopt(node.pGetSubquery());
    // The text then stays as it is: WriteExpression copies it up to the end of the node.
    if (!host)
        return;
    const auto query = MakeRef<CQueryDescription>(*host, m_query.pGetParameterValues());
    CQueryWriter inner(m_statement, *query, m_errors);
    // Must be set before the clauses are written: it lets a star stand in the select list and
    // decides where an ORDER BY without a known end stops.
    inner.m_outer = this;
    inner.m_references = m_references;
    // Both writers count positions in the same way: the inner one starts where this one stands,
    // and this one resumes where the inner one stopped.
    inner.SkipTo(inner.nClamp(static_cast<int64_t>(m_position)));
    inner.WriteClauses({});
    SkipTo(nClamp(static_cast<int64_t>(inner.m_position)));
    // A failure is passed up, but m_wroteAggregate is not, so a total inside the sub-query does
    // not count for the outer query.
    m_failed |= inner.m_failed;
}

// Leaves the position in the text where it is.
void CQueryWriter::WriteColumnRef(ISqlNode& node, const Context& context) {
    CWideString text;
    if (CDataItem* const item = pFindFilteredItem(node)) {
        m_failed |= !m_statement.bWriteItemName(text, *item, context.parent, m_errors);
        Write(text);
        return;
    }

    ISqlColumn* const named = pFindResultColumn(node, context.clause);
    if (named && named->nGetColumnKind() != 0) {
        // The parentheses keep the meaning: with `a + b AS total`, `total * 2` becomes `(a + b) *
        // 2`.
        WriteComputedColumn(*named, Clause::SelectList);
        return;
    }
    text = named ? ColumnText(named->pszGetQualifier(), named->pszGetColumnName())
                 : ColumnText(node.pszGetQualifier(), node.pszGetName());
    // Added before any date conversion, so that the marker stays with the column's name inside the
    // converted expression.
    if (node.bHasOuterJoinMarker())
        text += u"(+)";
    const IItemDescription* const item = pItemOf(node);
    if (item && m_statement.bNeedsDateConversion(context.clause, item->nGetType(), context.parent))
        text = m_connection.DigitTextExpression(text, *item);
    Write(text);
}

// The host lets a condition name a result column, which most databases do not. A column of a table wins
// over a result column of the same name.
ISqlColumn* CQueryWriter::pFindResultColumn(ISqlNode& node, Clause clause) const {
    if (!TextView(node.pszGetQualifier()).empty() || node.pGetItem())
        return nullptr;
    if (clause == Clause::Having && !m_connection.GetDialect().havingSeesResultColumns)
        return nullptr;
    return m_query.pFindItem(node.pszGetName());
}

CDataItem* CQueryWriter::pFindFilteredItem(ISqlNode& node) const {
    return m_filtered ? m_filtered->pFindItemByName(node.pszGetName()) : nullptr;
}

// Null unless the node is a column whose item is known.
IItemDescription* CQueryWriter::pItemOf(ISqlNode& node) const {
    if (node.eGetCode() != NodeCode::Column)
        return nullptr;
    if (const CDataItem* item = pFindFilteredItem(node))
        return &item->GetDescription();
    ISqlColumn* const named = pFindResultColumn(node, Clause::Where);
    // A condition on a result column's name thus still finds the item behind it, and with it the
    // type that the date rules need.
    return named ? m_query.pGetHostItem(*named) : node.pGetItem();
}

}  // namespace ov
