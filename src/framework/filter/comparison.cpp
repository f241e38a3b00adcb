#include "framework/filter/comparison.h"

#include "framework/filter/bound_values.h"
#include "framework/ports/connection.h"
#include "framework/record/item_value_buffer.h"

namespace ov {

using enum ConditionOperator;

namespace {

bool bStandsForNull(const CConditionNode& leaf, const IConnection& connection, bool emptyAsNull) {
    const CDataItem& item = *leaf.pGetItem();
    const CItemValueBuffer& value = *leaf.pGetValue();
    if (item.bBufferCountsAsNull(value) || value.bIsUnset() || (emptyAsNull && value.bIsNullOrEmpty()))
        return true;
    return item.nGetValueType() == ValueType::AnsiDate && connection.GetRules().zeroDateIsNull &&
           TextOfValue(value.GetHeldValue()).View().starts_with(u"00000000");
}

ConditionOperator eFoldNull(ConditionOperator op, bool nullsFirst) {
    switch (op) {
        case Greater: return nullsFirst ? IsNotNull : False;
        case Less: return nullsFirst ? False : IsNotNull;
        case GreaterOrEqual:
        case LessOrEqual: return True;
        case NotEqual:
        case IsNotNull: return IsNotNull;
        default: return IsNull;
    }
}

// Not every database orders booleans, and some hold true as -1.
ConditionOperator eFoldBoolean(ConditionOperator op, bool value) {
    switch (op) {
        case Greater: return value ? False : NotEqual;
        case Less: return value ? NotEqual : False;
        case GreaterOrEqual: return value ? Equal : True;
        case LessOrEqual: return value ? True : Equal;
        default: return op;
    }
}

// SQL finds no comparison true of NULL, yet NULL has its place in the order of a key.
bool bAcceptsNullRows(const CConditionNode& leaf, const IConnection& connection) {
    const CDataItem& item = *leaf.pGetItem();
    const ConditionOperator op = leaf.eGetOperator();
    if (item.bIdentifiesRecord())
        return false;
    if (connection.GetRules().expressionsRefuseNull && item.bIsQueryExpression())
        return false;
    // Where a filter takes NULL for the empty or zero value, only a lower bound reached from below lets it
    // in.
    if (leaf.GetOptions().bHas(RangeOption::NullIsEmpty)) {
        return leaf.GetOptions().bHas(RangeOption::LowerBound) && (op == Equal || op == GreaterOrEqual) &&
               leaf.pGetValue()->bIsNullOrBlank();
    }
    // Elsewhere NULL lies where the database sorts it. The operator is the database's, mirrored already for
    // a part that reads downwards, whose NULLs the database puts at the other end.
    return connection.bSortsNullFirst() ? op == Less || op == LessOrEqual
                                        : op == Greater || op == GreaterOrEqual;
}

}  // namespace

Comparison FoldLeaf(const CConditionNode& leaf, bool emptyAsNull) {
    const CDataItem& item = *leaf.pGetItem();
    const IConnection& connection = *leaf.pGetValue()->pGetConnection();
    const CTypedValue& value = leaf.pGetValue()->GetHeldValue();
    const ConditionOperator op = leaf.eGetOperator();
    if (op == IsNull || op == IsNotNull || bStandsForNull(leaf, connection, emptyAsNull))
        return {eFoldNull(op, connection.bSortsNullFirst())};
    if (bComparisonAlwaysTrue(op, value, connection.bSortsNullFirst()))
        return {True};

    const bool orNull = bAcceptsNullRows(leaf, connection);
    if (value.eGetType() != ValueType::Boolean)
        return {op, orNull};
    const ConditionOperator folded = eFoldBoolean(op, value.Get<int32_t>() != 0);
    if (folded == False)
        return {orNull && item.bAcceptsNullValue() ? IsNull : False};
    return {folded, orNull && item.bAcceptsNullValue()};
}

}  // namespace ov
