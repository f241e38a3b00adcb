/*
 * Keeps a moment in two words, a packed date and the milliseconds since midnight, and sets,
 * shifts, reads and writes them. The bSet methods check one field and shorten the day to its
 * month, while reading from digits stores what it finds without a range check. Adding milliseconds
 * settles the time word and passes whole days on to the date, which is turned into a day number
 * and back. A date word of 0 means no date and stays so when days are added.
 */
#include "foundation/time/packed_date_time.h"

#include <algorithm>

#include "foundation/time/calendar.h"
#include "foundation/time/digit_fields.h"

namespace ov {
namespace {

constexpr int kMillisecondsPerHour = 3'600'000;
constexpr int kMillisecondsPerMinute = 60'000;
constexpr int kMillisecondsPerSecond = 1000;

bool bWithin(int64_t value, int low, int high) {
    return value >= low && value <= high;
}

int nMonthLength(int year, int month) {
    // Must follow the same leap rule as nDayNumber, or nDateWordOfDay would not undo it.
    return nDaysInMonth(month, bIsLeapYearSwitched(year));
}

uint32_t nDateWordOfDay(int32_t dayNumber) {
    // No year is shorter than 365 days, so the guess is never too early and only has to step back.
    // Day 60 is first put in 1801, then in 1800, and 60 - 31 - 28 leaves 1 March.
    int year = (dayNumber - nDayNumber(1, 1, 1)) / 365 + 1;
    while (nDayNumber(year, 1, 1) > dayNumber)
        --year;
    int month = 1;
    int day = dayNumber - nDayNumber(year, 1, 1) + 1;
    for (; day > nMonthLength(year, month); ++month)
        day -= nMonthLength(year, month);
    return CPackedDateTime::nMakeDateWord(year, month, day);
}

template <class Char>
void WriteDate(const CPackedDateTime& value, Char* text, size_t count) {
    // All digits are made first and then cut to the count, so a count of 4 gives just the year.
    // The text needs one more unit for the terminator.
    Char digits[kDateDigits];
    Char* next = pWriteDigitField(digits, 4, value.nGetYear());
    next = pWriteDigitField(next, 2, value.nGetMonth());
    pWriteDigitField(next, 2, value.nGetDay());
    *std::copy_n(digits, std::min(count, kDateDigits), text) = 0;
}

template <class Char>
void WriteTime(const CPackedDateTime& value, Char* text, size_t count) {
    // A count of 6 leaves out the milliseconds.
    Char digits[kTimeDigits];
    Char* next = pWriteDigitField(digits, 2, value.nGetHour());
    next = pWriteDigitField(next, 2, value.nGetMinute());
    next = pWriteDigitField(next, 2, value.nGetSecond());
    pWriteDigitField(next, 3, value.nGetMillisecond());
    *std::copy_n(digits, std::min(count, kTimeDigits), text) = 0;
}

template <auto ReadField, class Text>
uint32_t nReadDateWord(Text digits) {
    // A field cut short counts as 0 and is not padded, so "2024013" has the day 0.
    return CPackedDateTime::nMakeDateWord(ReadField(digits, 0, 4, ShortField::Zero),
                                          ReadField(digits, 4, 2, ShortField::Zero),
                                          ReadField(digits, 6, 2, ShortField::Zero));
}

template <auto ReadField, class Text>
uint32_t nReadTimeWord(Text digits) {
    // Only the milliseconds are padded: "0130005" gives 5,400,000 + 500.
    return ReadField(digits, 0, 2, ShortField::Zero) * kMillisecondsPerHour +
           ReadField(digits, 2, 2, ShortField::Zero) * kMillisecondsPerMinute +
           ReadField(digits, 4, 2, ShortField::Zero) * kMillisecondsPerSecond +
           ReadField(digits, 6, 3, ShortField::Pad);
}

}  // namespace

bool CPackedDateTime::bHasValidDate() const {
    // The month is tested before nMonthLength uses it as a table index.
    return bWithin(nGetYear(), 1, kLastYear) && bWithin(nGetMonth(), 1, 12) &&
           bWithin(nGetDay(), 1, nMonthLength(nGetYear(), nGetMonth()));
}

void CPackedDateTime::SetDate(int year, int month, int day) {
    // 31 January moved to April becomes 30 April. For year 0 or an impossible month the day is
    // kept as given.
    if (year != 0 && bWithin(month, 1, 12))
        day = std::min(day, nMonthLength(year, month));
    m_date = nMakeDateWord(year, month, day);
}

bool CPackedDateTime::bSetYear(int year) {
    if (!bWithin(year, 1, kLastYear))
        return false;
    // 29 February 2024 moved to 2023 becomes 28 February.
    SetDate(year, nGetMonth(), nGetDay());
    return true;
}

bool CPackedDateTime::bSetMonth(int month) {
    if (!bWithin(month, 1, 12))
        return false;
    SetDate(nGetYear(), month, nGetDay());
    return true;
}

bool CPackedDateTime::bSetDay(int day) {
    if (!bWithin(day, 1, 31))
        return false;
    SetDate(nGetYear(), nGetMonth(), day);
    return true;
}

bool CPackedDateTime::bSetTimeField(int value, int old, int limit, int unit) {
    if (!bWithin(value, 0, limit - 1))
        return false;
    // Adding only the difference leaves the other time fields alone. Unsigned wrap-round makes a
    // decrease work: going from hour 10 to 8 takes off 7,200,000.
    m_time += static_cast<uint32_t>(value - old) * static_cast<uint32_t>(unit);
    return true;
}

bool CPackedDateTime::bSetHour(int hour) {
    return bSetTimeField(hour, nGetHour(), 24, kMillisecondsPerHour);
}

bool CPackedDateTime::bSetMinute(int minute) {
    return bSetTimeField(minute, nGetMinute(), 60, kMillisecondsPerMinute);
}

bool CPackedDateTime::bSetSecond(int second) {
    return bSetTimeField(second, nGetSecond(), 60, kMillisecondsPerSecond);
}

bool CPackedDateTime::bSetMillisecond(int millisecond) {
    return bSetTimeField(millisecond, nGetMillisecond(), kMillisecondsPerSecond, 1);
}

bool CPackedDateTime::nSetFromSystemTime(const com::SYSTEMTIME& time) {
    // Year and month come before the day, so that the day is shortened to the new month and not to
    // the old one. A refused field keeps its old value.
    bSetYear(time.year);
    bSetMonth(time.month);
    bSetDay(time.day);
    bSetHour(time.hour);
    bSetMinute(time.minute);
    bSetSecond(time.second);
    return bSetMillisecond(time.milliseconds);
}

com::SYSTEMTIME CPackedDateTime::ToSystemTime() const {
    // The day of the week is not worked out.
    return {.year = static_cast<uint16_t>(nGetYear()),
            .month = static_cast<uint16_t>(nGetMonth()),
            .day = static_cast<uint16_t>(nGetDay()),
            .hour = static_cast<uint16_t>(nGetHour()),
            .minute = static_cast<uint16_t>(nGetMinute()),
            .second = static_cast<uint16_t>(nGetSecond()),
            .milliseconds = static_cast<uint16_t>(nGetMillisecond())};
}

bool CPackedDateTime::bAddDays(int32_t days) {
    // Without a date there is nothing to move, and that counts as success.
    if (m_date == 0)
        return true;
    if (!bHasValidDate())
        return false;
    // 64 bits keep an extreme number of days from overflowing before the range test. On failure
    // the date is unchanged.
    const int64_t number = int64_t{nDayNumber(nGetYear(), nGetMonth(), nGetDay())} + days;
    if (!bWithin(number, nDayNumber(1, 1, 1), nDayNumber(kLastYear, 12, 31)))
        return false;
    m_date = nDateWordOfDay(static_cast<int32_t>(number));
    return true;
}

bool CPackedDateTime::bAddMilliseconds(int64_t milliseconds) {
    // The day added to the time keeps it positive, and is taken off the carry.
    const int64_t time = m_time + milliseconds % kMillisecondsPerDay + kMillisecondsPerDay;
    // With the time at 0, adding -1 gives the time 86,399,999 and a carry of 0 + 0 - 1 = -1 day.
    const int64_t days = milliseconds / kMillisecondsPerDay + time / kMillisecondsPerDay - 1;
    m_time = static_cast<uint32_t>(time % kMillisecondsPerDay);
    // The clamp keeps a huge carry from wrapping into a plausible number of days; with a valid
    // date, bAddDays then refuses it.
    return days == 0 || bAddDays(static_cast<int32_t>(std::clamp<int64_t>(days, INT32_MIN, INT32_MAX)));
}

void CPackedDateTime::FormatDateDigits(char16_t* text, size_t count) const {
    WriteDate(*this, text, count);
}

void CPackedDateTime::FormatTimeDigits(char16_t* text, size_t count) const {
    WriteTime(*this, text, count);
}

void CPackedDateTime::FormatDateDigitsA(char* text, size_t count) const {
    WriteDate(*this, text, count);
}

void CPackedDateTime::FormatTimeDigitsA(char* text, size_t count) const {
    WriteTime(*this, text, count);
}

// Replaces the date word and leaves the time. bHasValidDate tells afterwards whether the digits
// named a real day.
void CPackedDateTime::SetDateFromDigits(TextView digits) {
    m_date = nReadDateWord<nReadDigitField>(digits);
}

void CPackedDateTime::SetTimeFromDigits(TextView digits) {
    m_time = nReadTimeWord<nReadDigitField>(digits);
}

void CPackedDateTime::SetDateFromDigitsA(ByteView digits) {
    m_date = nReadDateWord<nReadDigitFieldA>(digits);
}

void CPackedDateTime::SetTimeFromDigitsA(ByteView digits) {
    m_time = nReadTimeWord<nReadDigitFieldA>(digits);
}

}  // namespace ov
