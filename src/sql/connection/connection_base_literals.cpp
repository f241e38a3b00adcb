// Values as SQL literals. Whatever a value holds, it reaches the database as data: as a checked number,
// as checked digits, or between quotes that it cannot close.
#include <algorithm>

#include "foundation/text/format.h"
#include "foundation/text/sql_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/values/typed_value.h"
#include "framework/services/error_context.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/dialect.h"

namespace ov {

namespace {

// Each number tells in an error which place raised it. They share SourceFile::ConnectionBase with
// bDumpCapabilities, which uses 3, so a new one must differ from that too.
constexpr uint32_t kUnwritableValueSite = 10;
constexpr uint32_t kToTextSite = 11;
constexpr uint32_t kToTimeSite = 14;
constexpr uint32_t kToDateSite = 15;
constexpr uint32_t kToItemTypeSite = 16;

// Digits with an optional sign, point and exponent.
bool bIsNumberText(TextView text) {
    // Takes one character off the front if it belongs to the set, and otherwise leaves the text
    // alone. On empty text it gives false.
    const auto bTake = [&](TextView anyOf) {
        const bool taken = !text.empty() && anyOf.find(text.front()) != kNotFound;
        text.remove_prefix(taken ? 1 : 0);
        return taken;
    };
    const auto nTakeDigits = [&] {
        size_t count = 0;
        while (bTake(u"0123456789"))
            ++count;
        return count;
    };
    bTake(u"+-");
    size_t digits = nTakeDigits();
    if (bTake(u"."))
        digits += nTakeDigits();
    if (bTake(u"eE")) {
        bTake(u"+-");
        if (nTakeDigits() == 0)
            return false;
    }
    // Nothing may be left over, because text that passes is written into the statement without
    // quotes. So -.5e3 and 1. pass, while a lone point, 1e and 1 followed by a space do not.
    return digits > 0 && text.empty();
}

bool bIsBytesType(ValueType type) {
    return type == ValueType::Binary || type == ValueType::BufferRef || type == ValueType::CountedObjectA;
}

bool bIsTextItemType(ItemType type) {
    return bIsPlainTextType(nValueTypeFromItemType(type));
}

// Whether a database compares the number with a column of the other type just as well unconverted.
bool bComparesUnconverted(const CTypedValue& value, ValueType target) {
    using enum ValueType;
    // Relies on ValueType listing the signed integer types next to each other, from Int8 to Int64.
    const bool toSigned = target >= Int8 && target <= Int64;
    switch (value.eGetType()) {
        case Int16: return target == Int8;
        case Int32: return target == Int8 || target == Int16 || target == Float;
        case Int64:
            // A 64-bit value beyond the column's range could not be converted, so it is compared
            // as it is: 3000000000 stays, while 5 is converted. INT32_MAX itself counts as beyond.
            if (target == Int32)
                return value.Get<int64_t>() < INT32_MIN || value.Get<int64_t>() >= INT32_MAX;
            return toSigned || target == Float || target == Double;
        // Converting 2.5 for an integer column would lose the fraction and change what the
        // comparison finds.
        case Float: return toSigned;
        case Double: return toSigned || target == Float;
        default: return false;
    }
}

}  // namespace

// The host's code page stands in when the connection has none of its own for SQL.
CSqlText CConnectionBase::NewSqlText() const {
    return CSqlText(m_sqlCodePage == kDefaultCodePage ? m_hostCodePage : m_sqlCodePage, m_hostCodePage);
}

bool CConnectionBase::bWriteLiteral(CSqlText& out, const CTypedValue& value, LiteralTypes types,
                                    CErrorContext* errors) {
    out.Empty();
    if (value.bIsNullOrUntyped()) {
        out << u"NULL";
        return true;
    }
    if (types.target == ItemType::None)
        return bWriteValue(out, value, types.target, errors);

    // A value that does not fit its column is sent as it is: the database has the last word.
    CTypedValue converted = value;
    // Works on a copy, because a conversion that fails halfway may already have changed the value;
    // the original is then written instead. The failure has been entered in errors by that time,
    // but the result returned is that of the write alone.
    const bool fits = bConvertValueToItemType(converted, types, Conversion::Strict, errors);
    return bWriteValue(out, fits ? converted : value, types.target, errors);
}

// Chooses the form of the literal by the value's type, and the last branch takes every type not
// named before it. Expects an empty out, since some of the forms append to it.
bool CConnectionBase::bWriteValue(CSqlText& out, const CTypedValue& value, ItemType target,
                                  CErrorContext* errors) {
    const ValueType type = value.eGetType();
    if (type == ValueType::Boolean) {
        // Any number but 0 is true, so -1 is written as 1.
        out << (value.Get<int32_t>() != 0 ? u'1' : u'0');
    } else if (type == ValueType::DateTime || bIsDateDigitsType(type) || bIsTimeDigitsType(type)) {
        return bWriteDateLiteral(out, value, target, errors);
    } else if (bIsBytesType(type)) {
        return bWriteBytesLiteral(out, value.GetBytes(), target, errors);
    } else if (bIsAnsiTextType(type)) {
        // Narrow text ends at its first terminator. Wide text below loses just the zeros at its
        // end, and a zero further inside is refused.
        WriteTextLiteral(out, WideFromNarrow(UpToTerminator(value.GetBytes()), m_hostCodePage),
                         TextOrigin::CodePage);
    } else if (bIsWideTextType(type)) {
        TextView text = value.GetWideText();
        // AB followed by two zeros becomes AB. In text of zeros alone nothing is found, and not
        // found plus one wraps to 0, which leaves empty text.
        text = text.substr(0, text.find_last_not_of(u'\0') + 1);
        // A zero would end the statement's text in the middle of the literal.
        if (text.find(u'\0') != kNotFound)
            return bReport({errors, this}, ErrorId::InvalidValue,
                           Site{SourceFile::ConnectionBase, kUnwritableValueSite});
        WriteTextLiteral(out, text);
    } else {
        return bWriteNumberLiteral(out, value, errors);
    }
    return true;
}

void CConnectionBase::WriteTextLiteral(CSqlText& out, TextView text, TextOrigin origin) const {
    const Dialect& dialect = GetDialect();
    CWideString literal = u"'";
    for (const char16_t character : text) {
        literal += character;
        // Doubling keeps the character from ending the literal: O'Brien becomes 'O''Brien'. Where
        // the backslash escapes, a single one at the end of the text would swallow the closing
        // quote.
        if (character == u'\'' || (character == u'\\' && dialect.backslashEscapes))
            literal += character;
    }
    literal += u'\'';

    // Replaces what out held, unlike WriteBinaryLiteral, which appends.
    out.Empty();
    // Text that came from a code page gets no N, and neither does empty text, which is written as
    // two quotes.
    const bool marked = dialect.marksUnicodeLiterals && origin == TextOrigin::Unicode && !text.empty();
    if (marked)
        out << u'N';
    // In 8-bit SQL text, the database reads a marked literal as UTF-8.
    if (marked && !out.bIsWide())
        out.AppendBytes(NarrowFromWide(literal, kCodePageUtf8), out.nStorageCodePage());
    else
        out << literal;
}

bool CConnectionBase::bWriteBytesLiteral(CSqlText& out, ByteView bytes, ItemType target,
                                         CErrorContext* errors) {
    // A text column gets text even where the database has binary literals.
    const bool forText = bIsTextItemType(target);
    if (!m_binaryPrefix.bIsEmpty() && !forText) {
        WriteBinaryLiteral(out, bytes);
        return true;
    }
    // Without a binary literal, or for a text column, no bytes at all become NULL. The branch
    // above leaves that case to WriteBinaryLiteral.
    if (bytes.empty()) {
        out << u"NULL";
        return true;
    }

    // With no binary literal the bytes can only travel as text, and only ASCII is sure to arrive as the
    // same bytes. A text column wants the characters anyway.
    const CWideString text = WideFromNarrow(bytes, m_hostCodePage);
    const auto bIsAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    // For a text column the bytes must survive the way to wide text and back, which shows that the
    // host's code page could read them all. For another column a single byte from 0x80 up is
    // enough to refuse the value.
    const bool whole = forText ? NarrowFromWide(text, m_hostCodePage) == bytes
                               : std::all_of(bytes.begin(), bytes.end(), bIsAscii);
    if (!whole || bytes.find('\0') != kNotFound)
        return bReport({errors, this}, ErrorId::InvalidValue,
                       Site{SourceFile::ConnectionBase, kUnwritableValueSite});
    WriteTextLiteral(out, text, TextOrigin::CodePage);
    return true;
}

void CConnectionBase::WriteBinaryLiteral(CSqlText& out, ByteView bytes) const {
    // Some databases want two quotes here instead of a prefix with no digits after it.
    if (bytes.empty() && GetDialect().emptyBinaryAsText) {
        out << u"''";
        return;
    }
    constexpr TextView kHexDigits = u"0123456789ABCDEF";
    CWideString digits;
    for (const char byte : bytes) {
        // High half first, so 0x1F gives 1F. The cast matters where char is signed: a byte from
        // 0x80 up would be negative and index outside the digits.
        digits += kHexDigits[static_cast<unsigned char>(byte) >> 4];
        digits += kHexDigits[static_cast<unsigned char>(byte) & 0x0F];
    }
    out << m_binaryPrefix << digits << m_binarySuffix;
}

// Also takes the values of no known kind, whatever text the host makes of them.
bool CConnectionBase::bWriteNumberLiteral(CSqlText& out, const CTypedValue& value, CErrorContext* errors) {
    CTypedValue text = value;
    if (!bChangeType(text, ValueType::RefText, kToTextSite, errors))
        return false;

    CWideString number = UpToTerminator(text.GetWideText());
    // The host may write a decimal comma, which SQL would read as a separator between two values:
    // 3,14 becomes 3.14. Just number types are treated so; the commas of other values are part of
    // their text.
    if (bIsNumberType(value.eGetType()))
        std::replace(number.pGetBuffer(), number.pGetBuffer() + number.nLength(), u',', u'.');
    // What does not read as a number goes between quotes, so no unchecked text gets into the
    // statement bare.
    if (bIsNumberText(number))
        out << number;
    else
        WriteTextLiteral(out, number);
    return true;
}

// Changes the value in place towards the type of the target or, without a target, of the item
// itself. True also covers values left as they are on purpose, so a caller cannot take it to mean
// that the type is now the wanted one.
bool CConnectionBase::bConvertValueToItemType(CTypedValue& value, LiteralTypes types, Conversion conversion,
                                              CErrorContext* errors) {
    using enum ValueType;
    const ValueType from = value.eGetType();
    const ValueType to = nValueTypeFromItemType(types.target != ItemType::None ? types.target : types.own);
    if (to == Empty || from == to || (from == AnsiString && to == AnsiBuffer) ||
        (from == UnicodeString && to == RefText))
        return true;

    if (to != AnsiDate && to != AnsiTime && to != DateTime) {
        // Bytes stay bytes, because bWriteBytesLiteral picks their form from the target.
        if (bIsBytesType(from) || (conversion == Conversion::Lenient && bComparesUnconverted(value, to)))
            return true;
        return bChangeType(value, to, kToItemTypeSite, errors);
    }

    // A time has no day to give to a date column, so the empty date takes its place. The next test
    // still sees the type from before this change and ends here.
    if (bIsTimeDigitsType(from) && to == AnsiDate)
        value.SetAnsiDate({});
    if (bIsTimeDigitsType(from) || from == DateTime)
        return true;
    // Other values reach a date or time through text, and the digits in that text are then read as
    // the wanted type.
    if (!bChangeType(value, AnsiString, kToDateSite, errors))
        return false;
    if (types.own != ItemType::Time)
        return bChangeType(value, to, kToDateSite, errors);

    constexpr size_t kShortestTime = 4;  // HHMM
    std::string digits(value.GetAnsiText());
    // Zeros are added at the end up to HHMM: 12 becomes 1200 and 9 becomes 9000, while longer text
    // stays whole. The result is a time even if the target is a date with time.
    digits.resize(std::max(digits.size(), kShortestTime), '0');
    value.SetAnsiString(digits);
    return bChangeType(value, AnsiTime, kToTimeSite, errors);
}

// Without an error context the failure shows in the result alone.
bool CConnectionBase::bChangeType(CTypedValue& value, ValueType type, uint32_t site, CErrorContext* errors) {
    const ResultCode code = value.nChangeType(type);
    if (bFailed(code) && errors)
        errors->SetErrorFromCodes(code, value.eGetType(), type, {SourceFile::ConnectionBase, site}, this);
    return bSucceeded(code);
}

}  // namespace ov
