// The literals and parameters of a query. They leave the text and become values of the statement, so that
// each database gets them in its own spelling, or bound.
#include <algorithm>

#include "foundation/text/text_helpers.h"
#include "foundation/time/date_time.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/typed_value_buffer.h"
#include "sql/connection/dialect.h"
#include "sql/statement/query_writer.h"

namespace ov {

namespace {

// Empty for a value that is anything but digits.
CWideString DigitsOf(CTypedValue value) {
    if (bFailed(value.nChangeType(ValueType::UnicodeString)))
        return {};
    const TextView text = value.GetWideText();
    return std::all_of(text.begin(), text.end(), bIsDigit) ? text : TextView();
}

// Cut, or filled with zeros.
CWideString OfLength(CWideString digits, size_t length) {
    while (digits.nLength() < length)
        digits += u'0';
    digits.Truncate(length);
    return digits;
}

// A parameter's value comes with its quotes single, where a pattern has them doubled.
void DoubleQuotes(CTypedValue& value) {
    if (!bIsPlainTextType(value.eGetType()) || value.bIsNull() ||
        bFailed(value.nChangeType(ValueType::UnicodeString)))
        return;
    CWideStringBuilder text;
    text << value.GetWideText();
    text.ReplaceAll(u"'", u"''");
    value.SetUnicodeString(text);
}

}  // namespace

void CQueryWriter::WriteValueNode(ISqlNode& node, const Context& context) {
    const CTypedValue* const given = node.pGetValue();
    if (node.eGetCode() == NodeCode::Parameter) {
        CTypedValue value = given ? *given : CTypedValue();
        if (context.likeEscape)
            DoubleQuotes(value);
        WriteValue(std::move(value), context, ValueRefFlag::Named, node.pszGetName());
        SkipTo(RangeOf(node).end);
        return;
    }

    // Where a result column is named after its text, the literals of a select list stay.
    const bool stays = context.clause == Clause::SelectList && m_connection.GetDialect().namesResultsByText;
    if (given && !given->bIsNullOrUntyped() && !stays) {
        WriteValue(*given, context, ValueRefFlag::Lifted, {});
        SkipTo(RangeOf(node).end);
    } else if (constexpr TextView kIntroducer = u"utf8"; Rest().starts_with(kIntroducer)) {
        SkipTo(m_position + kIntroducer.size());
    }
}

void CQueryWriter::WriteValue(CTypedValue value, const Context& context, ValueRefFlags flags, TextView name) {
    const bool isPattern = context.likeEscape != 0 && bIsTextType(value.eGetType());
    const bool isDate = bAdaptToDateColumn(value, context);

    // Two markers are never the same expression to a database, so what is grouped by must have none.
    if (!isPattern && context.clause == Clause::SelectList && !m_query.Links().empty()) {
        CSqlText literal = m_connection.NewSqlText();
        m_failed |= !m_connection.bWriteLiteral(literal, value, {}, m_errors);
        Write(literal.Wide());
        return;
    }

    const Ref<CItemValueBuffer> buffer = pNewValueBufferHolding(m_connection, nullptr, value, m_errors);
    if (!buffer) {
        m_failed = true;
        return;
    }
    flags.Set(ValueRefFlag::LikePattern, isPattern);
    CSqlValueRef& reference = m_statement.AddValueRefAtEnd(*buffer, flags, name);
    if (isPattern)
        reference.SetEscapeCharacter(context.likeEscape);
    if (isDate)
        reference.SetDescription(context.against);
}

// The host writes dates and times as digits, and may leave the last ones out. Against such a column the
// digits become a whole value of its type or, where the column is read as digits, as many as it has.
// True in the first case. No other value takes its column's type: 1.5 must not become 2.
bool CQueryWriter::bAdaptToDateColumn(CTypedValue& value, const Context& context) const {
    constexpr int32_t kShortestTimeItem = 5;
    constexpr int32_t kLongestTimeItem = 10;

    const IItemDescription* const item = context.against;
    const ValueType wanted = item ? nValueTypeFromItemType(item->nGetType()) : ValueType::Empty;
    const ValueType type = value.eGetType();
    const bool isTime = wanted == ValueType::AnsiTime;
    if (value.bIsNull() || (!isTime && wanted != ValueType::AnsiDate && wanted != ValueType::DateTime))
        return false;
    // The host's empty date is NULL to the database.
    if (!isTime && bIsTextType(type) && value.GetBytes().empty()) {
        value.SetNull();
        return false;
    }
    const bool mayBeDigits =
        bIsPlainTextType(type) ||
        (isTime ? bIsTimeDigitsType(type) || type == ValueType::Int32 || type == ValueType::Int64
                : bIsDateDigitsType(type));
    const CWideString digits = mayBeDigits ? DigitsOf(value) : CWideString();
    if (digits.bIsEmpty())
        return false;

    if (isTime) {
        const int32_t size = item->nGetSize();
        if (size >= kShortestTimeItem && size <= kLongestTimeItem &&
            m_statement.bNeedsDateConversion(context.clause, ItemType::Time, context.parent)) {
            value.SetUnicodeString(OfLength(digits, static_cast<size_t>(size) - 1));
            return false;
        }
        value.SetTimeText(OfLength(digits, kLongestTimeItem - 1));
        return true;
    }

    CDateTime date;
    date.ParseDate(digits);
    // The year 0 has no days. Alone it is the host's empty date, and with a time the date of a bare time. Any
    // other date of that year stays a date of the host, which is refused as it is, before the column's type
    // could make nothing of it.
    if (date.ToSystemTime().year == 0) {
        const bool isNoDate = bIsDayOfYearZero(digits);
        if (digits.nLength() > kDateDigits && !isNoDate)
            value.SetTimeText(digits.Mid(kDateDigits));
        else
            value.SetDateText(digits.Left(kDateDigits));
        return !isNoDate;
    }
    if (wanted == ValueType::AnsiDate && digits.nLength() <= kDateDigits)
        value.SetDateText(date.FormatDate());
    else
        value.SetDateTime(date.ToDateTimeValue());
    return true;
}

}  // namespace ov
