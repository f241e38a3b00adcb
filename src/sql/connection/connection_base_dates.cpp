// Dates, times and date-times as SQL literals.
#include <algorithm>

#include "foundation/text/format.h"
#include "foundation/text/sql_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/time/calendar.h"
#include "foundation/time/date_time.h"
#include "foundation/values/typed_value.h"
#include "framework/services/error_context.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/dialect.h"

namespace ov {

namespace {

constexpr uint32_t kBadDateSite = 8;
constexpr uint32_t kBadTimeSite = 9;

// Writes checked digits in the way of one dialect.
struct DateWriter {
    const DateLiterals& dialect;
    DateForm form;

    CWideString Date(TextView digits) const {
        const com::SYSTEMTIME at = ParsedDate(digits);
        // The digits go into the SQL verbatim here, so callers must have checked them. For
        // 20240131 the three ways give TO_DATE( '20240131', 'YYYYMMDD'), MDY(01,31,2024) and the
        // quoted 2024-01-31.
        if (dialect.syntax == DateSyntax::Conversion)
            return Format(u"TO_DATE( '%s', 'YYYYMMDD')", digits);
        if (dialect.syntax == DateSyntax::Constructor)
            return Format(u"MDY(%02d,%02d,%04d)", at.month, at.day, at.year);
        return Quoted(u"d", bIsZeroDate(digits) ? u"0000-00-00" : DayText(at));
    }

    CWideString Time(TextView digits) const {
        CDateTime time;
        time.ParseTime(digits);
        const com::SYSTEMTIME& at = time.ToSystemTime();
        if (dialect.syntax == DateSyntax::Conversion)
            return Format(u"TO_TIMESTAMP( '%s', 'HH24MISSFF3')", digits);
        // This form reaches only to the minute: 13:45:59 is written as 13:45.
        if (dialect.syntax == DateSyntax::Constructor)
            return Format(u"DATETIME(%02d:%02d) HOUR TO MINUTE", at.hour, at.minute);
        return Quoted(u"t", dialect.timeHasMilliseconds ? MillisecondsText(at) : SecondsText(at));
    }

    CWideString DateTime(TextView digits) const {
        com::SYSTEMTIME at = ParsedDate(digits);
        if (dialect.syntax == DateSyntax::Conversion)
            return Format(u"TO_TIMESTAMP( '%s', 'YYYYMMDDHH24MISSFF3')", digits);
        if (dialect.syntax == DateSyntax::Constructor)
            return Format(u"DATETIME(%s %s) YEAR TO FRACTION", DayText(at), MillisecondsText(at));
        // Only the quoted form gets this far, so yearForZero does not affect the other two.
        if (at.year == 0)
            at.year = static_cast<uint16_t>(dialect.yearForZero);
        const CWideString day = bIsZeroDate(digits) ? u"00000-00-00" : DayText(at);
        return Quoted(u"ts", day + u' ' + MillisecondsText(at));
    }

private:
    static com::SYSTEMTIME ParsedDate(TextView digits) {
        CDateTime date;
        date.ParseDate(digits);
        return date.ToSystemTime();
    }
    static CWideString DayText(const com::SYSTEMTIME& at) {
        return Format(u"%04d-%02d-%02d", at.year, at.month, at.day);
    }
    static CWideString SecondsText(const com::SYSTEMTIME& at) {
        return Format(u"%02d:%02d:%02d", at.hour, at.minute, at.second);
    }
    static CWideString MillisecondsText(const com::SYSTEMTIME& at) {
        return Format(u"%s.%03d", SecondsText(at), at.milliseconds);
    }

    // Looks at the first eight digits alone, so it serves dates and date-times alike.
    bool bIsZeroDate(TextView digits) const { return dialect.hasZeroDate && digits.starts_with(u"00000000"); }

    CWideString Quoted(TextView escapeWord, TextView text) const {
        return form == DateForm::Escaped ? Format(u"{%s '%s'}", escapeWord, text) : Format(u"'%s'", text);
    }
};

// A year of two digits would be moved into the century around 2000 on one of the ways to the database, and so
// would a month or a day of the year 0. That year alone is the empty date.
bool bIsNoDate(TextView digits) {
    constexpr size_t kYearDigits = 4;
    int year = 0;
    // Reads 2024 as 2, 20, 202, 2024. The arithmetic holds for digits only, so the caller tests
    // for them first. An empty text leaves the year at 0, and bIsDayOfYearZero then decides.
    for (const char16_t digit : digits.substr(0, kYearDigits))
        year = year * 10 + (digit - u'0');
    return year == 0 ? bIsDayOfYearZero(digits) : year < kFirstYear;
}

}  // namespace

bool CConnectionBase::bWriteDateLiteral(CSqlText& out, const CTypedValue& value, ItemType target,
                                        CErrorContext* errors) {
    return bWriteDateTimeLiteral(out, value, GetDialect().dates.form, target, errors);
}

bool CConnectionBase::bWriteDateTimeLiteral(CSqlText& out, const CTypedValue& value, DateForm form,
                                            ItemType target, CErrorContext* errors) {
    // Emptied before any check, so a refused value leaves no old text behind.
    out.Empty();
    // Taken from the original value, because the copy below is a string once converted. The type
    // decides both the error site and the kind of literal.
    const ValueType type = value.eGetType();
    const uint32_t site = bIsTimeDigitsType(type) ? kBadTimeSite : kBadDateSite;
    CTypedValue text = value;
    if (!bChangeType(text, ValueType::UnicodeString, site, errors))
        return false;

    CWideString digits = text.GetWideText();
    // Blanks alone become an empty text, which is later written as NULL.
    digits.TrimRight();
    // A date-time may have one space between its parts: "20240131 134500" becomes
    // "20240131134500". This must precede the digit check, which would refuse the space.
    if (type == ValueType::DateTime && digits.nCharAt(kDateDigits) == u' ')
        digits.Delete(kDateDigits, 1);
    // A date-time meant for a time column loses its date part below, so that part is not held to
    // the rules for dates.
    const bool hasDay =
        !bIsTimeDigitsType(type) && !(type == ValueType::DateTime && target == ItemType::Time);
    // An empty text passes the digit test. The order matters: bIsNoDate runs only on what has
    // proved to be digits.
    if (!std::all_of(digits.begin(), digits.end(), bIsDigit) || (hasDay && bIsNoDate(digits)))
        return bReport({errors, this}, ErrorId::InvalidValue, Site{SourceFile::ConnectionBase, site});

    // The writer refers to the dialect's settings without copying them and lives only for this
    // call.
    const DateWriter writer{GetDialect().dates, form};
    // The empty case comes first, since the writers expect digits. For a time column,
    // "20240131134500" is passed on as "134500"; any other target gets the whole date-time.
    if (digits.bIsEmpty())
        out << u"NULL";
    else if (bIsDateDigitsType(type))
        out << writer.Date(digits);
    else if (bIsTimeDigitsType(type))
        out << writer.Time(digits);
    else
        out << (target == ItemType::Time ? writer.Time(digits.Mid(kDateDigits)) : writer.DateTime(digits));
    return true;
}

}  // namespace ov
