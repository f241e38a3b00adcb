/*
 * Carries a value between a VARIANT, which ADO fills or reads, and the typed buffer of an item. On
 * the way in, the type tag of the VARIANT picks the route: straight into a setter, through a
 * shortcut for decimals, or through a typed value kept between rows. On the way out, the old
 * VARIANT is released and the declared size reset before the value type decides what to build.
 * Both directions share m_form, so an import must be over before the next export overwrites it.
 */
#include "oledb/ado/variant_value_buffer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "foundation/text/text_helpers.h"
#include "foundation/time/date_time.h"
#include "foundation/time/variant_date.h"
#include "framework/ports/connection.h"
#include "framework/ports/driver_port.h"
#include "framework/services/error_context.h"
#include "oledb/ado/error_details.h"
#include "ov/host_numeric.h"

namespace ov {

using com::Variant;
using com::VarType;

namespace {

using BufferSite = SiteIn<SourceFile::VariantValueBuffer>;

constexpr TextView kUnknownValue = u"????";
// A DECIMAL's integer has 96 bits and ends at 79228162514264337593543950335, which has 29 digits.
// Every number of 28 digits fits, but not every one of 29.
constexpr int kDigitsOfAnyDecimal = 28;

// Providers give every 64-bit integer as a decimal. Seeing that here saves making a numeric in the host.
std::optional<int64_t> AsInteger(const com::DECIMAL& decimal) {
    // The 32 bits in high lie above the 64 in low, so they must be zero. A 7 held as 70 with scale
    // 1 gets no answer here, and neither does -2^63, whose magnitude is one too large for the
    // cast; bImportDecimal then sends them the general way.
    if (decimal.scale != 0 || decimal.high != 0 ||
        decimal.low > uint64_t{std::numeric_limits<int64_t>::max()})
        return {};
    const auto magnitude = static_cast<int64_t>(decimal.low);
    return decimal.sign == 0 ? magnitude : -magnitude;
}

// For the exponents of an integer of up to 18 digits.
uint64_t nPowerOfTen(int32_t exponent) {
    static constexpr auto kPowers = [] {
        // digits10 is 18 for int64_t, so the table runs from 10^0 to 10^18, and callers must keep
        // the exponent within 0 to 18.
        std::array<uint64_t, std::numeric_limits<int64_t>::digits10 + 1> powers{1};
        for (size_t next = 1; next < powers.size(); ++next)
            powers[next] = powers[next - 1] * 10;
        return powers;
    }();
    return kPowers[static_cast<size_t>(exponent)];
}

// The integer that stands for the decimal in a layout of so many digits ("ov/host_numeric.h"). There is none
// where the host would have to round or to refuse, nor for a layout wider than 64 bits.
std::optional<int64_t> AsUnits(const com::DECIMAL& decimal, int32_t digits, int32_t scale) {
    // For 10 digits and scale 2, the decimal 12.5 arrives as 125 with scale 1: one decimal is
    // missing, 125 is below 10^9, and the result is 1250. These tests also keep missingDecimals
    // between 0 and digits, so both exponents given to nPowerOfTen are in range.
    if (digits < 1 || digits > std::numeric_limits<int64_t>::digits10 || scale > digits ||
        decimal.scale > scale || decimal.high != 0)
        return {};
    const int32_t missingDecimals = scale - decimal.scale;
    // Comparing before multiplying keeps the product below 10^digits, at most 10^18, so neither
    // the multiplication nor the cast can overflow.
    if (decimal.low >= nPowerOfTen(digits - missingDecimals))
        return {};
    const auto units = static_cast<int64_t>(decimal.low * nPowerOfTen(missingDecimals));
    return decimal.sign == com::DECIMAL::kNegative ? -units : units;
}

bool bConnectionHas(const CItemValueBuffer& buffer, bool DatabaseRules::*rule) {
    return buffer.pGetConnection() && buffer.pGetConnection()->GetRules().*rule;
}

// A text item takes the digits that suit its size; any other, the moment itself.
bool bImportDate(CItemValueBuffer& to, com::DATE date, CErrorContext* errors) {
    // Only a date that cannot be split or unpacked falls through to the rule below. When the item
    // itself refuses a good date, the setter's result is returned at once and the value is not
    // turned into null.
    if (to.nGetBoundItemType() == ItemType::Text) {
        com::SYSTEMTIME time;
        if (bSplitVariantDate(date, time))
            return to.bSetFromSystemTime(time, errors);
    } else if (CPackedDateTime moment; bUnpackVariantDate(date, moment)) {
        return to.bSetDateTimeValue(moment, errors);
    }
    // Where any number may be stored as a date, one bad date must not make its row unreadable.
    if (!bConnectionHas(to, &DatabaseRules::badDateIsNull))
        return to.bReportValueConversionError(static_cast<int32_t>(VarType::Date), kUnknownValue,
                                              BufferSite{3}, errors);
    to.ClearToNull();
    return true;
}

}  // namespace

bool CVariantValueBuffer::bChooseTransfer(CErrorContext*) {
    SetTransfer(bIsLongBinaryItemType(nGetBoundItemType()) ? Transfer::Direct : Transfer::Converted);
    return true;
}

bool CVariantValueBuffer::bCheckConversion(ResultCode code, ValueType sourceType, uint32_t site,
                                           CErrorContext* errors) const {
    if (bFailed(code) && errors)
        errors->SetErrorFromCodes(code, sourceType, eGetValueType(), BufferSite{site}, pGetConnection(),
                                  GetNames());
    return bSucceeded(code);
}

bool CVariantValueBuffer::bRefuseValue(TextView value, uint32_t site, CErrorContext* errors) const {
    const OnItem names = GetNames();
    return bReport({errors, pGetConnection()}, ErrorId::VariantConversionFailed, BufferSite{site}, names,
                   names.file, names.item, value);
}

// From the provider.

CVariantValueBuffer::PlainImport CVariantValueBuffer::pGetPlainImport(VarType type) {
    using Buffer = CItemValueBuffer;
    // The lambdas capture nothing, so they become plain function pointers that a reader can keep.
    // Except for the decimal's, each reads the union member of its type without looking at vt
    // again, so the caller must check the type for every row: a Null in an I4 column would
    // otherwise be stored as whatever lies in lVal.
    switch (type) {
        case VarType::Bool:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetBoolean(from.boolVal != com::kVariantFalse, e);
            };
        case VarType::I1:
            return
                [](Buffer& to, const Variant& from, CErrorContext* e) { return to.bSetInt8(from.cVal, e); };
        case VarType::I2:
            return
                [](Buffer& to, const Variant& from, CErrorContext* e) { return to.bSetInt16(from.iVal, e); };
        case VarType::I4:
            return
                [](Buffer& to, const Variant& from, CErrorContext* e) { return to.bSetInt32(from.lVal, e); };
        case VarType::UI1:
            return
                [](Buffer& to, const Variant& from, CErrorContext* e) { return to.bSetUInt8(from.bVal, e); };
        case VarType::UI2:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetUInt16(from.uiVal, e);
            };
        case VarType::UI4:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetUInt32(from.ulVal, e);
            };
        case VarType::R4:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetFloat(from.fltVal, e);
            };
        case VarType::R8:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetDouble(from.dblVal, e);
            };
        case VarType::Bstr:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return to.bSetFromWideText(TextView(from.bstrVal), e);
            };
        case VarType::Date:
            return [](Buffer& to, const Variant& from, CErrorContext* e) {
                return bImportDate(to, from.date, e);
            };
        // The buffer's own import, which keeps its numeric from row to row.
        case VarType::Decimal:
            return [](Buffer& to, const Variant&, CErrorContext* e) { return to.bImportFetched(e); };
        default: return nullptr;
    }
}

