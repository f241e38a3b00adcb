/*
 * Works out what a bound value says about a range: whether it sits at an end of its type, carries
 * filler characters, or holds only the first digits of a date or time. Text is tested and cut as
 * raw bytes, one or two to a character, and TextBytes and nCharacterSize supply that view.
 * SplitKeyValue turns the bytes of a composite key into a value per component and classifies the
 * one that ends them, while FindPrefixBounds turns partial digits into a low and a high value. No
 * state is kept between calls.
 */
#include "framework/filter/bound_values.h"

#include <algorithm>

#include "foundation/time/date_time.h"
#include "framework/record/item_bytes.h"

namespace ov {
namespace {

constexpr ByteView kHighestUnit = "\xFF\xFF";

size_t nCharacterSize(const CTypedValue& text) {
    return text.bIsWideText() ? sizeof(char16_t) : 1;
}

ByteView TextBytes(const CTypedValue& text) {
    // Two bytes per character limit the wide view, so bytes that the value holds past its text
    // take no part in the tests on its end.
    return text.bIsAnsiText() ? text.GetAnsiText() : text.GetBytes().substr(0, 2 * text.GetWideText().size());
}

void CutText(CTypedValue& text, size_t bytes) {
    // The text is copied first because the view reads from the value that the next line
    // overwrites.
    const std::string kept(TextBytes(text).substr(0, bytes));
    bSetValueData(text, text.bIsWideText() ? ValueType::RefText : ValueType::AnsiBuffer, kept);
}

// `given` is what the key value holds of its last component, which has room for `size` bytes.
ExtremeKind eFillerKind(ByteView given, size_t size, ValueType type) {
    // Every value of a one-byte number looks like a filler or is next to one.
    if (type == ValueType::UInt8 || type == ValueType::Int8 || given.empty())
        return ExtremeKind::None;
    const ByteView unit = given.substr(0, bIsWideTextType(type) ? sizeof(char16_t) : 1);
    // Only a lone zero character counts as lowest. A two-byte number of zero is longer than its
    // one-byte unit and stays an ordinary value.
    if (given.size() == unit.size() && unit.find_first_not_of('\0') == ByteView::npos)
        return ExtremeKind::Lowest;
    // A number must be 0xFF in all its bytes, but for text and binary the first character or byte
    // decides, so the ANSI bytes FF 41 still give Highest.
    const bool isWholeNumber = given.size() == size && !bIsTextType(type) && type != ValueType::Binary;
    const bool highest = (isWholeNumber ? given : unit).find_first_not_of('\xFF') == ByteView::npos;
    return highest ? ExtremeKind::Highest : ExtremeKind::None;
}

CTypedValue BoundValue(ItemType type, const CDateTime& instant) {
    CTypedValue value;
    if (type == ItemType::Time)
        value.SetTimeText(instant.FormatTimeMs());
    else if (type == ItemType::Date)
        value.SetDateText(instant.FormatDate());
    else
        value.SetDateTime(instant.ToDateTimeValue());
    return value;
}

// Digits that a prefix leaves out read as zeros, but no date has a year, month or day of zero.
CDateTime FirstInstantOfDate(TextView prefix) {
    CDateTime parsed;
    parsed.ParseDate(prefix);
    com::SYSTEMTIME fields = parsed.ToSystemTime();
    // A prefix of 2024 parses with month 0 and day 0 and so becomes 1 January 2024.
    for (uint16_t* field : {&fields.year, &fields.month, &fields.day})
        *field = std::max<uint16_t>(*field, 1);
    return CDateTime(fields);
}

}  // namespace

CWideString TextOfValue(const CTypedValue& value) {
    if (value.bIsNullOrUntyped())
        return {};
    if (value.bIsWideText())
        return value.GetWideText();
    // The host would refuse a date or a time that is only begun.
    if (value.bIsAnsiText() && !bIsPlainTextType(value.eGetType()))
        return CWideString(std::u16string(value.GetAnsiText().begin(), value.GetAnsiText().end()));
    CTypedValue text;
    value.nConvertTo(ValueType::UnicodeString, text);
    return text.GetWideText();
}

// The comparison must include equality and the value must be the end it reaches from: >= with the
// lowest, <= with the highest. For booleans that means >= false and <= true; for null it depends
// on the end at which nulls sort.
bool bComparisonAlwaysTrue(ConditionOperator op, const CTypedValue& value, bool nullsFirst) {
    const bool atLeast = op == ConditionOperator::GreaterOrEqual;
    if (!atLeast && op != ConditionOperator::LessOrEqual)
        return false;
    if (value.bIsNull())
        return atLeast == nullsFirst;
    if (value.eGetType() == ValueType::Boolean)
        return atLeast == (value.Get<int32_t>() == 0);
    if (!bIsTextType(value.eGetType()))
        return false;
    const ByteView bytes = TextBytes(value);
    // An empty text passes too, since no nonzero byte is found in it.
    if (atLeast)
        return bytes.substr(0, nCharacterSize(value)).find_first_not_of('\0') == ByteView::npos;
    return value.bIsWideText() ? bytes.starts_with(kHighestUnit) : bytes == "\xFF";
}

void DropLastCharacter(CTypedValue& text) {
    const size_t size = TextBytes(text).size();
    // The minimum keeps the unsigned subtraction from wrapping on an empty text, which stays
    // empty.
    CutText(text, size - std::min(size, nCharacterSize(text)));
}

bool bStripMaxFiller(CTypedValue& text) {
    if (text.bIsNull() || !bIsTextType(text.eGetType()))
        return false;
    const ByteView highest = kHighestUnit.substr(0, nCharacterSize(text));
    ByteView bytes = TextBytes(text);
    if (!bytes.ends_with(highest))
        return false;
    // The ANSI bytes 41 42 FF FF leave 41 42, and a text made only of fillers becomes empty.
    while (bytes.ends_with(highest))
        bytes.remove_suffix(highest.size());
    CutText(text, bytes.size());
    return true;
}

bool bTextEndsWithZero(const CTypedValue& value) {
    // The explicit length matters: a view made from the literal alone would stop at its first zero
    // and be empty, and every text ends with an empty one.
    return !value.bIsNull() && bIsTextType(value.eGetType()) &&
           TextBytes(value).ends_with(ByteView("\0\0", nCharacterSize(value)));
}

KeyParts SplitKeyValue(const CDataItem& key, ByteView bytes) {
    KeyParts parts;
    for (const Ref<CDataItem>& component : key.GetComponents()) {
        const size_t size = nKeyPartSize(component->GetDescription());
        const ByteView given = bytes.substr(0, size);
        const ValueType type = component->nGetValueType();
        // Half a number is no number.
        if (given.empty() || (given.size() < size && !bIsTextType(type) && type != ValueType::Binary))
            break;
        const ByteView data = ItemData(given, component->nGetType());
        SetValueFromItemData(parts.values.emplace_back(), component->GetDescription(), data);
        bytes.remove_prefix(given.size());
        // Only the component that uses up the bytes can carry a filler. If the loop stops at an
        // incomplete number, or bytes remain after the last component, the filler stays None.
        if (bytes.empty()) {
            const bool hasLength = component->bIsLengthPrefixed() && given.size() >= kLengthPrefixSize;
            parts.filler = eFillerKind(hasLength ? data : given, size, type);
        }
    }
    return parts;
}

std::optional<PrefixBounds> FindPrefixBounds(const CDataItem& item, const CTypedValue& value) {
    const ItemType type = item.nGetType();
    if ((type != ItemType::Date && type != ItemType::Time && type != ItemType::DateTime) ||
        !bIsTextType(value.eGetType()))
        return std::nullopt;
    const CWideString text = TextOfValue(value);
    const size_t fullLength = type == ItemType::Time   ? static_cast<size_t>(item.nGetCapacity())
                              : type == ItemType::Date ? kDateDigits
                                                       : kDateDigits + kTimeDigits;
    if (text.bIsEmpty() || text.nLength() == fullLength ||
        text.View().find_first_not_of(u"0123456789 ") != TextView::npos)
        return std::nullopt;

    CDateTime low;
    if (type == ItemType::Time)
        low.ParseTime(text);
    else
        low = FirstInstantOfDate(text);
    PrefixBounds bounds{BoundValue(type, low), std::nullopt};
    // For a date item, 202402 gives 1 February 2024 as low and 1 March 2024 as high, which itself
    // lies outside the range.
    if (CDateTime high; type == ItemType::Time ? high.bSetAfterTimePrefix(text) : high.bSetAfterPrefix(text))
        bounds.high = BoundValue(type, high);
    return bounds;
}

}  // namespace ov
