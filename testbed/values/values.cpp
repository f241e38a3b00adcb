/*
 * Makes typed values from plain C++ ones and writes them out as readable text. Several of the
 * makers share two helpers, one that calls a setter and one that stores raw bytes under a type.
 * The stream operator at the end goes through ToString, so both show a value alike.
 */
#include "testbed/values/values.h"

#include <ostream>
#include <stdexcept>

#include "foundation/text/code_pages.h"
#include "foundation/values/value_dump.h"

namespace ov::testbed {
namespace {

// The type_identity_t keeps the second parameter out of deduction: Argument comes from the setter
// alone, and the value passed is converted to it.
template <class Argument>
CTypedValue Make(void (CTypedValue::*set)(Argument), std::type_identity_t<Argument> argument) {
    CTypedValue value;
    (value.*set)(argument);
    return value;
}

CTypedValue MakeFromData(ValueType type, ByteView data) {
    CTypedValue value;
    value.SetData(type, data);
    return value;
}

}  // namespace

CTypedValue MakeValue(ValueType type, TextView text) {
    CTypedValue value = MakeText(text);
    // Starts as text and changes type in place, so the host's own conversion decides what is
    // valid: "12" as Int64 gives the number 12, and a refusal throws.
    if (bFailed(value.nChangeType(type)))
        throw std::invalid_argument("not a value of that type: " + NarrowFromWide(text, kCodePageUtf8));
    return value;
}

CTypedValue MakeNull(ValueType type) {
    CTypedValue value;
    // The type goes in first, so that SetNull works on a value that already has it.
    value.SetType(type);
    value.SetNull();
    return value;
}

CTypedValue MakeBoolean(bool value) {
    return Make(&CTypedValue::SetBoolean, value);
}

CTypedValue MakeInt(int32_t value) {
    return CTypedValue(value);
}

CTypedValue MakeInt64(int64_t value) {
    return Make(&CTypedValue::SetInt64, value);
}

CTypedValue MakeDouble(double value) {
    return Make(&CTypedValue::SetDouble, value);
}

CTypedValue MakeText(TextView text) {
    return Make(&CTypedValue::SetText, text);
}

CTypedValue MakeAnsiText(ByteView text) {
    return MakeFromData(ValueType::AnsiBuffer, text);
}

CTypedValue MakeBinary(ByteView bytes) {
    return MakeFromData(ValueType::Binary, bytes);
}

std::string ToString(const CTypedValue& value) {
    if (value.bIsNull())
        return "<NULL>";
    if (value.eGetType() != ValueType::Binary)
        return NarrowFromWide(DumpTypedValue(value), kCodePageUtf8);
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : value.GetBytes())
        text += {kDigits[static_cast<uint8_t>(byte) >> 4], kDigits[byte & 0xF]};
    return text;
}

}  // namespace ov::testbed

std::ostream& ov::operator<<(std::ostream& out, const CTypedValue& value) {
    return out << testbed::ToString(value);
}
