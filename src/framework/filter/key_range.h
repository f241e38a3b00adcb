#pragma once

#include <vector>

#include "foundation/ref_object.h"
#include "foundation/values/typed_value.h"
#include "framework/filter/condition_node.h"
#include "framework/ports/cursor.h"
#include "framework/record/data_item.h"
#include "framework/services/connection_lease.h"
#include "ov/ref.h"

namespace ov {

class CRecordFilter;
class IStatement;
class IValueRef;

// Says which rows of a key a cursor reads next. For one key value it keeps three conditions: the rows
// equal to the value, which are read first, and the rows after and before it in key order.
class CKeyRange : public CRefObject {
public:
    explicit CKeyRange(IConnection* connection);
    ~CKeyRange() override;

    // For a database that stores an empty text as NULL.
    void SetEmptyAsNull(bool emptyAsNull) { m_emptyAsNull = emptyAsNull; }

    // A value that restricts nothing leaves the range inactive, and is no failure.
    bool bSetSearch(const CRecordLayout& layout, IItemDescription& key, const CTypedValue& value,
                    KeyDirection direction, Match match, CErrorContext* errors);
    bool bSetOnCurrentRecord(const CRecordLayout& layout, IItemDescription& key, bool equalOnly,
                             CErrorContext* errors);

    bool bIsActive() const { return m_state != State::Inactive; }
    // The rows equal to the value are the ones to read.
    bool bIsPending() const { return m_state == State::OnValue; }
    bool bNeedsRequery(KeyDirection direction) const;
    // From the equal rows to those beyond them in that direction, and from anywhere else back again.
    void Step(KeyDirection direction);
    // Back to the equal rows.
    void Activate() { m_state = State::OnValue; }
    // The conditions stay, for a later Activate or Step.
    void Deactivate() { m_state = State::Inactive; }

    // Empties the statement and writes into it the current condition, joined with that of the filter
    // when it is active. A condition that every row meets writes nothing.
    bool bWriteCondition(IStatement& statement, const CRecordFilter* filter, CRecordLayout* layout,
                         CErrorContext* errors);

    Ref<CKeyRange> pClone() const;
    bool bEquals(const CKeyRange& other) const;

protected:
    void CopyFrom(const CKeyRange& other);
    // Makes this the only condition of the range.
    void SetCondition(IItemDescription* key, Ref<CConditionNode> condition);

private:
    enum class State { Inactive, OnValue, BeyondValue };

    bool bSetRange(const CRecordLayout& layout, IItemDescription& key, const CTypedValue* value,
                   KeyDirection direction, RangeOptions options, CErrorContext* errors);
    Ref<CConditionNode> pGetCurrentTree() const;

    ConnectionLease m_connection;
    State m_state = State::Inactive;
    KeyDirection m_direction = KeyDirection::None;
    bool m_emptyAsNull = false;
    RangeOptions m_options;
    Ref<IItemDescription> m_key;
    CTypedValue m_value;
    Ref<CConditionNode> m_equal;
    Ref<CConditionNode> m_after;
    Ref<CConditionNode> m_before;
    std::vector<Ref<IValueRef>> m_valueRefs;  // placed by the last bWriteCondition
};

}  // namespace ov
