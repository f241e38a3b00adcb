#include <algorithm>
#include <optional>

#include "foundation/host/host_services.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/text_helpers.h"
#include "foundation/time/date_time.h"
#include "foundation/time/variant_date.h"
#include "foundation/values/currency.h"
#include "foundation/values/variant_conversion.h"
#include "ov/host_numeric.h"
#include "platform/wide_integer.h"

namespace ov {
namespace {

using com::DECIMAL;
using com::Variant;
using com::VarType;

constexpr int32_t kInt64Digits = 19;
constexpr int32_t kUInt64Digits = 20;

// Where an export goes.
class Target {
public:
    Target(Variant& variant, VariantShape* shape) : m_variant(variant), m_shape(shape) {}

    ResultCode nSet(Variant value, size_t size, int32_t precision = 0) const {
        m_variant = std::move(value);
        if (m_shape)
            *m_shape = {static_cast<int32_t>(size), precision};
        return ResultCode::Ok;
    }

    template <class T>
    ResultCode nSetPlain(VarType type, const CTypedValue& value) const {
        return nSet(Variant::Make(type, value.Get<T>()), sizeof(T));
    }

    ResultCode nSetText(TextView text) const { return nSet(Variant::FromText(text), text.size()); }

    ResultCode nSetDecimal(const DECIMAL& decimal, int32_t precision) const {
        return nSet(Variant::FromDecimal(decimal), sizeof decimal, precision);
    }

