/*
 * Builds the nodes of condition trees and answers in which direction a key is read. The factory
 * functions fill a node before handing it out, and later operations make new nodes that share
 * items, values and subtrees by reference. pRetargetEquals ties the two halves together: it turns
 * an equality leaf into the condition for the rows beyond it, mirroring the operator when the key
 * reads downwards.
 */
#include "framework/filter/condition_node.h"

#include "framework/description/query_description.h"
#include "framework/ports/layout_owner.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/query_columns.h"
#include "framework/record/record_layout.h"

namespace ov {

using enum ConditionOperator;

CConditionNode::CConditionNode(ConditionOperator op) : m_operator(op) {}

CConditionNode::~CConditionNode() = default;

CConditionNode::Tree CConditionNode::pMakeLeaf(ConditionOperator op, CDataItem& item,
                                               Ref<CItemValueBuffer> value, RangeOptions options) {
    // An empty last component is a value like any other; it does not ask for every text.
    if (options.bHas(RangeOption::Component) && bIsPlainTextType(item.nGetValueType()) &&
        value->bIsNullOrEmpty())
        options.Clear(RangeOption::Prefix);
    Tree node(new CConditionNode(op));
    node->m_item = Ref<CDataItem>(&item);
    node->m_value = std::move(value);
    node->m_options = options;
    return node;
}

CConditionNode::Tree CConditionNode::pMakeNot(Tree operand) {
    Tree node(new CConditionNode(Not));
    node->m_left = std::move(operand);
    return node;
}

CConditionNode::Tree CConditionNode::pJoin(ConditionOperator op, Tree left, Tree right) {
    // With both sides missing the result is an empty tree, so a caller can start from nothing and
    // join conditions one by one.
    if (!left || !right)
        return left ? left : right;
    Tree node(new CConditionNode(op));
    node->m_left = std::move(left);
    node->m_right = std::move(right);
    return node;
}

CConditionNode::Tree CConditionNode::pMakeSubExpression(Ref<CQueryDescription> query) {
    Tree node(new CConditionNode(SubExpression));
    node->m_query = std::move(query);
    return node;
}

CConditionNode::Tree CConditionNode::pRetargetEquals(ConditionOperator op) {
    // Needs a leaf, since the item is dereferenced. On a descending key the rows after a value
    // hold smaller ones, so Greater becomes Less.
    if (bKeyReadsDescending(*m_item))
        op = eMirrorOperator(op);
    // The test below sees the mirrored operator, so on a descending key it is the rows before that
    // need the extra condition. For the prefix AB, ABC sorts above AB but was already matched, so
    // the result is NOT (prefix AB) AND > AB.
    Tree beyond = pMakeLeaf(op, *m_item, m_value, m_options);
    // What starts with a prefix is also greater than it, and has been read already.
    if (op == Greater && m_options.bHas(RangeOption::Prefix) && bCanMatchPrefix(*m_item) &&
        !m_item->bBufferCountsAsNull(*m_value))
        return pJoin(And, pMakeNot(Tree(this)), std::move(beyond));
    return beyond;
}

bool CConditionNode::bTreesEqual(const CConditionNode* left, const CConditionNode* right) {
    if (left == right || !left || !right)
        return left == right;
    // Items and queries are compared by identity but values by content. The order of operands
    // counts, so A AND B differs from B AND A.
    return left->m_operator == right->m_operator && left->m_options == right->m_options &&
           left->m_item == right->m_item && left->m_query == right->m_query &&
           bValueBuffersEqual(left->pGetValue(), right->pGetValue()) &&
           bTreesEqual(left->pGetLeft(), right->pGetLeft()) &&
           bTreesEqual(left->pGetRight(), right->pGetRight());
}

ConditionOperator eMirrorOperator(ConditionOperator op) {
    switch (op) {
        case Greater: return Less;
        case Less: return Greater;
        case GreaterOrEqual: return LessOrEqual;
        case LessOrEqual: return GreaterOrEqual;
        default: return op;
    }
}

bool bQuerySortsDescending(const CDataItem& item) {
    const CQueryDescription* query = item.bIsQuerySource() ? item.pGetQueryDescription() : nullptr;
    if (!query || item.pGetLayout()->pGetOwner()->bIsUnparsedQuery())
        return false;
    ISqlSortEntry* entry = pFindSortEntry(*query, item);
    return entry && entry->bIsDescending();
}

bool bKeyReadsDescending(const CDataItem& key) {
    // A sort entry of the query overrides the declaration both ways: a key declared descending but
    // sorted ascending by the query reads upwards.
    const CQueryDescription* query = key.bIsQuerySource() ? key.pGetQueryDescription() : nullptr;
    if (query && !key.pGetLayout()->pGetOwner()->bIsUnparsedQuery() && pFindSortEntry(*query, key))
        return bQuerySortsDescending(key);
    return !key.bIsComposite() && key.bIsDescending();
}

bool bKeyReadsDescendingAsDeclared(const CDataItem& key) {
    // Where the query has a sort entry for the key, both functions give the same answer and the
    // result is false.
    return bKeyReadsDescending(key) && !bQuerySortsDescending(key);
}

bool bCanMatchPrefix(const CDataItem& item) {
    return bIsTextType(item.nGetValueType()) || item.nGetValueType() == ValueType::DateTime;
}

}  // namespace ov
