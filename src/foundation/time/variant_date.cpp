#include "foundation/time/variant_date.h"

#include <cmath>

#include "foundation/time/calendar.h"
#include "foundation/time/packed_date_time.h"

namespace ov {

// In both directions the system converts the day alone. The time is the magnitude of the fraction, on either
// side of day 0.

bool bSplitVariantDate(com::DATE date, com::SYSTEMTIME& time) {
    if (!std::isfinite(date))
        return false;
    double day = std::trunc(date);
    auto milliseconds = static_cast<uint32_t>(std::lround(std::fabs(date - day) * kMillisecondsPerDay));
    if (milliseconds == kMillisecondsPerDay) {
        milliseconds = 0;
        day += 1;
    }
    com::SYSTEMTIME midnight;
    if (!com::VariantTimeToSystemTime(day, &midnight))
        return false;
    const uint32_t dateWord = CPackedDateTime::nMakeDateWord(midnight.year, midnight.month, midnight.day);
    time = CPackedDateTime(dateWord, milliseconds).ToSystemTime();
    time.dayOfWeek = midnight.dayOfWeek;
    return true;
}

bool bMakeVariantDate(const com::SYSTEMTIME& time, com::DATE& date) {
    // The system would roll 30 February over into March, and move the year 1 to 2001.
    if ((time.year != 0 && time.year < kFirstYear) || time.year > kLastYear || time.month < 1 ||
        time.month > 12 || time.day < 1 || time.day > nDaysInMonth(time.month, bIsLeapYear(time.year)))
        return false;
    CPackedDateTime clock;
    if (!clock.bSetHour(time.hour) || !clock.bSetMinute(time.minute) || !clock.bSetSecond(time.second) ||
        !clock.bSetMillisecond(time.milliseconds))
        return false;

    const com::SYSTEMTIME midnight{.year = time.year, .month = time.month, .day = time.day};
    com::DATE day = 0;
    if (!com::SystemTimeToVariantTime(&midnight, &day))
        return false;
    const double fraction = static_cast<double>(clock.nGetTimeWord()) / kMillisecondsPerDay;
    date = day < 0 ? day - fraction : day + fraction;
    return true;
}

}  // namespace ov