// A decimal has its own import, which its plain import comes back to.
bool CVariantValueBuffer::bImportFromSource(CErrorContext* errors) {
    // Decimals must be caught here. Left to pGetPlainImport, they would go to bImportFetched,
    // which leads back to this method, and the calls would never end.
    switch (m_form.variant.vt) {
        case VarType::Empty:
        case VarType::Null: ClearToNull(); return true;
        case VarType::Cy: return bImportThroughValue(ValueType::Currency, errors);
        case VarType::Decimal: return bImportDecimal(errors);
        case VarType::ByteArray: return bImportBytes(errors);
        default: break;
    }
    if (const PlainImport import = pGetPlainImport(m_form.variant.vt))
        return import(*this, m_form.variant, errors);
    return bReportValueConversionError(static_cast<int32_t>(m_form.variant.vt), kUnknownValue, BufferSite{1},
                                       errors);
}

// Most decimals fit their item as they are, and need no numeric of the host's on the way. False for the
// others. In line for the decimal of every row.
[[gnu::always_inline]] inline bool CVariantValueBuffer::bStoreExactDecimal(const com::DECIMAL& decimal) {
    int32_t digits = 0;
    int32_t scale = 0;
    // Bytes are written directly only into a bound numeric item whose digits are known. False
    // sends the caller on to the general import, and nothing has been written by then.
    if (eGetMode() != Mode::Bound || eGetValueType() != ValueType::Numeric ||
        !bGetNumericDigits(digits, scale))
        return false;
    const std::optional<int64_t> units = AsUnits(decimal, digits, scale);
    const int32_t size = nNumericByteCount(digits);
    if (!units || size > nGetCapacity())
        return false;
    // Copies the low-order bytes of the 64-bit integer, which relies on a little-endian machine.
    // Two's complement keeps the sign in fewer bytes: -5 in four bytes is FB FF FF FF.
    WriteBytes({reinterpret_cast<const char*>(&*units), static_cast<size_t>(size)});
    return true;
}

