#include "framework/filter/tree_builder.h"

#include <algorithm>

#include "framework/filter/bound_values.h"
#include "framework/ports/connection.h"
#include "framework/record/item_bytes.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/typed_value_buffer.h"

namespace ov {

using enum ConditionOperator;

namespace {

ConditionOperator eStrictForm(ConditionOperator op) {
    return op == Less || op == LessOrEqual ? Less : Greater;
}

// Whether a comparison with that end of a type holds for every value.
bool bIsOpenEnd(ConditionOperator op, ExtremeKind end) {
    return (op == GreaterOrEqual && end == ExtremeKind::Lowest) ||
           (op == LessOrEqual && end == ExtremeKind::Highest);
}

bool bComponentDescends(const CDataItem& key, size_t index) {
    if (key.bIsQuerySource())
        return bQuerySortsDescending(*key.GetComponents()[index]);
    return key.GetDescription().bIsDescending(static_cast<int32_t>(index) + 1);
}

}  // namespace

CTreeBuilder::Tree CTreeBuilder::pBuildTree(const IItemDescription& key, ConditionOperator op,
                                            const CTypedValue* value, RangeOptions options) {
    CDataItem* item = m_layout.pFindItem(key);
    if (!item)
        return nullptr;
    if (options.bHas(RangeOption::OnCurrentRecord))
        return pBuildOnCurrentRecord(*item, op, options);
    if (options.bHas(RangeOption::CurrentValues))
        value = nullptr;
    if (item->bIsComposite())
        return pBuildCompositeTree(*item, op, value, options | RangeOption::Component);

    const bool descending = bKeyReadsDescending(*item);
    if (!value)
        return pBuildLastComparison(CurrentPart(*item, descending), op, options);
    return pBuildSimpleTree({item, *value, descending}, op, options);
}

CTreeBuilder::Tree CTreeBuilder::pBuildSimpleTree(Part part, ConditionOperator op, RangeOptions options) {
    CTypedValue& value = part.value;
    if (!options.bHas(RangeOption::Fillers) && bTextEndsWithZero(value)) {
        DropLastCharacter(value);
        options.Clear(RangeOption::Prefix);
    }
    // From here on the operator is the one that the database will see.
    if (std::exchange(part.descending, false))
        op = eMirrorOperator(op);
    if (bComparisonAlwaysTrue(op, value, m_layout.pGetConnection()->bSortsNullFirst()))
        return nullptr;

    // Eight opaque bytes are a signed number here, whatever the host takes for their ends.
    const bool hasEnds =
        options.bHas(RangeOption::Fillers) && op != Equal && value.eGetType() != ValueType::Opaque8;
    const ExtremeKind end = hasEnds ? value.eGetExtremeKind() : ExtremeKind::None;
    if (bIsNumberType(value.eGetType()) || end == ExtremeKind::None)
        return bIsOpenEnd(op, end) ? nullptr : pBuildLastComparison(part, op, options);
    if (!bIsTextType(value.eGetType()))
        return nullptr;

    // A text that ends with the highest character stands for everything that starts with the rest.
    DropLastCharacter(value);
    if (value.GetBytes().empty())
        return nullptr;
    return pBuildLastComparison(part, op == Less ? LessOrEqual : op, options | RangeOption::Prefix);
}

CTreeBuilder::Tree CTreeBuilder::pBuildCompositeTree(CDataItem& key, ConditionOperator op,
                                                     const CTypedValue* value, RangeOptions options) {
    if (!value) {
        Parts parts = CurrentParts(key);
        const auto unique = std::ranges::find_if(
            parts, [&](const Part& part) { return part.item->bHasUniqueValue(m_errors); });
        // These values are those of one record, which a unique one of them is enough to find.
        if (op == Equal && unique != parts.end())
            return pBuildLastComparison(*unique, op, options);
        return pBuildChain(parts, op, options);
    }

    KeyParts given = SplitKeyValue(key, value->bIsNull() ? ByteView() : value->GetBytes());
    if (options.bHas(RangeOption::Fillers) && bIsOpenEnd(op, given.filler))
        given.values.pop_back();
    Parts parts;
    for (size_t i = 0; i < given.values.size(); ++i)
        parts.push_back(
            {key.GetComponents()[i].Get(), std::move(given.values[i]), bComponentDescends(key, i)});
    if (op == LessOrEqual && !parts.empty() && bStripMaxFiller(parts.back().value)) {
        options.Set(RangeOption::Prefix);
        if (parts.back().value.GetBytes().empty()) {
            parts.pop_back();
            options.Clear(RangeOption::Prefix);
        }
    }
    return pBuildChain(parts, op, options);
}

CTreeBuilder::Tree CTreeBuilder::pBuildOnCurrentRecord(CDataItem& key, ConditionOperator op,
                                                       RangeOptions options) {
    CDataItem* unique = key.bHasUniqueValue(m_errors) ? &key : nullptr;
    // Any unique item finds the record, but only the key gives the order of those around it.
    if (!unique && op == Equal)
        unique = m_layout.pFindUniqueItemWithValue(m_errors);
    Parts parts = unique ? CurrentParts(*unique) : CollectIdentifyingParts(key);
    return pBuildChain(parts, op, options);
}

CTreeBuilder::Part CTreeBuilder::CurrentPart(CDataItem& item, bool descending) {
    Part part{&item, {}, descending};
    // The database holds the bytes of a linked item, not the host's object.
    if (bIsLinkedItemType(item.nGetType()) && item.bHasValue(m_errors)) {
        const IItemDescription& description = item.GetDescription();
        SetValueFromItemData(part.value, description, m_layout.pGetCurrentImage()->ItemBytes(description, 0));
    } else if (!item.bGetValue(part.value, 0, m_errors)) {
        m_failed = true;
    }
    return part;
}

CTreeBuilder::Parts CTreeBuilder::CurrentParts(CDataItem& key) {
    Parts parts;
    if (!key.bIsComposite())
        parts.push_back(CurrentPart(key, bKeyReadsDescending(key)));
    for (size_t i = 0; i < key.GetComponents().size(); ++i)
        parts.push_back(CurrentPart(*key.GetComponents()[i], bComponentDescends(key, i)));
    return parts;
}

// The key, followed by as many of the layout's identifying items as it takes to single the record out.
// The ORDER BY of the key is completed with the same items in the same order.
CTreeBuilder::Parts CTreeBuilder::CollectIdentifyingParts(CDataItem& key) {
    Parts parts = CurrentParts(key);
    for (const Ref<CDataItem>& item : m_layout.GetKeys()) {
        if (std::ranges::find(parts, item.Get(), &Part::item) == parts.end())
            parts.push_back(CurrentPart(*item, bQuerySortsDescending(*item)));
    }
    std::vector<CDataItem*> needed;
    for (const Part& part : parts) {
        needed.push_back(part.item);
        if (part.item->bHasUniqueValue(m_errors) || m_layout.bKeyPrefixCovered(needed, nullptr, m_errors))
            break;
    }
    parts.resize(needed.size());
    return parts;
}

// Built from the last part backwards, since a table without keys gives one part for every column.
CTreeBuilder::Tree CTreeBuilder::pBuildChain(std::span<Part> parts, ConditionOperator op,
                                             RangeOptions options) {
    if (parts.empty())
        return nullptr;
    Tree tree = pBuildLastComparison(parts.back(), op, options);
    options.Clear(RangeOption::Prefix);
    for (size_t i = parts.size() - 1; i-- > 0;) {
        tree = CConditionNode::pJoin(And, pBuildComparison(parts[i], Equal, options, false), tree);
        if (op != Equal)
            tree =
                CConditionNode::pJoin(Or, pBuildComparison(parts[i], eStrictForm(op), options, false), tree);
    }
    return tree;
}

CTreeBuilder::Tree CTreeBuilder::pBuildLastComparison(const Part& part, ConditionOperator op,
                                                      RangeOptions options) {
    const bool prefix = options.bHas(RangeOption::Prefix) && bCanMatchPrefix(*part.item);
    const ConditionOperator seen = part.descending ? eMirrorOperator(op) : op;
    if (!prefix || (seen != LessOrEqual && seen != Greater))
        return pBuildComparison(part, op, options, prefix);

    // What starts with the prefix counts as equal to it, although the database finds it greater.
    const Tree strict = pBuildComparison(part, eStrictForm(op), options.Without(RangeOption::Prefix), true);
    if (seen == LessOrEqual)
        return CConditionNode::pJoin(Or, strict, pBuildComparison(part, Equal, options, true));
    return CConditionNode::pJoin(And, strict, pBuildComparison(part, NotEqual, options, true));
}

// `keepsText` is for the start of a date or a time, which must not be converted to a whole one.
CTreeBuilder::Tree CTreeBuilder::pBuildComparison(const Part& part, ConditionOperator op,
                                                  RangeOptions options, bool keepsText) {
    CDataItem& item = *part.item;
    const bool asGiven =
        bIsLinkedItemType(item.nGetType()) ||
        (keepsText && !bIsPlainTextType(item.nGetValueType()) && bIsPlainTextType(part.value.eGetType()));
    Ref<CItemValueBuffer> value =
        pNewValueBufferHolding(*m_layout.pGetConnection(), asGiven ? nullptr : &item, part.value, m_errors);
    if (!value) {
        m_failed = true;
        return nullptr;
    }
    return CConditionNode::pMakeLeaf(part.descending ? eMirrorOperator(op) : op, item, std::move(value),
                                     options);
}

}  // namespace ov
