#include "framework/filter/record_filter.h"

#include "foundation/values/value_operations.h"
#include "framework/description/query_description.h"
#include "framework/filter/tree_builder.h"
#include "framework/ports/connection.h"

namespace ov {

using enum ConditionOperator;

namespace {

// The host gives the bounds in the order that the key reads, so that a key read from its highest value has
// the higher bound first. The builder mirrors the comparisons of such a key, as declared or, for a composite
// key, part by part, and the bounds stay as they come. Any other key that is declared descending has them
// exchanged: a query sorted downwards takes its bounds low to high.
bool bExchangesBounds(const IItemDescription& key, const CDataItem* item) {
    return key.bIsDescending(kWholeItem) && !(item && bKeyReadsDescendingAsDeclared(*item));
}

// Where the database sorts NULL first, a key of one part that reads upwards has NULL next to its empty and
// zero values, and there the host takes NULL for them. Anywhere else NULL lies where the order of each part
// puts it.
bool bNullIsEmpty(const CRecordLayout& layout, const CDataItem* item) {
    return item && !item->bIsComposite() && layout.pGetConnection()->bSortsNullFirst() &&
           !bKeyReadsDescending(*item);
}

Ref<CConditionNode> pBuildBounds(CTreeBuilder& builder, const CRecordLayout& layout,
                                 const IItemDescription& key, KeyBound lower, KeyBound upper,
                                 RangeOptions options) {
    const CDataItem* item = layout.pFindItem(key);
    const bool current = options.bHas(RangeOption::CurrentValues);
    const bool both = lower.value && upper.value;
    if (both && bExchangesBounds(key, item))
        std::swap(lower, upper);
    options.Set(RangeOption::Fillers);
    options.Set(RangeOption::NullIsEmpty, bNullIsEmpty(layout, item));
    const RangeOptions lowerOptions = options | RangeOption::LowerBound;
    if (current ? !upper.value : both && bValuesEqual(*lower.value, *upper.value))
        return builder.pBuildTree(key, Equal, lower.value, lowerOptions);

    Ref<CConditionNode> from;
    Ref<CConditionNode> to;
    if (lower.value || current)
        from = builder.pBuildTree(key, lower.inclusive ? GreaterOrEqual : Greater, lower.value, lowerOptions);
    if (upper.value) {
        to = builder.pBuildTree(key, upper.inclusive ? LessOrEqual : Less, upper.value,
                                options.Without(RangeOption::CurrentValues) | RangeOption::UpperBound);
    }
    return CConditionNode::pJoin(And, from, to);
}

}  // namespace

bool CRecordFilter::bSetKeyBounds(const CRecordLayout& layout, IItemDescription* key, KeyBound lower,
                                  KeyBound upper, ISqlModule* query, RangeOptions options,
                                  CErrorContext* errors) {
    CTreeBuilder builder(layout, errors);
    Ref<CConditionNode> condition =
        key ? pBuildBounds(builder, layout, *key, lower, upper, options) : nullptr;
    if (builder.bHasFailed())
        return false;
    if (query) {
        const auto description = MakeRef<CQueryDescription>(*query, nullptr, QueryRole::SubExpression);
        condition = CConditionNode::pJoin(And, condition, CConditionNode::pMakeSubExpression(description));
    }
    SetCondition(key, condition);
    return true;
}

Ref<CRecordFilter> CRecordFilter::pClone() const {
    auto clone = MakeRef<CRecordFilter>(nullptr);
    clone->CopyFrom(*this);
    return clone;
}

bool bFiltersEqual(const CRecordFilter* left, const CRecordFilter* right) {
    if (left && right)
        return left->bEquals(*right);
    const CRecordFilter* only = left ? left : right;
    return !only || !only->bIsActive();
}

void CFilterHolder::SetFilter(CRecordFilter* filter) {
    m_filter = Ref<CRecordFilter>(filter);
    m_wasActive = filter && filter->bIsActive();
}

bool CFilterHolder::bSameFilter(const CRecordFilter* filter) const {
    const bool active = filter && filter->bIsActive();
    return active == m_wasActive && (!active || bFiltersEqual(m_filter.Get(), filter));
}

}  // namespace ov