bool CVariantValueBuffer::bImportDecimal(CErrorContext* errors) {
    const com::DECIMAL decimal = m_form.variant.GetDecimal();
    // An Int64 value takes the decimal 42 directly, while 42.5 or a number beyond 64 bits drops
    // out of this branch and goes on to the conversions below.
    if (eGetValueType() == ValueType::Int64) {
        if (const auto integer = AsInteger(decimal)) {
            CTypedValue value;
            value.SetInt64(*integer);
            return bSetFromValue(value, errors);
        }
    } else if (bStoreExactDecimal(decimal)) {
        return true;
    }
    if (nGetBoundItemType() != ItemType::Text)
        return bImportThroughValue(ValueType::Numeric, errors);
    com::Bstr text;
    if (com::bFailed(com::VarBstrFromDec(&decimal, text.Out())))
        return bRefuseValue(VariantToText(m_form.variant), 10, errors);
    return bSetFromWideText(text.View(), errors);
}

bool CVariantValueBuffer::bImportThroughValue(ValueType sourceType, CErrorContext* errors) {
    // The order matters: after a failed conversion m_imported may still hold something of an
    // earlier row, which must not reach the item.
    return bCheckConversion(nVariantToTypedValue(m_form.variant, m_imported), sourceType, 2, errors) &&
           bSetFromValue(m_imported, errors);
}

bool CVariantValueBuffer::bImportBytes(CErrorContext* errors) {
    const com::ArrayData data(m_form.variant.parray);
    if (!data)
        return bCheckConversion(ResultCode::Incompatible, ValueType::Binary, 16, errors);
    return bSetBytes(data.GetBytes(), errors);
}

// To the provider.

// What the provider left in the VARIANT may be an object of its own, whose release runs its code.
bool CVariantValueBuffer::bClearVariant(CErrorContext* errors) {
    com::HResult cleared = com::kOk;
    try {
        cleared = m_form.variant.Clear();
    } catch (...) {
        m_form.variant.vt = VarType::Empty;  // not to be released a second time
        const IDriverPort* driver = pGetConnection() ? pGetConnection()->pGetDriver() : nullptr;
        // An exception is reported even where the caller gave no error context; the driver's own
        // context then takes it.
        if (!errors && driver)
            errors = &driver->ErrorContext();
        return bReport({errors, pGetConnection()}, ErrorId::UnexpectedException, BufferSite{5}, GetNames(),
                       u"OLE DB");
    }
    if (!com::bFailed(cleared))
        return true;
    _CXErrorModule17 error = MakeError(ErrorId::InvalidValue, BufferSite{4}, GetNames());
    SetHResultError(error, cleared);
    return bReport({errors, pGetConnection()}, error);
}

