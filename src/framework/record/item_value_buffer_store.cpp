// Storing typed values in a buffer, converted to the type that it holds.

#include <algorithm>
#include <charconv>
#include <cstring>

#include "foundation/text/text_helpers.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

constexpr Site kConversionSite{SourceFile::ValueConversion, 3};
constexpr Site kTimeDigitsSite{SourceFile::ValueConversion, 4};

// The view points into the object itself and must not outlive it. An array passes with its full
// size, terminator included, which is why StoreDateTime cuts the result.
template <class T>
ByteView BytesOfObject(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The decimal text of an integer, made without allocating.
class IntegerDigits {
public:
    explicit IntegerDigits(int64_t number) {
        char digits[kRoom];
        m_length = static_cast<size_t>(std::to_chars(digits, digits + kRoom, number).ptr - digits);
        // Copying widens each char to a UTF-16 unit. No terminator is added, so the text must be
        // read through View, and only while this object lives.
        std::copy_n(digits, m_length, m_text);
    }
    TextView View() const { return {m_text, m_length}; }

private:
    // The longest int64_t text has 20 characters, and sizeof counts the terminator too, so 21
    // units are enough for any number.
    static constexpr size_t kRoom = sizeof "-9223372036854775808";

    char16_t m_text[kRoom];
    size_t m_length;
};

CPackedDateTime TimeOfDay(const CTypedValue& digits) {
    CPackedDateTime time;
    if (digits.bIsWideText())
        time.SetTimeFromDigits(digits.GetWideText());
    else
        time.SetTimeFromDigitsA(digits.GetAnsiText());
    return time;
}

// The host makes these eight bytes from an integer, but not from a text or a decimal.
bool bGoesThroughInt64(ValueType source, ValueType target) {
    return target == ValueType::Opaque8 &&
           (bIsPlainTextType(source) || source == ValueType::Numeric || source == ValueType::Currency);
}

}  // namespace

void CItemValueBuffer::ClearToNull() {
    // A typed buffer keeps its type when it becomes null, so the next value is still converted to
    // that type by bSetFromValue.
    if (!bHoldsBytes())
        return m_value.SetNullKeepType();
    // The bytes are emptied first and the null is set last, because EndData is also the closing
    // step of storing a value.
    EndData(0);
    m_value.SetNull();
}

// Takes one of three roads: a value of the held type is copied as bytes, an integer for a held
// text becomes digits, and the rest is wrapped in a CTypedValue for bSetFromValue to convert.
template <class T>
bool CItemValueBuffer::bSetOtherScalar(ValueType type, const T& value, CErrorContext* errors) {
    if (eGetValueType() == type) {
        if (!bHoldsBytes())
            return bSetBytes(BytesOfObject(value), errors);
        // An item may be narrower than its value: a boolean takes one byte.
        const size_t size = std::min(sizeof value, static_cast<size_t>(m_capacity));
        std::memcpy(m_bytes, &value, size);
        EndData(size);
        return true;
    }
    // The SQL functions read every column as a text, and the digits of an integer or a truth value ("1" or
    // "0", as the host writes it) need no help from the host.
    if constexpr (std::is_integral_v<T>) {
        // Widening to int64_t keeps every integer type listed below exact: an int8_t of 65 gives
        // "65", not a letter, and the largest uint32_t gives 4294967295, not -1.
        if (eGetValueType() == ValueType::RefText)
            return bSetFromWideText(IntegerDigits(value).View(), errors);
    }
    CTypedValue typed;
    typed.SetData(type, BytesOfObject(value));
    return bSetFromValue(typed, errors);
}

// The template's body is in this file alone, so a scalar type that callers use needs its line
// here, or the program does not link.
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const int8_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const int16_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const int32_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const uint8_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const uint16_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const uint32_t&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const float&, CErrorContext*);
template bool CItemValueBuffer::bSetOtherScalar(ValueType, const double&, CErrorContext*);

// A boolean item holds the one byte that is the low one of the value.
bool CItemValueBuffer::bSetBoolean(bool value, CErrorContext* errors) {
    const ValueType held = eGetValueType();
    // Other capacities go through bSetScalar below, with the truth value as an int32_t, the form
    // in which bStoreSameType reads a boolean.
    if (held == ValueType::Boolean && bHoldsBytes() && m_capacity == 1) {
        m_bytes[0] = static_cast<char>(value);
        m_usedLength = m_capacity;
        MarkPresent();
        return true;
    }
    if (held == ValueType::RefText)
        return bSetFromWideText(value ? u"1" : u"0", errors);
    return bSetScalar(ValueType::Boolean, int32_t{value}, errors);
}

