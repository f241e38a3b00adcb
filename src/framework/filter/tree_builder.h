#pragma once

#include <span>
#include <vector>

#include "foundation/values/typed_value.h"
#include "framework/filter/condition_node.h"
#include "framework/record/record_layout.h"

namespace ov {

// Makes the condition "key, operator, value" for key ranges and filters. Operators are meant in key
// order, which for several items is the order of a dictionary: (a, b) > (x, y) becomes
// a > x OR a = x AND b > y.
class CTreeBuilder {
public:
    using Tree = CConditionNode::Tree;

    CTreeBuilder(const CRecordLayout& layout, CErrorContext* errors) : m_layout(layout), m_errors(errors) {}

    // No tree means that the comparison restricts nothing, unless the builder has failed. Without a
    // value, the options must ask for the current ones.
    Tree pBuildTree(const IItemDescription& key, ConditionOperator op, const CTypedValue* value,
                    RangeOptions options);
    // A value could not be read or does not suit its item; the error context says which.
    bool bHasFailed() const { return m_failed; }

private:
    struct Part {
        CDataItem* item;
        CTypedValue value;
        bool descending;
    };
    using Parts = std::vector<Part>;

    Tree pBuildOnCurrentRecord(CDataItem& key, ConditionOperator op, RangeOptions options);
    Tree pBuildSimpleTree(Part part, ConditionOperator op, RangeOptions options);
    Tree pBuildCompositeTree(CDataItem& key, ConditionOperator op, const CTypedValue* value,
                             RangeOptions options);
    Tree pBuildChain(std::span<Part> parts, ConditionOperator op, RangeOptions options);
    Tree pBuildLastComparison(const Part& part, ConditionOperator op, RangeOptions options);
    Tree pBuildComparison(const Part& part, ConditionOperator op, RangeOptions options, bool keepsText);

    Part CurrentPart(CDataItem& item, bool descending);
    Parts CurrentParts(CDataItem& key);
    Parts CollectIdentifyingParts(CDataItem& key);

    const CRecordLayout& m_layout;
    CErrorContext* const m_errors;
    bool m_failed = false;
};

}  // namespace ov