bool CVariantValueBuffer::bExportToSource(CErrorContext* errors) {
    if (!bClearVariant(errors))
        return false;
    // Null, Empty and Boolean set no shape of their own, so without this reset a parameter would
    // declare the size left by the previous value.
    m_form.shape = {};
    if (bIsNull()) {
        m_form.variant = Variant::Null();
        return true;
    }

    switch (const ValueType type = eGetValueType()) {
        case ValueType::Empty: return true;
        case ValueType::Boolean:
            // True is 1 here, not Automation's -1: the column may well be a number.
            m_form.variant = Variant::Make<com::VARIANT_BOOL>(VarType::Bool, GetScalar<int32_t>() != 0);
            return true;
        case ValueType::Int8: return bExportScalar<int8_t>(VarType::I1);
        case ValueType::Int16: return bExportScalar<int16_t>(VarType::I2);
        case ValueType::Int32: return bExportScalar<int32_t>(VarType::I4);
        case ValueType::UInt8: return bExportScalar<uint8_t>(VarType::UI1);
        case ValueType::UInt16: return bExportScalar<uint16_t>(VarType::UI2);
        case ValueType::UInt32: return bExportScalar<uint32_t>(VarType::UI4);
        case ValueType::Float: return bExportScalar<float>(VarType::R4);
        case ValueType::Double: return bExportScalar<double>(VarType::R8);
        case ValueType::Int64:
            return bCheckConversion(nInt64ToVariant(GetScalar<int64_t>(), m_form.variant, &m_form.shape),
                                    type, 11, errors);
        case ValueType::UInt64:
            return bCheckConversion(nUInt64ToVariant(GetScalar<uint64_t>(), m_form.variant, &m_form.shape),
                                    type, 12, errors);

        case ValueType::RefText:
        case ValueType::UnicodeString:
        case ValueType::WideChar: return bExportText(GetWideText());
        case ValueType::Char: return bExportText(WideFromNarrow(GetBytes(), nGetCodePage()));
        case ValueType::AnsiString:
        case ValueType::AnsiBuffer: return bExportNarrowText(errors);

        case ValueType::Link1:
        case ValueType::Link2:
            // As a typed value it is a host object, which has no bytes to store.
            if (eGetMode() == Mode::Typed)
                break;
            // Link1 travels as a 32-bit number, Link2 as raw bytes in the same way as Binary. In
            // typed mode both leave the switch and end in the UnsupportedType error.
            if (type == ValueType::Link1)
                return bExportScalar<int32_t>(VarType::I4);
            [[fallthrough]];
        case ValueType::Binary:
            return bCheckConversion(nBinaryToVariant(GetBytes(), m_form.variant, &m_form.shape), type, 13,
                                    errors);

        case ValueType::Currency:
        case ValueType::Numeric:
        case ValueType::DateTime:
        case ValueType::WideDate:
        case ValueType::WideTime:
        case ValueType::AnsiDate:
        case ValueType::AnsiTime: return bExportThroughValue(errors);
        default: break;
    }
    return bCheckConversion(ResultCode::UnsupportedType, eGetValueType(), 14, errors);
}

// An item may be narrower than its value: a boolean takes one byte there.
template <class T>
T CVariantValueBuffer::GetScalar() const {
    // Zeroed first, because the copy stops at the end of a shorter value. The single byte 01 of a
    // boolean item becomes the int32_t 1; a byte FF would become 255, since nothing extends the
    // sign.
    T scalar{};
    GetBytes().copy(reinterpret_cast<char*>(&scalar), sizeof scalar);
    return scalar;
}