// The digits of a date or a time item need no help from the host.
bool CItemValueBuffer::bSetOtherDateTime(const CPackedDateTime& value, CErrorContext* errors) {
    const ValueType held = eGetValueType();
    if ((held == ValueType::AnsiDate || held == ValueType::AnsiTime) && value.bHasValidDate()) {
        // One array serves both formats. It is passed on as a terminated string, so its length is
        // that of the digits written and not that of the array.
        char digits[kTimeDigits + 1];
        held == ValueType::AnsiDate ? value.FormatDateDigitsA(digits) : value.FormatTimeDigitsA(digits);
        return bSetBytes(digits, errors);
    }
    CTypedValue typed;
    typed.SetDateTime(value);
    return bSetFromValue(typed, errors);
}

// All conversions meet here. Null is handled first because it needs none, then a matching type,
// then a held text, and bStoreOtherType looks for shortcuts before it turns to a general
// conversion.
bool CItemValueBuffer::bSetFromValue(const CTypedValue& value, CErrorContext* errors) {
    if (value.bIsNullOrUntyped()) {
        ClearToNull();
        return true;
    }
    // An untyped buffer without bytes has nothing to convert to, and takes on the type of the
    // value.
    if (value.eGetType() == eGetValueType() || (m_value.bIsUntyped() && !bHoldsBytes()))
        return bStoreSameType(value, errors);
    // The SQL functions read every column as a text, which the host makes of any value but a text.
    if (m_mode == Mode::Typed && eGetValueType() == ValueType::RefText && !value.bIsAnsiText() &&
        !value.bIsWideText())
        return bStoreConverted(value, errors);
    return bStoreOtherType(value, errors);
}

// Expects a value that already has the held type, or a buffer without bytes, which simply takes
// over the value and its type.
bool CItemValueBuffer::bStoreSameType(const CTypedValue& value, CErrorContext* errors) {
    if (!bHoldsBytes()) {
        m_mode = Mode::Typed;
        m_value = value;
        return true;
    }
    switch (value.eGetType()) {
        // Any nonzero value is stored as true, so 5 becomes 1.
        case ValueType::Boolean: return bSetBoolean(value.Get<int32_t>() != 0, errors);
        case ValueType::Numeric: return bStoreNumeric(value, errors);
        case ValueType::DateTime: StoreDateTime(value.Get<CPackedDateTime>()); return true;
        default:
            // An object cannot be kept as plain bytes, so it is refused here. Without bytes it was
            // taken over above.
            return bIsObjectType(value.eGetType()) ? bRefuse(value, errors)
                                                   : bSetBytes(value.GetBytes(), errors);
    }
}

bool CItemValueBuffer::bStoreNumeric(const CTypedValue& value, CErrorContext* errors) {
    int32_t digits = 0;
    int32_t scale = 0;
    // bGetValue asks the same method, so a numeric is read back with the digits and scale it was
    // written with.
    bGetNumericDigits(digits, scale);
    if (bFailed(value.nStoreNumeric(digits, scale, m_bytes, m_capacity)))
        return bRefuse(value, errors);
    // A numeric takes up the whole capacity, whatever its number of digits.
    EndData(m_capacity);
    return true;
}

void CItemValueBuffer::StoreDateTime(const CPackedDateTime& value) {
    const ItemType itemType = nGetDescriptionItemType();
    if (itemType != ItemType::Time && itemType != ItemType::Date) {
        // Bytes of exactly the right size are filled directly. Any other capacity goes through
        // WriteBytes, with the value cut to the room.
        if (m_capacity != sizeof value)
            return WriteBytes(BytesOfObject(value).substr(0, nRoom()));
        std::memcpy(m_bytes, &value, sizeof value);
        m_usedLength = m_capacity;
        return MarkPresent();
    }

    // Date and time items get their digits as UTF-16, which ReadDateTime recognises by the zero in
    // the second byte.
    char16_t digits[kTimeDigits + 1] = {};
    if (itemType == ItemType::Time)
        value.FormatTimeDigits(digits);
    else
        value.FormatDateDigits(digits);
    // One unit of the room is kept free of digits: 14 bytes are 7 units and take 6 digits. The
    // minimum of 1 keeps the subtraction from wrapping when the room is below one unit.
    const size_t units = std::max<size_t>(nRoom() / sizeof(char16_t), 1) - 1;
    WriteBytes(BytesOfObject(digits).substr(0, units * sizeof(char16_t)));
}

