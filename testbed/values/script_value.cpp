/*
 * Moves values between UTF-8 text and the host's typed ones. Text, Integer and Real read through
 * As, which throws when there is no value or the host's conversion fails, while Digits and Moment
 * store what they are given without converting from another type.
 */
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

Value Value::Digits(ValueType type, std::string_view characters) {
    Value value;
    // These two types hold wide characters, so the text is widened first; other types get the
    // bytes as they are.
    if (type == ValueType::WideDate || type == ValueType::WideTime)
        value.m_value.SetWideData(type, Widen(characters));
    else
        value.m_value.SetData(type, characters);
    return value;
}

Value Value::Moment(uint32_t year, uint32_t month, uint32_t day, uint32_t milliseconds) {
    Value value;
    value.m_value.SetDateTime(
        CPackedDateTime(CPackedDateTime::nMakeDateWord(year, month, day), milliseconds));
    return value;
}

std::string Value::Text() const {
    // Tested first, because As throws on NULL. Binary values also leave before the conversion, so
    // their bytes come back unchanged.
    if (bIsNull())
        return "NULL";
    if (m_value.eGetType() == ValueType::Binary)
        return std::string(m_value.GetBytes());
    return Narrow(As(ValueType::UnicodeString).m_value.GetWideText());
}

}  // namespace ov::testbed
