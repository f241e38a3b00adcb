#include "foundation/time/variant_date.h"

#include <cmath>
#include <optional>

#include "foundation/time/calendar.h"
#include "foundation/time/packed_date_time.h"

namespace ov {

namespace {

// Day 0 is 30 December 1899; the system knows the days of the years 100 to 9999.
constexpr int32_t kFirstVariantDay = -657'434;
constexpr int32_t kLastVariantDay = 2'958'465;

// In both directions the system converts the day alone. The time is the magnitude of the fraction, on either
// side of day 0, and a fraction that rounds to a whole day begins the next one.
struct DayAndTime {
    double day;
    uint32_t milliseconds;
};

std::optional<DayAndTime> SplitDay(com::DATE date) {
    if (!std::isfinite(date))
        return {};
    const double day = std::trunc(date);
    // Rounded half away from zero, as lround would; the fraction of a number below a day is exact.
    const double exact = std::fabs(date - day) * kMillisecondsPerDay;
    auto milliseconds = static_cast<uint32_t>(exact);
    if (exact - milliseconds >= 0.5)
        ++milliseconds;
    if (milliseconds == kMillisecondsPerDay)
        return DayAndTime{day + 1, 0};
    return DayAndTime{day, milliseconds};
}

// The Gregorian calendar counted from 1 March of the year 0, where a leap day falls last, with each division
// by a length of the calendar done as a multiplication. Four centuries have 146,097 days, so four times the
// days, over that, count the centuries. Four years have 1,461 days; 2,939,745 over 2^32 is close enough to
// 1 / 1,461 to be exact within a century, and gives the year of the century above and the part of a year
// below. Months from March follow each other every 30.6 days, which 2,141 over 2^16 and its offset give to
// the day.
uint32_t nDateWordOfVariantDay(int32_t day) {
    constexpr int32_t kDaysFromEraStart = 693'899;                           // from 1 March 0 to day 0
    const auto sinceStart = static_cast<uint32_t>(day + kDaysFromEraStart);  // never negative in the range
    constexpr uint32_t kDaysPerFourCenturies = 146'097;
    const uint32_t quarterDays = 4 * sinceStart + 3;
    const uint32_t century = quarterDays / kDaysPerFourCenturies;
    const uint32_t dayOfCentury = quarterDays % kDaysPerFourCenturies / 4;

    constexpr uint32_t kYearFraction = 2'939'745;
    const uint64_t years = uint64_t{kYearFraction} * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<uint32_t>(years >> 32);
    const uint32_t dayOfYear = static_cast<uint32_t>(years) / kYearFraction / 4;

    const uint32_t months = 2'141 * dayOfYear + 197'913;
    const uint32_t monthFromMarch = months >> 16;  // 3 for March, up to 14 for February
    const uint32_t dayOfMonth = (months & 0xFFFF) / 2'141 + 1;
    const bool nextYear = dayOfYear >= 306;  // January and February
    const uint32_t year = 100 * century + yearOfCentury + (nextYear ? 1 : 0);
    return CPackedDateTime::nMakeDateWord(year, nextYear ? monthFromMarch - 12 : monthFromMarch, dayOfMonth);
}

}  // namespace

bool bSplitVariantDate(com::DATE date, com::SYSTEMTIME& time) {
    const std::optional<DayAndTime> split = SplitDay(date);
    com::SYSTEMTIME midnight;
    if (!split || !com::VariantTimeToSystemTime(split->day, &midnight))
        return false;
    const uint32_t dateWord = CPackedDateTime::nMakeDateWord(midnight.year, midnight.month, midnight.day);
    time = CPackedDateTime(dateWord, split->milliseconds).ToSystemTime();
    time.dayOfWeek = midnight.dayOfWeek;
    return true;
}

bool bUnpackVariantDate(com::DATE date, CPackedDateTime& moment) {
    const std::optional<DayAndTime> split = SplitDay(date);
    if (!split || split->day < kFirstVariantDay || split->day > kLastVariantDay)
        return false;
    moment = CPackedDateTime(nDateWordOfVariantDay(static_cast<int32_t>(split->day)), split->milliseconds);
    return true;
}

bool bMakeVariantDate(const com::SYSTEMTIME& time, com::DATE& date) {
    // The system would roll 30 February over into March, and move the year 1 to 2001 and 15 March of the
    // year 0 to 15 March 2000.
    const bool isEmptyDate = time.year == 0 && time.month == 1 && time.day == 1;
    if ((time.year < kFirstYear && !isEmptyDate) || time.year > kLastYear || time.month < 1 ||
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
