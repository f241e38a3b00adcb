/*
 * Turns an OLE Automation variant into the module's typed value. nVariantToTypedValue chooses by
 * the type tag: nulls and plain scalars are set in place, while decimals, dates, texts and byte
 * arrays go to helpers whose result code it passes on. A failed date, text or byte array leaves
 * the target value as it was, but an unsupported tag clears it.
 */
#include "foundation/text/ref_string.h"
#include "foundation/time/variant_date.h"
#include "foundation/values/currency.h"
#include "foundation/values/variant_conversion.h"
#include "ov/host_numeric.h"
#include "platform/wide_integer.h"

namespace ov {
namespace {

// From this character on a text is filling, unless it begins with it.
constexpr char16_t kTextFiller = 0xFF00;

ResultCode nImportText(com::BSTR source, CTypedValue& value) {
    // A null BSTR is a success that clears the value; it does not go through SetNull, as the Empty
    // and Null tags do.
    if (!source) {
        value.Clear();
        return ResultCode::Ok;
    }
    TextView text(source);
    // Without filler, find gives npos and substr keeps the whole text. With filler at index 2, the
    // first two characters remain.
    if (const size_t filler = text.find(kTextFiller); filler != 0)
        text = text.substr(0, filler);
    CRefString string;
    const ResultCode result = string.nAssign(text);
    if (bSucceeded(result))
        value.SetRefText(string);
    return result;
}

ResultCode nImportBytes(com::SAFEARRAY* array, CTypedValue& value) {
    const com::ArrayData data(array);
    CRefString bytes;
    if (!data || bFailed(bytes.nAssignBytes(data.GetBytes())))
        return ResultCode::Incompatible;
    value.SetBinary(bytes);
    return ResultCode::Ok;
}

ResultCode nImportDate(com::DATE date, CTypedValue& value) {
    com::SYSTEMTIME time;
    if (!bSplitVariantDate(date, time))
        return ResultCode::Incompatible;
    CPackedDateTime packed;
    packed.nSetFromSystemTime(time);
    value.SetDateTime(packed);
    return ResultCode::Ok;
}

ResultCode nImportDecimal(const com::DECIMAL& decimal, CTypedValue& value) {
    // A DECIMAL has a 96-bit magnitude: the low 64 bits fill limbs 0 and 1, and the high 32 bits
    // go to limb 2. For 2^64, low is 0 and high is 1.
    WideInteger<4> magnitude(decimal.low);
    magnitude.limbs[2] = decimal.high;
    // The value becomes Numeric before its number is asked for, so it has already changed when
    // NotAvailable is returned.
    value.Prepare(ValueType::Numeric);
    IHostNumeric* numeric = value.pGetNumeric();
    if (!numeric)
        return ResultCode::NotAvailable;
    numeric->Load(kMaxNumericDigits, decimal.scale, magnitude.limbs.data());
    // The magnitude carries no sign: -1.25 is loaded as 125 with scale 2 and negated afterwards.
    if (decimal.sign == com::DECIMAL::kNegative)
        numeric->Negate();
    return ResultCode::Ok;
}

}  // namespace

ResultCode nVariantToTypedValue(const com::VARIANT& variant, CTypedValue& value) {
    using com::VarType;
    switch (variant.vt) {
        case VarType::Empty:
        case VarType::Null: value.SetNull(); break;
        // VARIANT_TRUE is -1, so the test is against zero, not for 1.
        case VarType::Bool: value.SetBoolean(variant.boolVal != 0); break;
        case VarType::I1: value.SetInt8(variant.cVal); break;
        case VarType::I2: value.SetInt16(variant.iVal); break;
        case VarType::I4: value.SetInt32(variant.lVal); break;
        case VarType::UI1: value.SetUInt8(variant.bVal); break;
        case VarType::UI2: value.SetUInt16(variant.uiVal); break;
        case VarType::UI4: value.SetUInt32(variant.ulVal); break;
        case VarType::R4: value.SetFloat(variant.fltVal); break;
        case VarType::R8: value.SetDouble(variant.dblVal); break;
        // A CY counts ten-thousandths: 1.5 arrives as 15000 units.
        case VarType::Cy: value.SetCurrency(Currency::FromUnits(variant.cyVal.units, com::CY::kScale)); break;
        case VarType::Decimal: return nImportDecimal(variant.GetDecimal(), value);
        case VarType::Date: return nImportDate(variant.date, value);
        case VarType::Bstr: return nImportText(variant.bstrVal, value);
        case VarType::ByteArray: return nImportBytes(variant.parray, value);
        default: value.Clear(); return ResultCode::UnsupportedType;
    }
    return ResultCode::Ok;
}

}  // namespace ov
