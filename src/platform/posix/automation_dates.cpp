#include <chrono>
#include <cmath>

#include "platform/automation_api.h"

namespace ov::com {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year{1899} / 12 / 30;
constexpr int kFirstDay = -657'434;  // 1 January 100
constexpr int kLastDay = 2'958'465;  // 31 December 9999
constexpr int kSecondsPerDay = 86'400;

// Years of two digits lie in the century around 2000.
int nFullYear(int year) {
    return year >= 100 ? year : year + (year < 50 ? 2000 : 1900);
}

}  // namespace

bool SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date) {
    if (time->year > 9999 || time->month < 1 || time->month > 12 || time->day > 31)
        return false;
    // A day past the end of its month runs into the next, as it does on Windows.
    const chrono::sys_days first = chrono::year{nFullYear(time->year)} / time->month / 1;
    const auto day = static_cast<double>((first - kDayZero).count() + time->day - 1);
    const double fraction = (time->hour * 3600.0 + time->minute * 60.0 + time->second) / kSecondsPerDay;
    *date = day < 0 ? day - fraction : day + fraction;
    return true;
}

bool VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) {
    if (std::isnan(date) || date <= kFirstDay - 1 || date >= kLastDay + 1)
        return false;
    const double whole = std::trunc(date);
    const auto rounded = static_cast<int>(std::lround(std::fabs(date - whole) * kSecondsPerDay));
    const int seconds = rounded % kSecondsPerDay;
    const chrono::sys_days day = kDayZero + chrono::days{static_cast<int>(whole) + rounded / kSecondsPerDay};
    const chrono::year_month_day calendar = day;
    *time = {.year = static_cast<uint16_t>(int{calendar.year()}),
             .month = static_cast<uint16_t>(unsigned{calendar.month()}),
             .dayOfWeek = static_cast<uint16_t>(chrono::weekday{day}.c_encoding()),
             .day = static_cast<uint16_t>(unsigned{calendar.day()}),
             .hour = static_cast<uint16_t>(seconds / 3600),
             .minute = static_cast<uint16_t>(seconds / 60 % 60),
             .second = static_cast<uint16_t>(seconds % 60)};
    return true;
}

}  // namespace ov::com
