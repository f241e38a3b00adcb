/*
 * Turns VARIANTs into the form in which cells are kept, and cells or parameters into SQL literals.
 * CellOfVariant chooses by the column's family, and each family's function converts, rounds and
 * checks the value, throwing a Failure with state 22018 for a wrong type or 22003 for one that is
 * too large. LiteralOfCell then quotes a cell by its column's type, while LiteralOfVariant has
 * just the VARIANT's own type to go by. TextOf is the common step for most values that are not
 * bytes.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "testbed/ado/database/cell.h"
#include "testbed/ado/database/decimal_text.h"
#include "testbed/ado/database/moment.h"
#include "testbed/ado/failure.h"
#include "testbed/ado/utf8.h"

namespace ov::testbed::provider {
namespace {

using ado::DataType;
using com::VARIANT;
using com::VarType;

[[noreturn]] void ThrowMismatch() {
    throw Failure(oledb::kErrorsOccurred, "The value cannot be converted to the type of its column.",
                  "22018");
}

[[noreturn]] void ThrowTooLarge() {
    throw Failure(oledb::kErrorsOccurred, "The value is too large for its column.", "22003");
}

// An Empty VARIANT, which is what an unset variable of a script holds, is stored as NULL too.
bool bIsNull(const VARIANT& value) {
    return value.vt == VarType::Null || value.vt == VarType::Empty;
}

// The shortest text that reads back as the same number.
template <class Real>
std::string RealText(Real real) {
    // Infinity and NaN would otherwise be written as words, which are no numbers to the engine.
    if (!std::isfinite(real))
        ThrowTooLarge();
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, real).ptr};
}

// Accepts a date, a double with the same meaning, or a text that Moment can parse. A date and a
// double share their place in the VARIANT's union, so value.date serves for both.
Moment MomentOf(const VARIANT& value) {
    std::optional<Moment> moment;
    if (value.vt == VarType::Date || value.vt == VarType::R8)
        moment = Moment::FromDate(value.date);
    else if (value.vt == VarType::Bstr)
        moment = Moment::Parse(ToUtf8(com::ViewOfBstr(value.bstrVal)));
    if (!moment)
        ThrowMismatch();
    return *moment;
}

std::string TextOf(const VARIANT& value) {
    switch (value.vt) {
        // As a digit, so that a Boolean can also go into a numeric column; VARIANT's own true
        // would be -1.
        case VarType::Bool: return value.boolVal ? "1" : "0";
        case VarType::I1: return std::to_string(value.cVal);
        case VarType::I2: return std::to_string(value.iVal);
        case VarType::I4:
        case VarType::Int: return std::to_string(value.lVal);
        case VarType::I8: return std::to_string(value.llVal);
        case VarType::UI1: return std::to_string(value.bVal);
        case VarType::UI2: return std::to_string(value.uiVal);
        case VarType::UI4:
        case VarType::UInt: return std::to_string(value.ulVal);
        case VarType::UI8: return std::to_string(value.ullVal);
        case VarType::R4: return RealText(value.fltVal);
        case VarType::R8: return RealText(value.dblVal);
        // The value is stored in ten-thousandths: 125000 units become "125000e-4", which is 12.5.
        // No floating point is involved, so no digit is lost.
        case VarType::Cy: return CDecimalText::Parse(std::to_string(value.cyVal.units) + "e-4")->ToText();
        case VarType::Decimal: return CDecimalText::FromDecimal(value.GetDecimal()).ToText();
        case VarType::Date: return MomentOf(value).ShortestText();
        case VarType::Bstr: return ToUtf8(com::ViewOfBstr(value.bstrVal));
        // Byte arrays end here as well, so callers that accept them must handle them first.
        default: ThrowMismatch();
    }
}

// A text goes into a binary column as its UTF-16 bytes.
std::string BytesOf(const VARIANT& value) {
    if (value.vt == VarType::ByteArray)
        return std::string(com::ArrayData(value.parray).GetBytes());
    if (value.vt != VarType::Bstr)
        ThrowMismatch();
    const std::u16string_view text = com::ViewOfBstr(value.bstrVal);
    // The length is in bytes, two for each UTF-16 unit: "AB" gives four.
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

// Bytes go into a column of wide texts as UTF-16, and into any other as they are.
std::string TextOfBytes(const ColumnType& type, const std::string& bytes) {
    if (type.type == DataType::VarChar || type.type == DataType::LongVarChar)
        return bytes;
    // Two bytes make one unit, and an odd last byte is left out: five bytes give two units, and
    // only four bytes are copied.
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(char16_t));
    return ToUtf8(text);
}

// A date counts as its serial number of days here, with the time as a fraction, because TextOf
// would give a calendar text that is no number.
CDecimalText NumberOf(const VARIANT& value) {
    std::optional<CDecimalText> number =
        CDecimalText::Parse(value.vt == VarType::Date ? RealText(value.date) : TextOf(value));
    if (!number)
        ThrowMismatch();
    return std::move(*number);
}

// Makes the text for integers, decimals and currency. The checks go from the digit count to
// BigInt's range and at last to a trial read, which catches, for example, 300 in an
// UnsignedTinyInt column.
std::string ExactCell(const ColumnType& type, const VARIANT& value) {
    CDecimalText number = NumberOf(value);
    // Without a precision there is nothing to round to or to check against.
    if (type.precision == 0)
        return number.ToText();
    // Rounding comes before the count because it can add a digit: with precision 4 and scale 2,
    // 99.996 becomes 100.00, which has five digits and is too large.
    number.Rescale(type.scale);
    if (number.nGetDigitCount() > static_cast<size_t>(type.precision))
        ThrowTooLarge();

    std::string text = number.ToText();
    int64_t wide = 0;
    // BigInt needs its own check, since reading it back goes through DECIMAL, which holds more
    // than 64 bits. The digit count is not enough either: 9999999999999999999 has 19 digits, as
    // has the largest int64_t, 9223372036854775807.
    if (type.type == DataType::BigInt &&
        std::from_chars(text.data(), text.data() + text.size(), wide).ec != std::errc())
        ThrowTooLarge();
    // What cannot be read back is out of the type's range.
    if (type.type != DataType::Numeric)
        VariantOfCell(type, text);
    return text;
}

std::string RealCell(const ColumnType& type, const VARIANT& value) {
    double real = value.vt == VarType::R4 ? value.fltVal : value.dblVal;
    // For other types the value read above means nothing and is replaced by the number parsed from
    // the text.
    if (value.vt != VarType::R4 && value.vt != VarType::R8) {
        const std::string text = NumberOf(value).ToText();
        std::from_chars(text.data(), text.data() + text.size(), real);
    }
    // A Single is narrowed before it is written, so 0.1 is stored as "0.1". A float that goes into
    // a Double column is written with the digits of its exact value, 0.10000000149011612.
    return type.type == DataType::Single ? RealText(static_cast<float>(real)) : RealText(real);
}

std::string MomentCell(const ColumnType& type, const VARIANT& value) {
    const Moment moment = MomentOf(value);
    return type.type == DataType::DBDate   ? moment.DateText()
           : type.type == DataType::DBTime ? moment.TimeText()
                                           : moment.FullText();
}

std::string GuidCell(const VARIANT& value) {
    constexpr int kGuidDigits = 32;
    std::string text = UpperAscii(TextOf(value));
    std::erase_if(text, [](char character) { return character == '{' || character == '}'; });
    // Only hexadecimal digits are counted, so hyphens may be there or not, and they stay in the
    // cell. The parameter is unsigned because isxdigit must not be given a negative char.
    if (std::count_if(text.begin(), text.end(), [](unsigned char digit) { return std::isxdigit(digit); }) !=
        kGuidDigits)
        ThrowMismatch();
    return text;
}

std::string SizedCell(const ColumnType& type, std::string content) {
    // In UTF-8, the bytes after a character's first have the form 10xxxxxx. Skipping them counts
    // characters: "é" is two bytes but one character.
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    const size_t length = type.eGetFamily() == Family::Bytes
                              ? content.size()
                              : std::count_if(content.begin(), content.end(), startsCharacter);
    // Too long a value is refused, not cut. The size is in bytes for binary columns and in
    // characters for texts.
    if (length > static_cast<size_t>(type.size))
        ThrowTooLarge();
    return content;
}

}  // namespace

Cell CellOfVariant(const ColumnType& type, const VARIANT& value) {
    if (bIsNull(value))
        return std::nullopt;
    switch (type.eGetFamily()) {
        // Zero has no digits in CDecimalText's count, so any other number, such as -1 or 0.5,
        // becomes "1".
        case Family::Boolean: return NumberOf(value).nGetDigitCount() != 0 ? "1" : "0";
        case Family::Integer:
        case Family::Decimal: return ExactCell(type, value);
        case Family::Real: return RealCell(type, value);
        case Family::Moment: return MomentCell(type, value);
        case Family::Guid: return GuidCell(value);
        case Family::Bytes: return SizedCell(type, BytesOf(value));
        case Family::Text: break;
    }
    return SizedCell(type,
                     value.vt == VarType::ByteArray ? TextOfBytes(type, BytesOf(value)) : TextOf(value));
}

// Writes a cell as it was read, with no rounding, so that a comparison finds the same row again.
std::string LiteralOfCell(const EngineTraits& engine, const ColumnType& type, CellView cell) {
    if (!cell)
        return "NULL";
    switch (type.eGetFamily()) {
        case Family::Bytes: return engine.QuoteBytes(*cell);
        // Unquoted, because MariaDB compares a text with a number as two reals.
        case Family::Integer:
        // An SQLite column of numbers may hold a text such as abc. Whatever does not parse as a
        // number is quoted.
        case Family::Decimal:
        case Family::Real: return CDecimalText::Parse(*cell) ? std::string(*cell) : engine.QuoteText(*cell);
        default: return engine.QuoteText(*cell);
    }
}

std::string LiteralOfVariant(const EngineTraits& engine, const VARIANT& value) {
    if (bIsNull(value))
        return "NULL";
    switch (value.vt) {
        // No column tells the type here, so the literal itself has to say that it is a Boolean,
        // unlike the "1" and "0" of a cell.
        case VarType::Bool: return value.boolVal ? "TRUE" : "FALSE";
        case VarType::Bstr: return engine.QuoteText(TextOf(value));
        case VarType::ByteArray: return engine.QuoteBytes(BytesOf(value));
        case VarType::Date: {
            const Moment moment = MomentOf(value);
            return engine.QuoteText(engine.coercesMoments ? moment.FullText() : moment.DayAndTimeText());
        }
        default: break;
    }
    // In parentheses, so that its minus cannot join another and start a comment.
    const bool exactSingle = value.vt == VarType::R4 && engine.storesSingles;
    // Where the engine stores singles, the float is written with all digits of its exact value,
    // since 0.1f widened to a double is 0.10000000149011612 and does not equal 0.1.
    const std::string number = exactSingle ? RealText(double{value.fltVal}) : TextOf(value);
    return number.starts_with('-') ? '(' + number + ')' : number;
}

}  // namespace ov::testbed::provider