    ResultCode nSetDate(const com::SYSTEMTIME& time) const {
        com::DATE date = 0;
        return bMakeVariantDate(time, date) ? nSet(Variant::FromDate(date), sizeof date)
                                            : ResultCode::SystemCallFailed;
    }

private:
    Variant& m_variant;
    VariantShape* m_shape;
};

uint8_t nSignByte(bool negative) {
    return negative ? DECIMAL::kNegative : 0;
}

// Rounds half to even. The system's own conversion may go through a double, and so lose digits.
std::optional<com::CY> CyOfMillionths(WideInteger<3> magnitude, bool negative) {
    constexpr uint32_t kPerUnit = 100;
    const uint32_t rest = magnitude.nDivide(kPerUnit);
    if (rest > kPerUnit / 2 || (rest == kPerUnit / 2 && magnitude.limbs[0] % 2 != 0))
        magnitude.Add(WideInteger<3>(1));
    if (magnitude > WideInteger<3>(uint64_t{INT64_MAX} + (negative ? 1 : 0)))
        return std::nullopt;
    if (negative)
        magnitude.Negate();
    return com::CY{static_cast<int64_t>(magnitude.nLow64())};
}

ResultCode nExportCurrency(const Currency& value, Target target, CurrencyExport rounding) {
    auto magnitude = WideInteger<3>::FromSignedBytes(&value, sizeof value);
    if (value.bIsNegative())
        magnitude.Negate();
    const std::optional<com::CY> currency = CyOfMillionths(magnitude, value.bIsNegative());
    const int scale = Currency::kScale - magnitude.nStripZeros(Currency::kScale);
    if (currency && (scale <= com::CY::kScale || rounding == CurrencyExport::Rounded))
        return target.nSet(Variant::FromCurrency(*currency), sizeof(com::CY), kInt64Digits);

    const DECIMAL decimal{.scale = static_cast<uint8_t>(scale),
                          .sign = nSignByte(value.bIsNegative()),
                          .high = magnitude.limbs[2],
                          .low = magnitude.nLow64()};
    return target.nSetDecimal(decimal, Currency::kDigits - Currency::kScale + scale);
}

// One that has too many digits for a DECIMAL travels as its text: no other VARIANT keeps them all.
ResultCode nExportNumeric(const CTypedValue& value, Target target) {
    const IHostNumeric* numeric = value.pGetNumeric();
    if (!numeric)
        return ResultCode::NotAvailable;
    uint32_t low = 0;
    uint32_t middle = 0;
    uint32_t high = 0;
    Flag negative = false;
    int32_t scale = 0;
    if (numeric->nSplitDecimal(low, middle, high, negative, scale) == ResultCode::Ok) {
        const DECIMAL decimal{.scale = static_cast<uint8_t>(scale),
                              .sign = nSignByte(negative),
                              .high = high,
                              .low = uint64_t{middle} << 32 | low};
        return target.nSetDecimal(decimal, numeric->nGetPrecision());
    }
    CTypedValue text;
    if (const ResultCode result = value.nConvertTo(ValueType::UnicodeString, text); bFailed(result))
        return result;
    std::u16string digits(text.GetWideText());
    std::replace(digits.begin(), digits.end(), u',', u'.');
    return target.nSetText(digits);
}

ResultCode nExportAnsiText(ByteView bytes, Target target) {
    const CWideString text = HostTextToWide(bytes);
    if (text.bIsEmpty() && !bytes.empty())
        return ResultCode::CodePageFailed;
    return target.nSet(Variant::FromText(text.View()), bytes.size());
}

// Blanks may follow the digits, and a text of blanks is no date at all. Any other character would read as a
// 0, and turn a text that is no date into a date that nobody wrote.
ResultCode nExportDigits(const CTypedValue& value, Target target) {
    char16_t widened[kTimeDigits];
    TextView digits = value.bIsWideText() ? value.GetWideText()
                                          : TextView(widened, nCp1252ToWide(value.GetAnsiText(), widened));
    digits = digits.substr(0, digits.find_last_not_of(u' ') + 1);
    if (digits.empty())
        return target.nSet(Variant::Null(), 0);
    if (!std::all_of(digits.begin(), digits.end(), bIsDigit))
        return ResultCode::BadFormat;
    const bool isDate = bIsDateDigitsType(value.eGetType());
    if (isDate && bIsDayOfYearZero(digits))
        return ResultCode::SystemCallFailed;
    CDateTime moment;
    if (isDate)
        moment.ParseDate(digits);
    else
        moment.ParseTime(digits);
    return target.nSetDate(moment.ToSystemTime());
}

// The year 0 is no year of a date-time, whose empty date is the date word 0: the system would move its days
// into the century around 2000.
ResultCode nExportDateTime(const CPackedDateTime& moment, Target target) {
    if (moment.nGetYear() == 0)
        return ResultCode::SystemCallFailed;
    return target.nSetDate(moment.ToSystemTime());
}

}  // namespace

ResultCode nTypedValueToVariant(const CTypedValue& value, Variant& variant, VariantShape* shape,
                                CurrencyExport currency) try {
    if (value.bIsNullOrUntyped()) {
        variant = Variant::Null();
        return ResultCode::Ok;
    }
    if (shape)
        shape->precision = 0;

    // The whole type word is tested, so a value with the host's flag is not supported.
    const Target target(variant, shape);
    switch (static_cast<ValueType>(value.nGetTypeWord())) {
        case ValueType::Boolean:
            variant = Variant::FromBool(value.Get<int16_t>() != 0);
            return ResultCode::Ok;
        case ValueType::UInt8: return target.nSetPlain<uint8_t>(VarType::UI1, value);
        case ValueType::UInt16: return target.nSetPlain<uint16_t>(VarType::UI2, value);
        case ValueType::UInt32: return target.nSetPlain<uint32_t>(VarType::UI4, value);
        case ValueType::UInt64: return nUInt64ToVariant(value.Get<uint64_t>(), variant, shape);
        case ValueType::Int8: return target.nSetPlain<int8_t>(VarType::I1, value);
        case ValueType::Int16: return target.nSetPlain<int16_t>(VarType::I2, value);
        case ValueType::Int32: return target.nSetPlain<int32_t>(VarType::I4, value);
        case ValueType::Int64: return nInt64ToVariant(value.Get<int64_t>(), variant, shape);
        case ValueType::Float: return target.nSetPlain<float>(VarType::R4, value);
        case ValueType::Double: return target.nSetPlain<double>(VarType::R8, value);
        case ValueType::Currency: return nExportCurrency(value.Get<Currency>(), target, currency);
        case ValueType::Numeric: return nExportNumeric(value, target);
        case ValueType::RefText:
        case ValueType::UnicodeString: return target.nSetText(value.GetWideText());
        case ValueType::Char: return target.nSetText(std::u16string(1, value.Get<uint8_t>()));
        case ValueType::AnsiString:
        case ValueType::AnsiBuffer: return nExportAnsiText(value.GetAnsiText(), target);
        case ValueType::WideDate:
        case ValueType::AnsiDate:
        case ValueType::WideTime:
        case ValueType::AnsiTime: return nExportDigits(value, target);
        case ValueType::DateTime: return nExportDateTime(value.Get<CPackedDateTime>(), target);
        case ValueType::Binary: return nBinaryToVariant(value.GetBytes(), variant, shape);
        default: return ResultCode::UnsupportedType;
    }
} catch (const std::bad_alloc&) {
    return ResultCode::OutOfMemory;
}

ResultCode nInt64ToVariant(int64_t value, Variant& variant, VariantShape* shape) {
    const Target target(variant, shape);
    if (value >= 0 && value < UINT32_MAX)
        return target.nSet(Variant::FromUInt32(static_cast<uint32_t>(value)), sizeof(uint32_t));
    if (value < 0 && value > INT32_MIN)
        return target.nSet(Variant::FromInt32(static_cast<int32_t>(value)), sizeof(int32_t));
    const auto bits = static_cast<uint64_t>(value);
    return target.nSetDecimal({.sign = nSignByte(value < 0), .low = value < 0 ? 0 - bits : bits},
                              kInt64Digits);
}

ResultCode nUInt64ToVariant(uint64_t value, Variant& variant, VariantShape* shape) {
    return Target(variant, shape).nSetDecimal({.low = value}, kUInt64Digits);
}

ResultCode nBinaryToVariant(ByteView bytes, Variant& variant, VariantShape* shape) try {
    return Target(variant, shape)
        .nSet(bytes.empty() ? Variant::Null() : Variant::FromBytes(bytes), bytes.size());
} catch (const std::bad_alloc&) {
    return ResultCode::Incompatible;
}

}  // namespace ov
