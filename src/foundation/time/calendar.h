#pragma once

#include <cstdint>

namespace ov {

constexpr bool bIsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The host's rule: every fourth year until the calendar reform.
inline constexpr int kReformYear = 1582;
constexpr bool bIsLeapYearSwitched(int year) {
    return year <= kReformYear ? year % 4 == 0 : bIsLeapYear(year);
}

// A year below 100 would be taken as one of two digits, in the century around 2000. Year 0 is the
// empty date of a bare time.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

// For a month of 1 to 12.
constexpr int nDaysInMonth(int month, bool leapYear) {
    constexpr uint8_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kLengths[month - 1] + (month == 2 && leapYear ? 1 : 0);
}

// Day 1 is 1 January 1800. The reform changes the leap rule, but no days are skipped for it.
constexpr int32_t nDayNumber(int year, int month, int day) {
    constexpr int32_t kDaysBefore1800 = 657'071;
    const int past = year - 1;
    const int ruled = past < kReformYear ? kReformYear : past;
    int32_t number = 365 * past + past / 4 - ruled / 100 + ruled / 400 + day - kDaysBefore1800;
    for (int earlier = 1; earlier < month; ++earlier)
        number += nDaysInMonth(earlier, bIsLeapYearSwitched(year));
    return number;
}

}  // namespace ov
