/*
 * Turns digit texts into calendar fields and calendar fields back into text. Parsing reads fixed
 * columns and fills up missing digits; the two prefix methods first raise the prefix to its
 * successor and then parse that. Formatting walks a strftime pattern, writes the digit fields
 * itself and leaves the others to the C library, and a single failed field empties the whole
 * result. ParseDate and ParseTime check no upper limits, so an impossible field shows up only when
 * it is formatted.
 */
#include "foundation/time/date_time.h"

#include <algorithm>
#include <ctime>

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"
#include "foundation/time/calendar.h"
#include "foundation/time/digit_fields.h"

namespace ov {
namespace {

// The lowest value turns an absent or zero month or day into 1. A field cut short is padded: the
// month of "20241" is 10.
uint16_t nField(TextView digits, size_t first, size_t count, int lowest = 0) {
    return static_cast<uint16_t>(std::max(nReadDigitField(digits, first, count, ShortField::Pad), lowest));
}

// Where the fields begin in YYYYMMDDHHMMSSmmm.
enum Position : size_t { Month = 4, Day = 6, Hour = 8, Minute = 10, Second = 12, End = 17 };

// The highest digit that can stand at a position, given those before it.
int nHighestDigit(TextView digits, size_t position) {
    const auto tens = [&](int highest) { return highest / 10; };
    // For a highest value of 12, the second digit may reach 9 after a 0 and 2 after a 1; after a
    // larger digit it cannot be raised.
    const auto units = [&](int highest) {
        const int before = digits[position - 1] - u'0';
        return before < tens(highest) ? 9 : (before == tens(highest) ? highest % 10 : 0);
    };
    switch (position) {
        case Month: return tens(12);
        case Month + 1: return units(12);
        // A month above 12 has the length -1, so no day digit can be raised and the search moves
        // on to the month and the year.
        case Day: return tens(nDaysInMonthOfText(digits));
        case Day + 1: return units(nDaysInMonthOfText(digits));
        case Hour: return tens(23);
        case Hour + 1: return units(23);
        case Minute:
        case Second: return tens(59);
        default: return 9;
    }
}

// Raises the last digit that can be, no further left than `first`, and cuts the text after it.
bool bRaiseLastDigit(std::u16string& digits, size_t first) {
    // Works like a carry. In "20240229" neither day digit can go up, so the month's 2 becomes 3
    // and "202403" is left, which parses as 1 March.
    for (size_t position = digits.size(); position-- > first;) {
        if (digits[position] - u'0' < nHighestDigit(digits, position)) {
            ++digits[position];
            digits.resize(position + 1);
            return true;
        }
    }
    return false;
}

// The digits are added even when the number is out of range, so on false the caller must drop the
// text. The width may be 4 at most.
bool bAppendNumber(CWideString& text, size_t width, int number, int lowest, int highest) {
    char16_t digits[4];
    pWriteDigitField(digits, width, number);
    text += TextView(digits, width);
    return number >= lowest && number <= highest;
}

bool bAppendLibraryField(CWideString& text, char16_t field, const com::SYSTEMTIME& time) {
    // The field has to fit a plain ASCII char, and an impossible month could take nDayNumber
    // beyond its table of month lengths.
    if (field >= 0x80 || time.month < 1 || time.month > 12)
        return false;
    std::tm fields{};
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_wday = time.dayOfWeek % 7;
    // Counted from 0: 1 March 2024 gives 31 + 29 = 60.
    fields.tm_yday = nDayNumber(time.year, time.month, time.day) - nDayNumber(time.year, 1, 1);
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    fields.tm_isdst = -1;
    const char pattern[] = {'%', static_cast<char>(field), '\0'};
    char printed[64];
    const ByteView result(printed, std::strftime(printed, sizeof printed, pattern, &fields));
    // The step through unsigned char keeps bytes from 0x80 up from being widened as negative
    // numbers.
    for (const char character : result)
        text += static_cast<char16_t>(static_cast<unsigned char>(character));
    // Some C libraries print an unknown field back unchanged. That counts as a failure, as does no
    // output.
    return !result.empty() && result != pattern;
}

// The digit fields are ours: C libraries disagree on the width of early years.
bool bAppendField(CWideString& text, char16_t field, const com::SYSTEMTIME& time) {
    switch (field) {
        case u'Y': return bAppendNumber(text, 4, time.year, 0, kLastYear);
        case u'm': return bAppendNumber(text, 2, time.month, 1, 12);
        case u'd': return bAppendNumber(text, 2, time.day, 1, 31);
        case u'H': return bAppendNumber(text, 2, time.hour, 0, 23);
        case u'M': return bAppendNumber(text, 2, time.minute, 0, 59);
        case u'S': return bAppendNumber(text, 2, time.second, 0, 59);
        default: return bAppendLibraryField(text, field, time);
    }
}

CWideString WithMilliseconds(CWideString text, const com::SYSTEMTIME& time) {
    // An empty text is a failed Format and must not turn into three lone digits.
    if (text.bIsEmpty() || !bAppendNumber(text, 3, time.milliseconds, 0, 999))
        return {};
    return text;
}

int nCopyTerminated(TextView text, std::span<char16_t> buffer) {
    // The terminator needs a unit of its own, so a text exactly as long as the buffer does not
    // fit. An empty buffer is left alone and gives -1.
    const bool fits = text.size() < buffer.size();
    if (!buffer.empty())
        buffer[fits ? text.copy(buffer.data(), text.size()) : 0] = 0;
    return fits ? static_cast<int>(text.size()) : -1;
}

}  // namespace

CPackedDateTime CDateTime::ToDateTimeValue() const {
    CPackedDateTime value;
    value.nSetFromSystemTime(m_fields);
    return value;
}

void CDateTime::ParseDate(TextView digits) {
    Clear();
    m_fields.year = nField(digits, 0, 4);
    m_fields.month = nField(digits, Month, 2, 1);
    m_fields.day = nField(digits, Day, 2, 1);
    // Without a time part, the fields from the hour on stay 0 from Clear. A blank after the date
    // is skipped.
    if (digits.size() > Hour)
        ParseTime(digits.substr(digits[Hour] == u' ' ? Hour + 1 : Hour));
}

void CDateTime::ParseTime(TextView digits) {
    m_fields.hour = nField(digits, 0, 2);
    if (digits.size() > 2)
        m_fields.minute = nField(digits, 2, 2);
    if (digits.size() > 4)
        m_fields.second = nField(digits, 4, 2);
    // Padding makes hundredths work: the "50" at the end of "12345650" becomes 500 milliseconds.
    if (digits.size() > 6)
        m_fields.milliseconds = nField(digits, 6, 3);
}

bool CDateTime::bSetAfterPrefix(TextView prefix) {
    Clear();
    // Seventeen digits and the blank make 18 characters. A prefix with 18 digits keeps its length
    // here and is refused below.
    std::u16string digits(prefix.substr(0, End + 1));
    if (digits.size() > Hour && digits[Hour] == u' ')
        digits.erase(Hour, 1);
    if (digits.size() > End || !bRaiseLastDigit(digits, 0))
        return false;
    ParseDate(digits);
    return true;
}

bool CDateTime::bSetAfterTimePrefix(TextView prefix) {
    Clear();
    // Eight zeros stand in for the date, and raising stops at the hour: "1359" becomes 14:00,
    // while "2359" has no successor. ParseDate then reads the zeros as 1 January of year 0.
    std::u16string digits = std::u16string(Hour, u'0').append(prefix);
    if (digits.size() > End || !bRaiseLastDigit(digits, Hour))
        return false;
    ParseDate(digits);
    return true;
}

CWideString CDateTime::Format(TextView pattern) const {
    CWideString text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A lone % at the end of the pattern fails, while "%%" goes on to the library.
        if (pattern[i] != u'%')
            text += pattern[i];
        else if (++i == pattern.size() || !bAppendField(text, pattern[i], m_fields))
            return {};
    }
    return text;
}

