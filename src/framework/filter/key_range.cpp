/*
 * Holds up to three condition trees for one key value and writes the one that the state calls for
 * into a statement. Both public setters go through bSetRange, which has CTreeBuilder make the
 * trees and leaves the range on the equal rows. From there Step switches between the equal rows
 * and those beyond them, and m_direction decides which side is meant. bWriteCondition then joins
 * the tree from pGetCurrentTree with the filter's own.
 */
#include "framework/filter/key_range.h"

#include <algorithm>

#include "foundation/values/value_operations.h"
#include "framework/filter/condition_writer.h"
#include "framework/filter/record_filter.h"
#include "framework/filter/tree_builder.h"
#include "framework/ports/statement.h"

namespace ov {

using enum ConditionOperator;

CKeyRange::CKeyRange(IConnection* connection) : m_connection(connection) {}

CKeyRange::~CKeyRange() = default;

bool CKeyRange::bSetSearch(const CRecordLayout& layout, IItemDescription& key, const CTypedValue& value,
                           KeyDirection direction, Match match, CErrorContext* errors) {
    const RangeOptions options = match == Match::Prefix ? RangeOption::Prefix : RangeOptions();
    return bSetRange(layout, key, &value, direction, options, errors);
}

bool CKeyRange::bSetOnCurrentRecord(const CRecordLayout& layout, IItemDescription& key, bool equalOnly,
                                    CErrorContext* errors) {
    // The values come from the record that the layout stands on, so no value is passed below.
    RangeOptions options{RangeOption::OnCurrentRecord, RangeOption::CurrentValues};
    options.Set(RangeOption::EqualOnly, equalOnly);
    return bSetRange(layout, key, nullptr, KeyDirection::Forward, options, errors);
}

bool CKeyRange::bSetRange(const CRecordLayout& layout, IItemDescription& key, const CTypedValue* value,
                          KeyDirection direction, RangeOptions options, CErrorContext* errors) {
    // Inactive first: a failure, or a value that restricts nothing, then leaves the range so.
    Deactivate();
    m_direction = direction;
    m_options = options;
    if (value)
        m_value = *value;

    CTreeBuilder builder(layout, errors);
    SetCondition(&key, builder.pBuildTree(key, Equal, value, options));
    // With one item and a given value, the other two trees can be derived from the equal one. A
    // composite key compares part by part with OR and AND, and current values are read from the
    // record, so those are built anew.
    if (m_equal && value && !key.bIsCompositeKey()) {
        m_after = m_equal->pRetargetEquals(Greater);
        m_before = m_equal->pRetargetEquals(Less);
    } else if (m_equal && !options.bHas(RangeOption::EqualOnly)) {
        m_after = builder.pBuildTree(key, Greater, value, options);
        m_before = builder.pBuildTree(key, Less, value, options);
    }
    // Checked once for all three builds. A failure in the second or third drops the equal tree
    // too, so that no partial range remains.
    if (builder.bHasFailed()) {
        SetCondition(&key, nullptr);
        return false;
    }
    if (m_equal)
        Activate();
    return true;
}

// Also drops the trees on either side, so bSetRange has to fill them in after this call.
void CKeyRange::SetCondition(IItemDescription* key, Ref<CConditionNode> condition) {
    m_key = Ref<IItemDescription>(key);
    m_equal = std::move(condition);
    m_after = m_before = nullptr;
}

bool CKeyRange::bNeedsRequery(KeyDirection direction) const {
    // On the equal rows, going on either way needs the rows beyond. After Step(Forward), Forward
    // goes on with the same statement, while Backward has to return to the equal rows.
    return m_state == State::OnValue || (m_state == State::BeyondValue && direction != m_direction);
}

void CKeyRange::Step(KeyDirection direction) {
    m_state = m_state == State::OnValue ? State::BeyondValue : State::OnValue;
    m_direction = direction;
}

Ref<CConditionNode> CKeyRange::pGetCurrentTree() const {
    if (m_state == State::BeyondValue)
        return m_direction == KeyDirection::Backward ? m_before : m_after;
    return m_state == State::OnValue ? m_equal : nullptr;
}

bool CKeyRange::bWriteCondition(IStatement& statement, const CRecordFilter* filter, CRecordLayout* layout,
                                CErrorContext* errors) {
    statement.Reset();
    // Cleared before writing, so that a failed write leaves no references from an earlier
    // statement.
    m_valueRefs.clear();
    const Ref<CConditionNode> tree =
        CConditionNode::pJoin(And, filter ? filter->pGetCurrentTree() : nullptr, pGetCurrentTree());
    if (tree && !CConditionWriter(statement, layout, m_emptyAsNull, errors).bWrite(*tree))
        return false;
    for (size_t i = 0; i < statement.nGetValueRefCount(); ++i)
        m_valueRefs.emplace_back(statement.pGetValueRef(i));
    return true;
}

Ref<CKeyRange> CKeyRange::pClone() const {
    auto clone = MakeRef<CKeyRange>(nullptr);
    clone->CopyFrom(*this);
    return clone;
}

// Trees and value references are shared with the other range; what is copied is the pointers to
// them.
void CKeyRange::CopyFrom(const CKeyRange& other) {
    m_connection = other.m_connection;
    m_state = other.m_state;
    m_direction = other.m_direction;
    m_emptyAsNull = other.m_emptyAsNull;
    m_options = other.m_options;
    m_key = other.m_key;
    m_value = other.m_value;
    m_equal = other.m_equal;
    m_after = other.m_after;
    m_before = other.m_before;
    m_valueRefs = other.m_valueRefs;
}

bool CKeyRange::bEquals(const CKeyRange& other) const {
    if (this == &other)
        return true;
    // Two description objects with the same name count as the same key. If either is missing, both
    // must be.
    const bool sameKey = m_key && other.m_key ? TextView(m_key->pszGetName()) == other.m_key->pszGetName()
                                              : m_key == other.m_key;
    // NULL and a value without a type count as the same here.
    const bool sameValue = (m_value.bIsNullOrUntyped() && other.m_value.bIsNullOrUntyped()) ||
                           bValuesEqual(m_value, other.m_value);
    return m_state == other.m_state && m_direction == other.m_direction && m_options == other.m_options &&
           sameKey && sameValue && CConditionNode::bTreesEqual(m_equal.Get(), other.m_equal.Get()) &&
           std::ranges::equal(m_valueRefs, other.m_valueRefs,
                              [](const auto& a, const auto& b) { return a->bEquals(*b); });
}

}  // namespace ov