// T must be the C++ type that belongs to the VARIANT type passed, since its size is what a
// parameter declares: I2 goes with int16_t and declares 2.
template <class T>
bool CVariantValueBuffer::bExportScalar(VarType type) {
    m_form.variant = Variant::Make(type, GetScalar<T>());
    m_form.shape.size = sizeof(T);
    return true;
}

// The text may lie at an odd address in a record image, so its terminator is sought in the copy.
bool CVariantValueBuffer::bExportText(TextView text) {
    m_form.variant = Variant::FromText(text);
    const TextView terminated(m_form.variant.bstrVal);
    // For AB followed by two null characters, the first copy has 4 characters, the size becomes 2,
    // and the VARIANT is built again from those 2. The size counts characters, not bytes. It is
    // taken first because terminated points into the string that the assignment replaces.
    m_form.shape.size = static_cast<int32_t>(terminated.size());
    if (terminated.size() < text.size())
        m_form.variant = Variant::FromText(terminated);
    return true;
}

// The host may describe as text what the database keeps as a number or a date.
bool CVariantValueBuffer::bExportNarrowText(CErrorContext* errors) {
    const ByteView bytes = UpToTerminator(GetBytes());
    const CWideString text = WideFromNarrow(bytes, nGetCodePage());
    // Bytes that give no text mean that the code page could not convert them. An item with no
    // bytes before its terminator is simply an empty text.
    if (text.bIsEmpty() && !bytes.empty())
        return bCheckConversion(ResultCode::CodePageFailed, eGetValueType(), 15, errors);
    switch (nGetSecondaryValueType()) {
        case ValueType::Numeric: return bSetDecimalFromText(text, errors);
        case ValueType::WideDate:
        case ValueType::DateTime: return bSetDateFromText(text, errors);
        default: return bExportText(text);
    }
}

// Every digit counts, leading zeros included, so a number written with 30 digits is sent whole as
// text instead of as a DECIMAL.
bool CVariantValueBuffer::bSetDecimalFromText(const CWideString& text, CErrorContext* errors) {
    // The system would round away the digits that a DECIMAL has no room for.
    if (std::ranges::count_if(text.View(), bIsDigit) > kDigitsOfAnyDecimal)
        return bExportText(text);
    com::DECIMAL decimal;
    if (com::bFailed(com::VarDecFromStr(text.pszGetText(), &decimal)))
        return bRefuseValue(text, 8, errors);
    m_form.variant = Variant::FromDecimal(decimal);
    m_form.shape = {sizeof decimal, kDigitsOfAnyDecimal};
    return true;
}

bool CVariantValueBuffer::bSetDateFromText(TextView text, CErrorContext* errors) {
    // An empty date text is NULL, not an error. A text that does not parse, or a moment that a
    // DATE cannot hold, is refused below with the text in the message.
    if (text.empty()) {
        m_form.variant = Variant::Null();
        return true;
    }
    const std::optional<CDateTime> moment = ParseDateText(text);
    com::DATE date = 0;
    if (!moment || !bMakeVariantDate(moment->ToSystemTime(), date))
        return bRefuseValue(text, 9, errors);
    m_form.variant = Variant::FromDate(date);
    return true;
}

bool CVariantValueBuffer::bExportThroughValue(CErrorContext* errors) {
    CTypedValue value;
    if (!bGetValue(value))
        return bRefuseValue(kUnknownValue, 6, errors);
    const CurrencyExport currency = bConnectionHas(*this, &DatabaseRules::roundsCurrency)
                                        ? CurrencyExport::Rounded
                                        : CurrencyExport::Exact;
    if (nTypedValueToVariant(value, m_form.variant, &m_form.shape, currency) == ResultCode::Ok)
        return true;
    // The conversion's own code is not passed on; the message shows the value instead. Numbers are
    // reported as refused values, dates and times as invalid ones.
    if (bIsNumberType(eGetValueType()))
        return bRefuseValue(DumpTypedValue(value), 6, errors);
    return bReport({errors, pGetConnection()}, ErrorId::InvalidDateTime, BufferSite{7}, GetNames(),
                   DumpTypedValue(value));
}

}  // namespace ov
