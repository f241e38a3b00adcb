/*
 * Turns the text or bytes that an engine returned into the VARIANT that the column's type calls
 * for. VariantOfCell picks the conversion by type; numbers go through Parse or CDecimalText, dates
 * and times through Moment, and the rest become texts or byte arrays. A text that does not fit its
 * type throws a Failure, which the write side also uses to check a value's range.
 */
#include <algorithm>
#include <charconv>

#include "testbed/ado/database/cell.h"
#include "testbed/ado/database/decimal_text.h"
#include "testbed/ado/database/moment.h"
#include "testbed/ado/failure.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;
using com::Variant;
using com::VarType;

// SQLite lets any column hold anything.
[[noreturn]] void ThrowUnreadable(std::string_view text) {
    throw Failure(oledb::kErrorsOccurred,
                  "The value '" + std::string(text) + "' is not of its column's type.", "22018");
}

// The whole text must be the number and must fit: for uint8_t, "12a" fails because of the rest and
// "300" because of the range.
template <class Number>
Number Parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end())
        ThrowUnreadable(text);
    return number;
}

CDecimalText ParseDecimal(const ColumnType& type, std::string_view text) {
    std::optional<CDecimalText> number = CDecimalText::Parse(text);
    if (!number)
        ThrowUnreadable(text);
    // A precision of 0 means that the type fixes no scale, so the digits stay as they were read.
    if (type.precision != 0)
        number->Rescale(type.scale);
    return std::move(*number);
}

Variant DecimalVariant(const CDecimalText& number) {
    const std::optional<com::DECIMAL> decimal = number.ToDecimal();
    // DECIMAL has 96 bits for its digits. A longer number is returned as text rather than losing
    // some.
    return decimal ? Variant::FromDecimal(*decimal) : TextVariant(number.ToText());
}

// CURRENCY counts ten-thousandths, so dropping the point is right only for a text with exactly
// four decimals: 12.5000 becomes 125000. The column's scale has to provide them.
Variant CurrencyVariant(const CDecimalText& number) {
    std::string units = number.ToText();
    std::erase(units, '.');
    return Variant::FromCurrency({Parse<int64_t>(units)});
}

Variant MomentVariant(DataType type, std::string_view text) {
    // MariaDB's zero date is no day of the calendar and has no DATE value, so it is read as NULL.
    if (text.starts_with("0000-00-00"))
        return Variant::Null();
    std::optional<Moment> moment = Moment::Parse(text);
    if (!moment)
        ThrowUnreadable(text);
    // The text may carry more than the type holds, so a date loses its time of day here, and a
    // time its day below.
    if (type == DataType::DBDate)
        moment->millisecond = 0;
    if (type == DataType::DBTime)
        moment->day = 0;
    return Variant::FromDate(moment->ToDate());
}

}  // namespace

Variant TextVariant(std::string_view utf8) {
    // The byte is taken as unsigned because a signed char would never exceed 0x7F.
    if (std::any_of(utf8.begin(), utf8.end(), [](unsigned char byte) { return byte > 0x7F; }))
        return Variant::FromText(FromUtf8(utf8));
    // In plain ASCII each byte is one UTF-16 unit, so the string is allocated at its final length
    // and filled directly, without a conversion in between.
    const com::BSTR text = com::SysAllocStringLen(nullptr, static_cast<uint32_t>(utf8.size()));
    if (!text)
        throw std::bad_alloc();
    std::copy(utf8.begin(), utf8.end(), text);
    return Variant::Make(VarType::Bstr, text);
}

Variant VariantOfCell(const ColumnType& type, CellView cell) {
    if (!cell)
        return Variant::Null();
    const std::string_view text = *cell;
    switch (type.type) {
        // Expects a number, 0 for false and anything else for true; a word such as "true" is
        // unreadable.
        case DataType::Boolean: return Variant::FromBool(Parse<int64_t>(text) != 0);
        case DataType::TinyInt: return Variant::FromInt8(Parse<int8_t>(text));
        case DataType::SmallInt: return Variant::FromInt16(Parse<int16_t>(text));
        case DataType::Integer: return Variant::FromInt32(Parse<int32_t>(text));
        case DataType::UnsignedTinyInt: return Variant::FromUInt8(Parse<uint8_t>(text));
        case DataType::UnsignedSmallInt: return Variant::FromUInt16(Parse<uint16_t>(text));
        case DataType::UnsignedInt: return Variant::FromUInt32(Parse<uint32_t>(text));
        case DataType::Single: return Variant::FromFloat(static_cast<float>(Parse<double>(text)));
        case DataType::Double: return Variant::FromDouble(Parse<double>(text));
        case DataType::BigInt:
        case DataType::UnsignedBigInt:
        case DataType::Numeric: return DecimalVariant(ParseDecimal(type, text));
        case DataType::Currency: return CurrencyVariant(ParseDecimal(type, text));
        case DataType::Date:
        case DataType::DBDate:
        case DataType::DBTime:
        case DataType::DBTimeStamp: return MomentVariant(type.type, text);
        case DataType::Guid:
            // Engines give the digits with or without braces and in either case; the client gets
            // one form, upper case in braces.
            return TextVariant(text.starts_with('{') ? UpperAscii(text) : '{' + UpperAscii(text) + '}');
        case DataType::Binary:
        case DataType::VarBinary:
        case DataType::LongVarBinary: return Variant::FromBytes(text);
        default: return TextVariant(text);
    }
}

}  // namespace ov::testbed::provider
