// Reading and comparing the content of a buffer.

#include "foundation/values/value_operations.h"
#include "framework/ports/connection.h"
#include "framework/record/item_bytes.h"
#include "framework/record/item_value_buffer.h"

namespace ov {
namespace {

// Wide text is handled as bytes throughout, because in a record image it may lie at an odd address.
char16_t nUnitAt(ByteView bytes, size_t offset) {
    char16_t unit = 0;
    // A unit that does not lie wholly inside the bytes reads as 0, so a text without a terminator
    // ends after its last whole unit. With 5 bytes, offset 2 is read and offset 4 gives 0.
    if (offset + sizeof unit <= bytes.size())
        std::memcpy(&unit, bytes.data() + offset, sizeof unit);
    return unit;
}

int32_t nSignOf(int difference) {
    return int32_t{difference > 0} - int32_t{difference < 0};
}

int32_t nCompareWideTexts(ByteView a, ByteView b) {
    size_t offset = 0;
    // No lengths are compared: the shorter text reads as 0 past its end and so differs from the
    // longer one. "ab" against "abc" stops at offset 4, where 0 minus 'c' gives -1.
    while (nUnitAt(a, offset) != 0 && nUnitAt(a, offset) == nUnitAt(b, offset))
        offset += sizeof(char16_t);
    return nSignOf(nUnitAt(a, offset) - nUnitAt(b, offset));
}

// Both results stay untouched when the answer is false, so a caller can go on to its next source.
// 8 integer digits with a scale of 2 give digits 10 and scale 2.
bool bTakeDigitsOf(const IItemDescription* item, int32_t& digits, int32_t& scale) {
    if (!item || item->nGetType() != ItemType::Decimal)
        return false;
    scale = item->nGetScale();
    digits = item->nGetIntegerDigits() + scale;
    return true;
}

}  // namespace

const void* CItemValueBuffer::pGetData() const {
    return m_mode == Mode::Typed ? m_value.pGetData() : m_bytes;
}

int32_t CItemValueBuffer::nGetDataSize() const {
    return m_mode == Mode::Typed ? m_value.nGetDataSize() : static_cast<int32_t>(GetBytes().size());
}

ByteView CItemValueBuffer::GetBytes() const {
    if (m_mode == Mode::Typed)
        return m_value.GetBytes();
    if (!m_bytes)
        return "";
    const ByteView bytes = AllBytes();
    if (bIsTextType(eGetValueType()))
        return ItemData(bytes, m_value.bIsWideText() ? ItemType::WideText : ItemType::Text);
    if (bIsLengthPrefixed())
        return ItemData(bytes, ItemType::VarBinary);
    // Own bytes count up to m_usedLength. In any other byte mode the whole of AllBytes is the
    // content.
    return m_mode == Mode::Own ? bytes.substr(0, m_usedLength) : bytes;
}

bool CItemValueBuffer::bGetNumericDigits(int32_t& digits, int32_t& scale) const {
    // The order decides: the item's own description wins, the column is asked only if the
    // connection's rules allow it, and the holder answers last.
    return bTakeDigitsOf(m_item.Get(), digits, scale) ||
           (m_connection && m_connection->GetRules().numericDigitsOfColumn &&
            bTakeDigitsOf(m_column.Get(), digits, scale)) ||
           CValueHolder::bGetNumericDigits(digits, scale);
}

bool CItemValueBuffer::bGetValue(CTypedValue& value) const {
    if (!bHoldsBytes())
        return m_mode == Mode::Typed && CValueHolder::bGetValue(value);

    const ValueType type = eGetValueType();
    if (type == ValueType::Numeric) {
        int32_t digits = 0;
        int32_t scale = 0;
        // The answer is not looked at. If no source sets them, SetNumeric gets the zeros from
        // above.
        bGetNumericDigits(digits, scale);
        value.SetNumeric(digits, scale, AllBytes());
    } else if (type == ValueType::DateTime) {
        ReadDateTime(value);
    } else {
        // Texts and length-prefixed data go through GetBytes, which cuts them to their content.
        // Other types are taken at their full width.
        return bSetValueData(value, eDataTypeOf(type),
                             bIsTextType(type) || bIsLengthPrefixed() ? GetBytes() : AllBytes());
    }
    return true;
}

void CItemValueBuffer::ReadDateTime(CTypedValue& value) const {
    const ItemType itemType = nGetDescriptionItemType();
    if (itemType != ItemType::Time && itemType != ItemType::Date)
        return value.SetData(ValueType::DateTime, AllBytes());

    // The digits are UTF-16 when this buffer stored them, and 8-bit when the record image did.
    const size_t step = m_capacity > 1 && m_bytes[1] == 0 ? sizeof(char16_t) : sizeof(char);
    // Zeroed, so that an item with fewer digits leaves zero bytes behind them.
    char digits[kTimeDigits] = {};
    for (size_t i = 0; i < kTimeDigits && i * step < AllBytes().size(); ++i)
        digits[i] = m_bytes[i * step];
    CPackedDateTime moment;
    if (itemType == ItemType::Time)
        moment.SetTimeFromDigitsA({digits, kTimeDigits});
    else
        moment.SetDateFromDigitsA({digits, kDateDigits});
    value.SetDateTime(moment);
}

int32_t CItemValueBuffer::nCompare(const CItemValueBuffer& other) const {
    if (this == &other)
        return 0;
    const ByteView mine = GetBytes();
    const ByteView theirs = other.GetBytes();
    const ValueType type = eGetValueType();
    // The bytes of a numeric mean nothing without its scale, and an object has none.
    const bool bytesTell = type != ValueType::Numeric && (!bIsObjectType(type) || !mine.empty());
    // With the same type and the same size the bytes settle it, and no typed value has to be made.
    if (bytesTell && type == other.eGetValueType() && mine.size() == theirs.size())
        return nSignOf(mine.compare(theirs));
    if (m_value.bIsAnsiText() && other.m_value.bIsAnsiText())
        return nSignOf(ItemData(mine, ItemType::Text).compare(ItemData(theirs, ItemType::Text)));
    if (m_value.bIsWideText() && other.m_value.bIsWideText())
        return nCompareWideTexts(mine, theirs);

    // What is left differs in type or size, or is a numeric or an empty object, and is compared as
    // typed values.
    CTypedValue a;
    CTypedValue b;
    int32_t order = 0;
    const bool compared = bGetValue(a) && other.bGetValue(b) && bSucceeded(nCompareValues(a, b, order));
    // A value that cannot be read or compared counts as different. The 1 is then no real order:
    // both a against b and b against a may give it.
    return compared ? order : 1;
}

bool CItemValueBuffer::bEquals(const CItemValueBuffer& other) const {
    if (this == &other || (bIsUnset() && other.bIsUnset()) || (bIsNull() && other.bIsNull()))
        return true;
    if (m_mode == Mode::Typed && other.m_mode == Mode::Typed)
        return CValueHolder::bEquals(other);
    // A null never equals a value, so the contents are compared only when neither side is null.
    return !bIsNull() && !other.bIsNull() && nCompare(other) == 0;
}

// A missing buffer counts as null: a null pointer and a buffer holding null are equal, and either
// of them differs from a buffer with a value.
bool bValueBuffersEqual(const CItemValueBuffer* a, const CItemValueBuffer* b) {
    const bool aHasValue = a && !a->bIsNull();
    const bool bHasValue = b && !b->bIsNull();
    return aHasValue && bHasValue ? a->bEquals(*b) : aHasValue == bHasValue;
}

}  // namespace ov
