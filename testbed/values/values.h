// Typed values as a program of the host's language would write and print them.
#pragma once

#include <iosfwd>
#include <string>

#include "foundation/values/typed_value.h"

namespace ov::testbed {

// A value of any type from its text, such as "12.5" or "20240229". Throws when the text is not one.
CTypedValue MakeValue(ValueType type, TextView text);
CTypedValue MakeNull(ValueType type = ValueType::Empty);

CTypedValue MakeBoolean(bool value);
CTypedValue MakeInt(int32_t value);
CTypedValue MakeInt64(int64_t value);
CTypedValue MakeDouble(double value);
CTypedValue MakeText(TextView text);
CTypedValue MakeAnsiText(ByteView text);
CTypedValue MakeBinary(ByteView bytes);

inline CTypedValue MakeCurrency(TextView text) {
    return MakeValue(ValueType::Currency, text);
}
inline CTypedValue MakeNumeric(TextView text) {
    return MakeValue(ValueType::Numeric, text);
}
// From YYYYMMDD, HHMMSSmmm and "YYYYMMDD[ ]HHMMSSmmm", or their leading digits.
inline CTypedValue MakeDate(TextView digits) {
    return MakeValue(ValueType::AnsiDate, digits);
}
inline CTypedValue MakeTime(TextView digits) {
    return MakeValue(ValueType::AnsiTime, digits);
}
inline CTypedValue MakeDateTime(TextView digits) {
    return MakeValue(ValueType::DateTime, digits);
}

// In UTF-8: the shortest exact text, hexadecimal digits for bytes, or "<NULL>", "<Empty>", "<ERROR>".
std::string ToString(const CTypedValue& value);

}  // namespace ov::testbed

namespace ov {

std::ostream& operator<<(std::ostream& out, const CTypedValue& value);

}  // namespace ov
