#include "testbed/values/script_value.h"

#include <stdexcept>

#include "foundation/text/code_pages.h"

namespace ov::testbed {

CWideString Widen(std::string_view text) {
    return WideFromNarrow(text, kCodePageUtf8);
}

std::string Narrow(TextView text) {
    return NarrowFromWide(text, kCodePageUtf8);
}

Value Value::As(ValueType type) const {
    Value converted;
    if (bIsNull())
        throw std::runtime_error("the value is NULL");
    if (bFailed(m_value.nConvertTo(type, converted.m_value)))
        throw std::runtime_error("the value cannot be converted to type " +
                                 std::to_string(static_cast<int>(type)));
    return converted;
}

std::string Value::Text() const {
    if (bIsNull())
        return "NULL";
    if (m_value.eGetType() == ValueType::Binary)
        return std::string(m_value.GetBytes());
    return Narrow(As(ValueType::UnicodeString).m_value.GetWideText());
}

}  // namespace ov::testbed
