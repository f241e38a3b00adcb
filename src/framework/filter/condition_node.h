#pragma once

#include "foundation/ref_object.h"
#include "ov/flags.h"
#include "ov/ref.h"

namespace ov {

class CDataItem;
class CItemValueBuffer;
class CQueryDescription;

enum class ConditionOperator {
    Or = 1,
    And,
    Not,
    Equal,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
    SubExpression,
    False,
    True,
    NotEqual,
    IsNull,
    IsNotNull,
};

// How a key range is built. Its comparisons carry the options they were built with.
enum class RangeOption {
    Prefix = 0x1,           // the last component matches whatever starts with its value
    OnCurrentRecord = 0x2,  // a key that does not identify the record is completed with items that do
    Fillers = 0x4,          // the value may end with a minimum or maximum filler
    CurrentValues = 0x8,    // the values are the items' current ones
    EqualOnly = 0x10,       // no trees for the rows before and after
    LowerBound = 0x40,      // of a filter
    UpperBound = 0x80,
    Component = 0x100,    // the comparison is on a component of a composite key
    NullIsEmpty = 0x200,  // a filter's bound where NULL counts as the empty or zero value (CRecordFilter)
};
using RangeOptions = Flags<RangeOption>;

// A node of the tree that says which rows a cursor reads. A tree does not change once it is made, so
// key ranges, filters and saved positions share them freely.
class CConditionNode final : public CRefObject {
public:
    using Tree = Ref<CConditionNode>;

    static Tree pMakeLeaf(ConditionOperator op, CDataItem& item, Ref<CItemValueBuffer> value,
                          RangeOptions options);
    static Tree pMakeNot(Tree operand);
    // AND or OR of the two; with one of them missing, the other alone.
    static Tree pJoin(ConditionOperator op, Tree left, Tree right);
    // The condition of a query.
    static Tree pMakeSubExpression(Ref<CQueryDescription> query);
    ~CConditionNode() override;

    ConditionOperator eGetOperator() const { return m_operator; }
    const CConditionNode* pGetLeft() const { return m_left.Get(); }
    const CConditionNode* pGetRight() const { return m_right.Get(); }
    CDataItem* pGetItem() const { return m_item.Get(); }
    CItemValueBuffer* pGetValue() const { return m_value.Get(); }
    RangeOptions GetOptions() const { return m_options; }
    CQueryDescription* pGetQueryDescription() const { return m_query.Get(); }  // of a sub-expression

    // The tree for the rows after (Greater) or before (Less) those that this comparison finds equal.
    Tree pRetargetEquals(ConditionOperator op);
    static bool bTreesEqual(const CConditionNode* left, const CConditionNode* right);

private:
    explicit CConditionNode(ConditionOperator op);

    const ConditionOperator m_operator;
    Tree m_left;
    Tree m_right;
    Ref<CDataItem> m_item;
    Ref<CItemValueBuffer> m_value;
    RangeOptions m_options;
    Ref<CQueryDescription> m_query;
};

// The comparison that holds with the order reversed.
ConditionOperator eMirrorOperator(ConditionOperator op);
// Whether the item belongs to a query that sorts by it in descending order.
bool bQuerySortsDescending(const CDataItem& item);
// Whether a key is read from its highest value: as the query sorts it, or else as the key is declared. The
// components of a composite key have directions of their own.
bool bKeyReadsDescending(const CDataItem& key);
// Whether a simple key is read from its highest value because it is declared so, and not by a query's order.
bool bKeyReadsDescendingAsDeclared(const CDataItem& key);
// Texts can, and so can dates and times by their digits.
bool bCanMatchPrefix(const CDataItem& item);

}  // namespace ov
