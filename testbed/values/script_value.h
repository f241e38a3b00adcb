// The values of the host's language, made from and read as plain C++ ones. All text here is UTF-8.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "foundation/text/wide_string.h"
#include "testbed/values/values.h"

namespace ov::testbed {

CWideString Widen(std::string_view text);
std::string Narrow(TextView text);

// Conversions go through the host's entry points, and throw when those refuse.
class Value {
public:
    Value() = default;  // untyped, which counts as NULL
    Value(std::nullptr_t) {}
    Value(const CTypedValue& value) : m_value(value) {}
    Value(std::same_as<bool> auto flag) { m_value.SetBoolean(flag); }
    Value(int32_t number) { m_value.SetInt32(number); }
    Value(int64_t number) { m_value.SetInt64(number); }
    Value(uint64_t number) { m_value.SetUInt64(number); }
    Value(double number) { m_value.SetDouble(number); }
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(std::string_view text) { m_value.SetText(Widen(text)); }

    // From YYYYMMDD, HHMMSSmmm and both together, or their leading digits.
    static Value Date(std::string_view digits) { return MakeDate(Widen(digits)); }
    static Value Time(std::string_view digits) { return MakeTime(Widen(digits)); }
    static Value DateTime(std::string_view digits) { return MakeDateTime(Widen(digits)); }
    static Value Money(std::string_view number) { return MakeCurrency(Widen(number)); }
    static Value Decimal(std::string_view number) { return MakeNumeric(Widen(number)); }
    static Value Binary(std::string_view bytes) { return MakeBinary(bytes); }
    // A date or a time as the host may hold it, which its own conversions would refuse or change: any
    // characters in a value of a digit type, and any fields in a date-time.
    static Value Digits(ValueType type, std::string_view characters);
    static Value Moment(uint32_t year, uint32_t month, uint32_t day, uint32_t milliseconds = 0);

    bool bIsNull() const { return m_value.bIsNullOrUntyped(); }
    Value As(ValueType type) const;
    // "NULL" for no value, digits for dates and times, and the bytes themselves for a binary value.
    std::string Text() const;
    int64_t Integer() const { return As(ValueType::Int64).m_value.Get<int64_t>(); }
    double Real() const { return As(ValueType::Double).m_value.Get<double>(); }

    // What the module's operations take.
    CTypedValue* Typed() { return &m_value; }
    const CTypedValue* Typed() const { return &m_value; }

private:
    CTypedValue m_value;
};

}  // namespace ov::testbed