size_t CDateTime::nFormatRaw(TextView pattern, std::span<char16_t> buffer) const {
    return static_cast<size_t>(std::max(nCopyTerminated(Format(pattern), buffer), 0));
}

CWideString CDateTime::FormatTimeMs() const {
    return WithMilliseconds(FormatTime(), m_fields);
}

CWideString CDateTime::FormatDateTimeMs() const {
    return WithMilliseconds(Format(u"%Y%m%d%H%M%S"), m_fields);
}

int nDaysInMonthOfText(TextView digits) {
    const int month = nField(digits, Month, 2, 1);
    // nField has raised a month of 0 to 1, so the index into the table of lengths is valid.
    return month > 12 ? -1 : nDaysInMonth(month, bIsLeapYear(nField(digits, 0, 4)));
}

bool bIsDayOfYearZero(TextView digits) {
    const TextView year = digits.substr(0, Month);
    // The length is tested first because the second substr needs four characters before it.
    // "00000101" gives true, "0000" and "00000000" give false.
    return year.size() == Month && year.find_first_not_of(u'0') == kNotFound &&
           digits.substr(Month, Hour - Month).find_first_not_of(u'0') != kNotFound;
}

std::optional<CDateTime> ParseDateText(TextView text) {
    constexpr size_t kDateAndTime = 15;
    const bool hasDate = text.size() == kDateAndTime;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!bIsDigit(text[i]) && !(hasDate && i == Hour && text[i] == u' '))
            return {};
    }
    CDateTime moment;
    switch (text.size()) {
        case 4:
        case 6:
        case 8:
        // Eight characters are a time with hundredths here, not a date. The date stays 1 January
        // of year 0.
        case 9: moment.ParseTime(text); return moment;
        case kDateAndTime:
            if (bIsDayOfYearZero(text))
                return {};
            moment.ParseDate(text);
            return moment;
        default: return {};
    }
}

int nFormatBounded(std::span<char16_t> buffer, TextView format, FormatArgs args) {
    return nCopyTerminated(FormatV(format, args), buffer);
}

}  // namespace ov
