// The ends of each type's range, which stand for the open ends of key ranges.

#include <limits>

#include "foundation/text/ref_string.h"
#include "foundation/values/currency.h"
#include "foundation/values/value_operations.h"
#include "ov/host_numeric.h"

namespace ov {
namespace {

// Calls the action with a zero of the plain number type that the value type stores, when there is one.
template <class Action>
void WithNumberType(ValueType type, Action action) {
    switch (type) {
        case ValueType::UInt8: return action(uint8_t{});
        case ValueType::UInt16: return action(uint16_t{});
        case ValueType::UInt32:
        case ValueType::Word32: return action(uint32_t{});
        case ValueType::UInt64: return action(uint64_t{});
        case ValueType::Int8: return action(int8_t{});
        case ValueType::Int16: return action(int16_t{});
        case ValueType::Int32: return action(int32_t{});
        case ValueType::Int64: return action(int64_t{});
        case ValueType::Float: return action(float{});
        case ValueType::Double: return action(double{});
        default: return;
    }
}

template <class T>
void SetLimit(CTypedValue& value, ValueType type, bool highest) {
    const T limit = highest ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    value.Prepare(type).SetFromPointer(&limit);
}

void SetNumericLimit(CTypedValue& value, bool highest) {
    value.ClearFlags();
    if (IHostNumeric* numeric = value.pGetNumeric())
        highest ? numeric->SetMaximum() : numeric->SetMinimum();
}

void SetExtreme(CTypedValue& value, bool highest) {
    constexpr CPackedDateTime kLastDateTime(CPackedDateTime::nMakeDateWord(3000, 12, 31), 0);
    const ValueType type = value.eGetType();
    switch (type) {
        case ValueType::Boolean: return value.SetBoolean(highest);
        case ValueType::Word32: return SetLimit<uint32_t>(value, ValueType::UInt32, highest);
        case ValueType::Opaque8: return SetLimit<int64_t>(value, type, highest);
        case ValueType::Currency: return value.SetCurrency(highest ? Currency::Largest() : Currency{});
        case ValueType::Numeric: return SetNumericLimit(value, highest);
        case ValueType::WideDate: return value.SetDateText(highest ? u"30001231" : u"");
        case ValueType::AnsiDate: return value.SetAnsiDate(highest ? "30001231" : "");
        case ValueType::WideTime: return value.SetTimeText(highest ? u"235959999" : u"0000");
        case ValueType::AnsiTime: return value.SetTimeTextA(highest ? "235959999" : "0000");
        case ValueType::DateTime: return value.SetDateTime(highest ? kLastDateTime : CPackedDateTime{});
        default: WithNumberType(type, [&]<class T>(T) { SetLimit<T>(value, type, highest); });
    }
}

ExtremeKind eKind(bool lowest, bool highest) {
    return lowest ? ExtremeKind::Lowest : (highest ? ExtremeKind::Highest : ExtremeKind::None);
}

bool bEqualsNumericLimit(const CTypedValue& value, bool highest) {
    CTypedValue limit = value;
    SetNumericLimit(limit, highest);
    return bValuesEqual(limit, value);
}

bool bIsMarkedHighest(const CTypedValue& value) {
    CRefString text;
    value.Object().nGetValue(&text);
    return text.bIsHighestValue();
}

ExtremeKind eKindOfDateTime(const CPackedDateTime& value) {
    constexpr uint32_t kLastMillisecond = kMillisecondsPerDay - 1;
    const bool onLastDays = value.nGetDateWord() > CPackedDateTime::nMakeDateWord(9999, 12, 29);
    const uint32_t time = value.nGetTimeWord();
    return eKind(value == CPackedDateTime{},
                 time > kLastMillisecond || (time == kLastMillisecond && onLastDays));
}

}  // namespace

void CTypedValue::SetMinimum() {
    SetExtreme(*this, false);
}

void CTypedValue::SetMaximum() {
    SetExtreme(*this, true);
}

ExtremeKind CTypedValue::eGetExtremeKind() const {
    if (bIsNull())
        return ExtremeKind::None;
    const ValueType type = eGetType();
    if (type == ValueType::Numeric)
        return eKind(bEqualsNumericLimit(*this, false), bEqualsNumericLimit(*this, true));
    if (type == ValueType::RefText || type == ValueType::AnsiBuffer)
        return eKind(false, bIsMarkedHighest(*this));
    if (bIsTextType(type))
        return eKind(false, GetAnsiText().ends_with('\xFF') || GetWideText().ends_with(char16_t{0xFFFF}));
    if (type == ValueType::Opaque8 && (nGetTypeWord() & kValueHostFlag) != 0)
        return ExtremeKind::Lowest;
    if (type == ValueType::DateTime || type == ValueType::Opaque8)
        return eKindOfDateTime(Get<CPackedDateTime>());

    ExtremeKind kind = ExtremeKind::None;
    WithNumberType(type, [&]<class T>(T) {
        kind = eKind(Get<T>() == std::numeric_limits<T>::lowest(), Get<T>() == std::numeric_limits<T>::max());
    });
    return kind;
}

}  // namespace ov