// Tries the cheap roads in turn: text to text, bytes that already have the form of the held type,
// and time digits for a moment. Only what is left goes to bStoreConverted.
bool CItemValueBuffer::bStoreOtherType(const CTypedValue& value, CErrorContext* errors) {
    const ValueType source = value.eGetType();
    const ValueType held = eGetValueType();
    if (bIsTextType(held) && value.bIsAnsiText())
        return bSetFromAnsiText(value.GetAnsiText(), errors);
    if (bIsTextType(held) && value.bIsWideText())
        return bSetFromWideText(value.GetWideText(), errors);
    if (source == eDataTypeOf(held))
        return bSetBytes(value.GetBytes(), errors);
    if (held == ValueType::DateTime && bIsTimeDigitsType(source))
        return bSetDateTimeValue(TimeOfDay(value), errors);
    return bStoreConverted(value, errors);
}

bool CItemValueBuffer::bStoreConverted(const CTypedValue& value, CErrorContext* errors) {
    const ValueType held = eGetValueType();
    // A held text is converted in place, which saves sharing it and letting it go again.
    if (held == ValueType::RefText && m_mode == Mode::Typed)
        return bSucceeded(value.nConvertTo(held, m_value)) || bRefuse(value, errors);
    // The result is built apart from the buffer, so a conversion that fails leaves the held value
    // alone.
    CTypedValue converted;
    const bool done = bGoesThroughInt64(value.eGetType(), held)
                          ? bSucceeded(value.nConvertTo(ValueType::Int64, converted)) &&
                                bSucceeded(converted.nChangeType(held))
                          : bSucceeded(value.nConvertTo(held, converted));
    // A conversion that succeeds but yields no type is refused as well. Otherwise the result is
    // stored by bStoreSameType, which writes it as bytes or takes it over.
    return done && !converted.bIsUntyped() ? bStoreSameType(converted, errors) : bRefuse(value, errors);
}

bool CItemValueBuffer::bRefuse(const CTypedValue& value, CErrorContext* errors) const {
    // Without an error context the answer is false at once, and the value is not dumped.
    return errors && bReportValueConversionError(static_cast<int32_t>(value.eGetType()),
                                                 DumpTypedValue(value), kConversionSite, errors);
}

bool CItemValueBuffer::bChangeValueType(ValueType type, TimePadding padding, CErrorContext* errors) {
    // An unset buffer has no value to convert, and fails without a report.
    if (bIsUnset())
        return false;
    // The value is taken out before SetTypedMode changes the type that it would be read by.
    CTypedValue value = GetValueOrNull();
    if (!value.bIsNull() && bIsPlainTextType(type) && nGetDescriptionItemType() == ItemType::Time) {
        if (bFailed(value.nChangeType(ValueType::UnicodeString)))
            return false;
        // The item's size counts a terminator, so a size of 7 gives 6 digits. A size of 0 gives 0
        // and not -1.
        const auto length = static_cast<size_t>(std::max(m_item->nGetSize() - 1, 0));
        std::u16string digits(value.GetWideText());
        // Compared as text, a letter would find no time and bound no range: it is no time, as it is for a
        // write.
        const TextView written = TextView(digits).substr(0, digits.find_last_not_of(u' ') + 1);
        // Trailing spaces are not checked. For a blank text find_last_not_of answers npos, and
        // npos + 1 is 0, so the empty rest passes.
        if (!std::all_of(written.begin(), written.end(), bIsDigit))
            return bReport({errors, m_connection.Get()}, ErrorId::InvalidDateTime, kTimeDigitsSite,
                           GetNames(), DumpTypedValue(value));
        // With a length of 6, "0930" becomes "093000" when padded and stays as it is otherwise,
        // while "09300015" is cut to "093000" in both cases.
        if (padding == TimePadding::Pad || digits.size() > length)
            digits.resize(length, u'0');
        value.SetUnicodeString(digits);
    }
    // The failures above return before this, with the mode and type unchanged. From here on the
    // buffer has the new type, even if storing the value fails.
    SetTypedMode(type);
    return bSetFromValue(value, errors);
}

}  // namespace ov
