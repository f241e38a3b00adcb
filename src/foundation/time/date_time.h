#pragma once

#include <optional>
#include <span>

#include "foundation/text/wide_string.h"
#include "foundation/time/packed_date_time.h"

namespace ov {

// A date and time in calendar fields, between the host's digit texts and the system's forms. It checks no
// range. It starts as the empty date: 1 January of year 0, at midnight.
class CDateTime {
public:
    CDateTime() = default;
    explicit CDateTime(const com::SYSTEMTIME& time) : m_fields(time) {}

    void Clear() { *this = {}; }
    const com::SYSTEMTIME& ToSystemTime() const { return m_fields; }
    CPackedDateTime ToDateTimeValue() const;

    // Read any leading part of "YYYYMMDD[ ]HHMMSSmmm" or "HHMMSSmmm"; missing digits count as 0. ParseDate
    // clears the value first, while ParseTime keeps the fields that its text does not reach.
    void ParseDate(TextView digits);
    void ParseTime(TextView digits);

    // The first instant after all those whose digits begin with the prefix. False when there is none.
    bool bSetAfterPrefix(TextView prefix);
    bool bSetAfterTimePrefix(TextView prefix);

    // The fields of strftime. Empty when the pattern names an unknown field or one that is out of range.
    CWideString Format(TextView pattern) const;
    // The same with a terminator. Answers the length, or 0 with an empty text when it does not fit.
    size_t nFormatRaw(TextView pattern, std::span<char16_t> buffer) const;
    CWideString FormatDate() const { return Format(u"%Y%m%d"); }
    CWideString FormatHourMinute() const { return Format(u"%H%M"); }
    CWideString FormatTime() const { return Format(u"%H%M%S"); }
    CWideString FormatDateTime() const { return Format(u"%Y%m%d %H%M%S"); }
    CWideString FormatTimeMs() const;      // HHMMSSmmm
    CWideString FormatDateTimeMs() const;  // YYYYMMDDHHMMSSmmm

private:
    com::SYSTEMTIME m_fields{.month = 1, .day = 1};
};

// The length of the month that a date's leading digits name, or -1 for a month above 12.
int nDaysInMonthOfText(TextView digits);

// Whether the digits of a date give the year 0 a month or a day. No such date exists, and the system would
// move it into the century around 2000: the year 0 stands alone, as the host's empty date and the date of a
// bare time.
bool bIsDayOfYearZero(TextView digits);

// The moment of a text that fills a date or time column. The lengths tell its forms apart: HHMM, HHMMSS, with
// hundredths or milliseconds, and "YYYYMMDD HHMMSS". None for any other length, for a character other than a
// digit or that blank, which would read as a 0, and for a day of the year 0.
std::optional<CDateTime> ParseDateText(TextView text);

// Formats as Format does, with a terminator. Answers the length, or -1 when it does not fit.
int nFormatBounded(std::span<char16_t> buffer, TextView format, FormatArgs args);

}  // namespace ov
