/*
 * Writes a condition tree as SQL in two passes. Reduce first folds each leaf through FoldLeaf and
 * removes constants from the branches, giving a smaller tree that points back into the original.
 * bWriteNode then walks that tree from left to right, appending text and value references to the
 * shared statement as it goes, and collects on the way back which items may be NULL. Leaves end in
 * bWriteTest, which chooses between a null test, a LIKE pattern, a date range and a plain
 * comparison. A failure at any depth ends the walk with false, and text already appended is not
 * taken back here.
 */
#include "framework/filter/condition_writer.h"

#include <vector>

#include "foundation/values/value_operations.h"
#include "framework/description/query_description.h"
#include "framework/filter/bound_values.h"
#include "framework/ports/connection.h"
#include "framework/ports/statement.h"
#include "framework/record/item_flag_set.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"
#include "framework/record/typed_value_buffer.h"

namespace ov {

using enum ConditionOperator;

namespace {

// The code tells the statement which comparison a column name or date conversion is for; operators
// that join or negate have none.
struct Spelling {
    TextView text;
    NodeCode code = NodeCode::None;
};

Spelling SpellingOf(ConditionOperator op) {
    switch (op) {
        case Or: return {u" OR "};
        case And: return {u" AND "};
        case Not: return {u" NOT "};
        case False: return {u"0=1"};
        case Equal: return {u"=", NodeCode::Equal};
        case NotEqual: return {u"<>", NodeCode::NotEqual};
        case Greater: return {u">", NodeCode::Greater};
        case Less: return {u"<", NodeCode::Less};
        case GreaterOrEqual: return {u">=", NodeCode::GreaterOrEqual};
        case LessOrEqual: return {u"<=", NodeCode::LessOrEqual};
        case IsNull: return {u" IS NULL", NodeCode::IsNull};
        case IsNotNull: return {u" IS NOT NULL", NodeCode::IsNull};
        // True ends up here, and its empty text is what makes bWrite add nothing for a condition
        // that always holds.
        default: return {};
    }
}

}  // namespace

// `leaf` is set for comparisons and sub-expressions, `operands` for AND, OR and NOT. The pointer
// does not own its node, so the original tree must outlive this one.
struct CConditionWriter::Reduced {
    Comparison comparison;
    const CConditionNode* leaf = nullptr;
    std::vector<Reduced> operands = {};
};

CConditionWriter::Reduced CConditionWriter::Reduce(const CConditionNode& node) const {
    const ConditionOperator op = node.eGetOperator();
    // A query without a WHERE tree restricts nothing, so it counts as True and can be folded away
    // like any other constant.
    if (op == SubExpression)
        return {{node.pGetQueryDescription()->pGetWhereTree() ? op : True}, &node};
    if (node.pGetItem())
        return {FoldLeaf(node, m_emptyAsNull), &node};

    Reduced branch{{op}};
    for (const CConditionNode* child : {node.pGetLeft(), node.pGetRight()}) {
        if (!child)
            continue;
        Reduced operand = Reduce(*child);
        const ConditionOperator result = operand.comparison.op;
        // A constant either decides its branch or drops out. False decides an AND and True an OR,
        // and that operand is returned at once; True in an AND and False in an OR are skipped.
        if (result != True && result != False)
            branch.operands.push_back(std::move(operand));
        else if (op == Not)
            return {{result == True ? False : True}};
        else if ((result == True) == (op == Or))
            return operand;
    }
    // Here only neutral constants were found: an AND of nothing but True is True, an OR of nothing
    // but False is False.
    if (branch.operands.empty())
        return {{op == And ? True : False}};
    // A lone operand takes the place of its AND or OR. That leaves those branches with exactly two
    // operands, which bWriteNode relies on when it takes the front and the back.
    if (op != Not && branch.operands.size() == 1)
        return std::move(branch.operands.front());
    return branch;
}

bool CConditionWriter::bWrite(const CConditionNode& root) {
    const Reduced tree = Reduce(root);
    if (tree.comparison.op == True || tree.comparison.op == False) {
        m_statement.AppendText(SpellingOf(tree.comparison.op).text);
        return true;
    }
    CItemFlagSet mayBeNull;
    // Passing Or as the parent keeps the outermost AND or OR free of parentheses.
    if (!bWriteNode(tree, Or, mayBeNull))
        return false;
    m_statement.SetItemFlags(&mayBeNull);
    return true;
}

bool CConditionWriter::bWriteNode(const Reduced& node, ConditionOperator parent, CItemFlagSet& mayBeNull) {
    const ConditionOperator op = node.comparison.op;
    if (op == SubExpression)
        return bWriteSubExpression(*node.leaf->pGetQueryDescription());
    if (node.leaf) {
        // A row with NULL in the item gets through only by an IS NULL test, whether it is the leaf
        // itself or the one added for `orNull`.
        mayBeNull.SetFlag(node.leaf->pGetItem(), op == IsNull || node.comparison.orNull);
        return bWriteLeaf(*node.leaf, node.comparison);
    }

    // Nothing binds more loosely than OR, so its operands need no parentheses.
    const bool enclosed = op == Not || parent != Or;
    if (op == Not)
        m_statement.AppendText(SpellingOf(Not).text);
    // An OR inside an AND must be enclosed or the AND would bind to its nearer operand. An AND
    // inside an OR needs nothing: a AND b OR c already groups as intended.
    if (enclosed)
        m_statement.AppendText(u"(");
    CItemFlagSet left;
    if (!bWriteNode(node.operands.front(), op, left))
        return false;
    if (op == Not) {
        mayBeNull.AppendAll(&left, true);
    } else {
        m_statement.AppendText(SpellingOf(op).text);
        CItemFlagSet right;
        if (!bWriteNode(node.operands.back(), op, right))
            return false;
        mayBeNull.SetCombined(op == And ? Combine::And : Combine::Or, &left, &right);
    }
    if (enclosed)
        m_statement.AppendText(u")");
    return true;
}

bool CConditionWriter::bWriteSubExpression(CQueryDescription& query) {
    // A query that already has a layout keeps it; only an unbound one takes the writer's.
    if (!query.pGetLayout())
        query.BindLayout(m_layout);
    m_statement.AppendText(u"(");
    const bool written = m_statement.bWriteQueryCondition(query, m_errors);
    m_statement.AppendText(u")");
    return written;
}

bool CConditionWriter::bWriteLeaf(const CConditionNode& leaf, Comparison comparison) {
    if (!comparison.orNull)
        return bWriteTest(leaf, comparison.op);
    // The parentheses hold the added OR together when the leaf stands beside an AND, as in (x > ?
    // OR x IS NULL) AND y = ?.
    m_statement.AppendText(u"(");
    if (!bWriteTest(leaf, comparison.op))
        return false;
    m_statement.AppendText(SpellingOf(Or).text);
    const bool written = bWriteTest(leaf, IsNull);
    m_statement.AppendText(u")");
    return written;
}

bool CConditionWriter::bWriteColumn(CDataItem& item, ConditionOperator op) {
    CWideString column;
    if (!m_statement.bWriteItemName(column, item, SpellingOf(op).code, m_errors))
        return false;
    m_statement.AppendText(column);
    return true;
}

bool CConditionWriter::bWriteTest(const CConditionNode& leaf, ConditionOperator op) {
    CDataItem& item = *leaf.pGetItem();
    const CItemValueBuffer& value = *leaf.pGetValue();
    const IConnection& connection = *value.pGetConnection();
    const bool testsEquality = op == Equal || op == NotEqual;
    // The prefix option matters only to = and <>. Order comparisons on the same leaf use the value
    // as it stands.
    const bool prefix = testsEquality && leaf.GetOptions().bHas(RangeOption::Prefix);
    const bool isText = bIsPlainTextType(item.nGetValueType());
    const bool testsNull = op == IsNull || op == IsNotNull;

    // These tests need no value reference: null tests have no operand, and an empty ANSI text is
    // written as the literal ''.
    if (testsNull || (isText && bIsAnsiTextType(item.nGetValueType()) && value.bIsNullOrEmpty())) {
        if (!bWriteColumn(item, op))
            return false;
        // Every text starts with the empty prefix, so equality becomes a pattern that matches all
        // texts except NULL. pMakeLeaf clears the option for components of a key, which therefore
        // get = '' instead.
        const bool anyText = prefix && op == Equal;
        m_statement.AppendText(anyText ? u" LIKE '%%'" : SpellingOf(op).text);
        if (!testsNull && !anyText)
            m_statement.AppendText(u"''");
        return true;
    }
    if (isText)
        return bWriteWithLeafValue(leaf, op,
                                   prefix || (testsEquality && connection.GetRules().textEqualityIsPrefix));
    if (item.nGetType() == ItemType::Time && !connection.bComparesTimeNatively())
        return bWriteWithLeafValue(leaf, op, prefix);
    // Partial digits under = or <> without the prefix option are not widened to a range and go on
    // to the plain comparison below.
    if (const auto bounds = FindPrefixBounds(item, value.GetHeldValue());
        bounds && (prefix || !testsEquality))
        return bWriteDatePrefix(item, op, *bounds);
    return bWriteWithLeafValue(leaf, op, false);
}

bool CConditionWriter::bWriteDatePrefix(CDataItem& item, ConditionOperator op, const PrefixBounds& bounds) {
    // Order comparisons use the low end alone, so > 2024 on a date item becomes > 1 January 2024;
    // pRetargetEquals adds the NOT that keeps out rows within the prefix. If both ends are equal,
    // the range between them would be empty, so the operator is applied to that single value.
    if ((op != Equal && op != NotEqual) || (bounds.high && bValuesEqual(bounds.low, *bounds.high)))
        return bWriteWithValue(item, op, bounds.low);
    const bool inside = op == Equal;
    if (!bounds.high)
        return bWriteWithValue(item, inside ? GreaterOrEqual : Less, bounds.low);

    // For 202402, equality gives >= 1 February AND < 1 March, and inequality gives (< 1 February
    // OR >= 1 March). Only the OR form could be split by a neighbouring AND, so only it is
    // enclosed.
    m_statement.AppendText(inside ? u"" : u"(");
    if (!bWriteWithValue(item, inside ? GreaterOrEqual : Less, bounds.low))
        return false;
    m_statement.AppendText(SpellingOf(inside ? And : Or).text);
    const bool written = bWriteWithValue(item, inside ? Less : GreaterOrEqual, *bounds.high);
    m_statement.AppendText(inside ? u"" : u")");
    return written;
}

bool CConditionWriter::bWriteWithValue(CDataItem& item, ConditionOperator op, const CTypedValue& value) {
    // The buffer is made before the column is written, so a value that cannot be converted adds no
    // text.
    const Ref<CItemValueBuffer> buffer =
        pNewValueBufferHolding(*item.pGetConnection(), &item, value, m_errors);
    if (!buffer || !bWriteColumn(item, op))
        return false;
    m_statement.AppendText(SpellingOf(op).text);
    AddValue(&item, *buffer, {});
    return true;
}

// The statement gets a copy of the value, which it is free to change; the tree may be written again.
bool CConditionWriter::bWriteWithLeafValue(const CConditionNode& leaf, ConditionOperator op, bool like) {
    CDataItem& item = *leaf.pGetItem();
    const bool prefix = leaf.GetOptions().bHas(RangeOption::Prefix);
    const bool asDigits =
        m_statement.bNeedsDateConversion(Clause::Where, item.nGetType(), SpellingOf(op).code);
    if (!asDigits && !like)
        return bWriteWithValue(item, op, leaf.pGetValue()->GetHeldValue());

    using Padding = CValueHolder::TimePadding;
    const Ref<CItemValueBuffer> buffer = leaf.pGetValue()->pClone(m_errors);
    if (!buffer || !bWriteColumn(item, op))
        return false;
    // A prefix must stay unpadded, because added digits would become part of the pattern and
    // narrow what it matches.
    if (asDigits && !buffer->bChangeItemType(ItemType::Text, prefix ? Padding::None : Padding::Pad, m_errors))
        return false;
    if (like) {
        // Escaping comes before the % is added, so wildcards within the value match literally and
        // only the final one stays active. Without the prefix option the pattern matches just the
        // text itself.
        const CWideString escaped = m_statement.EscapeLikeText(TextOfValue(buffer->GetHeldValue()));
        buffer->GetHeldValue().SetUnicodeString(prefix ? escaped + u'%' : escaped);
        // Callers ask for LIKE only with = or <>, so anything but Equal here is NotEqual.
        m_statement.AppendText(op == Equal ? u" LIKE " : u" NOT LIKE ");
    } else {
        m_statement.AppendText(SpellingOf(op).text);
    }
    // Once turned into digits the value no longer has the item's type, so it is added without the
    // item.
    AddValue(asDigits ? nullptr : &item, *buffer, like ? ValueRefFlag::LikePattern : ValueRefFlags());
    return true;
}

void CConditionWriter::AddValue(CDataItem* item, CItemValueBuffer& value, ValueRefFlags flags) {
    m_statement.AddValue(item, value, flags);
}

}  // namespace ov
