#pragma once

#include "foundation/text/wide_string.h"
#include "framework/filter/comparison.h"
#include "framework/ports/value_ref.h"

namespace ov {

class CErrorContext;
class CItemFlagSet;
class CRecordLayout;
class CTypedValue;
class IStatement;
struct PrefixBounds;

// Appends a condition tree to a statement as WHERE text, in which every value is a value reference.
// Whatever is always true or always false is worked out beforehand and never written.
class CConditionWriter {
public:
    CConditionWriter(IStatement& statement, CRecordLayout* layout, bool emptyAsNull, CErrorContext* errors)
        : m_statement(statement), m_layout(layout), m_emptyAsNull(emptyAsNull), m_errors(errors) {}

    // A true condition writes nothing and a false one "0=1". Any other also tells the statement which
    // items may be NULL in the rows it accepts.
    bool bWrite(const CConditionNode& root);

private:
    // A tree without its constants; it is True or False when nothing else is left.
    struct Reduced;

    Reduced Reduce(const CConditionNode& node) const;
    bool bWriteNode(const Reduced& node, ConditionOperator parent, CItemFlagSet& mayBeNull);
    bool bWriteSubExpression(CQueryDescription& query);
    bool bWriteLeaf(const CConditionNode& leaf, Comparison comparison);
    bool bWriteTest(const CConditionNode& leaf, ConditionOperator op);
    bool bWriteDatePrefix(CDataItem& item, ConditionOperator op, const PrefixBounds& bounds);
    bool bWriteWithValue(CDataItem& item, ConditionOperator op, const CTypedValue& value);
    bool bWriteWithLeafValue(const CConditionNode& leaf, ConditionOperator op, bool like);
    bool bWriteColumn(CDataItem& item, ConditionOperator op);
    void AddValue(CDataItem* item, CItemValueBuffer& value, ValueRefFlags flags);

    IStatement& m_statement;
    CRecordLayout* const m_layout;
    const bool m_emptyAsNull;
    CErrorContext* const m_errors;
};

}  // namespace ov
