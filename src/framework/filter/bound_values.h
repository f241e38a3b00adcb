// What the values that the host gives as bounds of a key mean: ends of a type, fillers, prefixes.
#pragma once

#include <optional>
#include <vector>

#include "foundation/values/typed_value.h"
#include "framework/filter/condition_node.h"
#include "framework/record/data_item.h"

namespace ov {

// A null, like anything else that is no text, gives the empty text unless the host can convert it.
CWideString TextOfValue(const CTypedValue& value);

// Whether every row meets the comparison because a boolean or a text is an end of its type.
bool bComparisonAlwaysTrue(ConditionOperator op, const CTypedValue& value, bool nullsFirst);

// Take the last character off a text, or every highest character at its end. What is left is plain text
// of the same width. The second says whether there was one.
void DropLastCharacter(CTypedValue& text);
bool bStripMaxFiller(CTypedValue& text);
bool bTextEndsWithZero(const CTypedValue& value);

// The value of a composite key, which may end inside or before any component.
struct KeyParts {
    std::vector<CTypedValue> values;
    // Whether the last of the values could be the host's way to say "from the first" or "to the last".
    ExtremeKind filler = ExtremeKind::None;
};
KeyParts SplitKeyValue(const CDataItem& key, ByteView bytes);

// The dates, times or date-times whose digits start with a prefix: from `low`, and below `high`.
struct PrefixBounds {
    CTypedValue low;
    std::optional<CTypedValue> high;  // none when no value comes after them
};
// Nothing when the item is of another type, or the value is complete or is no digits.
std::optional<PrefixBounds> FindPrefixBounds(const CDataItem& item, const CTypedValue& value);

}  // namespace ov
