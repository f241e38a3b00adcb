/*
 * Converts, compares, hashes, tests and describes the one typed value of a holder. Type and null
 * state are read from m_value, while the hash and the empty and zero tests take the content
 * through the virtual bGetValue and GetBytes, so an override redirects them. bEqualsValue and
 * bGetNumericDigits stay with m_value. Tests that need another type convert a local copy and leave
 * the holder as it was.
 */
#include "framework/record/value_holder.h"

#include "foundation/values/value_operations.h"
#include "framework/record/item_bytes.h"
#include "framework/record/record_id.h"
#include "ov/host_numeric.h"

namespace ov {

// Several value types share an item type, UInt32 and Word32 for example, so the way back cannot
// always restore the type one started from.
ItemType eItemTypeForValueType(ValueType type) {
    switch (type) {
        case ValueType::Boolean: return ItemType::Boolean;
        case ValueType::UInt8: return ItemType::UInt8;
        case ValueType::UInt16: return ItemType::UInt16;
        case ValueType::UInt32:
        case ValueType::Word32: return ItemType::UInt32;
        case ValueType::UInt64: return ItemType::UInt64;
        case ValueType::Int8: return ItemType::Int8;
        case ValueType::Int16: return ItemType::Int16;
        case ValueType::Int32: return ItemType::Int32;
        case ValueType::Int64: return ItemType::Int64;
        case ValueType::Currency: return ItemType::Currency;
        case ValueType::Float: return ItemType::Float;
        case ValueType::Double: return ItemType::Double;
        case ValueType::Numeric: return ItemType::Decimal;
        case ValueType::RefText: return ItemType::WideTextMemo;
        case ValueType::Char: return ItemType::Char;
        case ValueType::AnsiString: return ItemType::Text;
        case ValueType::AnsiBuffer: return ItemType::TextMemo;
        case ValueType::WideDate:
        case ValueType::AnsiDate: return ItemType::Date;
        case ValueType::WideTime:
        case ValueType::AnsiTime: return ItemType::Time;
        case ValueType::DateTime: return ItemType::DateTime;
        case ValueType::Opaque8: return ItemType::Opaque8;
        case ValueType::Binary: return ItemType::BinaryMemo;
        case ValueType::WideChar:
        case ValueType::UnicodeString: return ItemType::WideText;
        case ValueType::Link1: return ItemType::Linked1;
        case ValueType::Link2: return ItemType::Linked2;
        default: return ItemType::None;
    }
}

// Copies the held value alone; content that a derived class keeps elsewhere is not carried over
// here.
void CValueHolder::CopyHeldValue(const CValueHolder* other) {
    if (other)
        m_value = other->m_value;
    else
        m_value.SetNullKeepType();
}

// This base version ignores the padding and records no error: a failed conversion shows only in
// the result.
bool CValueHolder::bChangeValueType(ValueType type, TimePadding, CErrorContext*) {
    return bSucceeded(m_value.nChangeType(type));
}

// Goes through the virtual bChangeValueType, so an override of that one also governs changes by
// item type.
bool CValueHolder::bChangeItemType(ItemType type, TimePadding padding, CErrorContext* errors) {
    return bChangeValueType(nValueTypeFromItemType(type), padding, errors);
}

bool CValueHolder::bGetValue(CTypedValue& value) const {
    value = m_value;
    return true;
}

TextView CValueHolder::GetWideText() const {
    const ByteView bytes = ItemData(GetBytes(), ItemType::WideText);
    // The view counts UTF-16 units, not bytes: 6 bytes give a length of 3. It points into the
    // holder's content and owns nothing.
    return {reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t)};
}

bool CValueHolder::bEqualsValue(const CTypedValue& value) const {
    // The first test makes two nulls equal even when their types differ; bValuesEqual decides the
    // rest.
    return (m_value.bIsNullOrUntyped() && value.bIsNullOrUntyped()) || bValuesEqual(m_value, value);
}

uint32_t CValueHolder::nHash() const {
    if (eGetValueType() != ValueType::Numeric)
        return nHashBytes(GetBytes());
    // Equal numerics may be laid out differently, but they give the same double.
    CTypedValue value;
    const bool converted = bGetValue(value) && bSucceeded(value.nChangeType(ValueType::Double));
    // A numeric that cannot become a double hashes to 0, so all such values share one hash.
    return converted ? nHashBytes(value.GetBytes()) : 0;
}

bool CValueHolder::bIsNullOrEmpty() const {
    if (bIsNull() || bIsUnset() || m_value.bIsUntyped())
        return true;
    if (!bIsTextType(eGetValueType()))
        return false;
    // Only the first character matters, and for wide text both its bytes: U+0100 is stored as 00
    // 01 in little-endian order, so testing one byte would call it empty. Text of no bytes also
    // counts as empty.
    const ByteView first = GetBytes().substr(0, m_value.bIsWideText() ? sizeof(char16_t) : sizeof(char));
    return first.find_first_not_of('\0') == kNotFound;
}

bool CValueHolder::bIsNullOrZero() const {
    if (bIsNull() || bIsUnset() || m_value.bIsUntyped())
        return true;
    // Text is never zero here, not even "0".
    if (!bIsNumberType(eGetValueType()))
        return false;
    CTypedValue value;
    // The two failures differ: a value that cannot be fetched counts as zero, one that cannot
    // become a double does not.
    return !bGetValue(value) ||
           (bSucceeded(value.nChangeType(ValueType::Double)) && value.Get<double>() == 0);
}

bool CValueHolder::bGetNumericDigits(int32_t& digits, int32_t& scale) const {
    // Declared outside the condition because numeric may point into it until the end of the
    // method.
    CTypedValue converted;
    const IHostNumeric* numeric = m_value.pGetNumeric();
    if (!numeric && bSucceeded(m_value.nConvertTo(ValueType::Numeric, converted)))
        numeric = converted.pGetNumeric();
    digits = numeric ? numeric->nGetPrecision() : 0;
    scale = numeric ? numeric->nGetScale() : 0;
    return numeric != nullptr;
}

void CValueHolder::DescribeValue(CRefString& text, TextView prefix, DumpDetail detail) const {
    DumpValueToRefString(prefix, detail, text, GetValueOrNull());
}

CWideString CValueHolder::GetDescription() const {
    return DumpTypedValue(GetValueOrNull());
}

CTypedValue CValueHolder::GetValueOrNull() const {
    CTypedValue value;
    // The held null state overrides whatever content was fetched. If the fetch fails, the value
    // stays as constructed.
    if (bGetValue(value) && bIsNull())
        value.SetNull();
    return value;
}

}  // namespace ov
