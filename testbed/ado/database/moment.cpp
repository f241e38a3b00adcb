#include "testbed/ado/database/moment.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace ov::testbed::provider {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / chrono::December / 30;
constexpr int32_t kFirstDay = -657434;
constexpr int32_t kLastDay = 2958465;
constexpr int32_t kMillisecondsPerDay = 86'400'000;

bool bSkip(std::string_view& text, char mark) {
    if (!text.starts_with(mark))
        return false;
    text.remove_prefix(1);
    return true;
}

bool bTakeDigits(std::string_view& text, size_t count, int& number) {
    number = 0;
    for (size_t at = 0; at < count; ++at) {
        if (at == text.size() || text[at] < '0' || text[at] > '9')
            return false;
        number = number * 10 + (text[at] - '0');
    }
    text.remove_prefix(count);
    return true;
}

bool bTakeDay(std::string_view& text, int32_t& dayNumber) {
    int year = 0, month = 0, day = 0;
    if (!(bTakeDigits(text, 4, year) && bSkip(text, '-') && bTakeDigits(text, 2, month) && bSkip(text, '-') &&
          bTakeDigits(text, 2, day)))
        return false;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    dayNumber = static_cast<int32_t>((chrono::sys_days(date) - kDayZero).count());
    return date.ok();
}

bool bTakeTime(std::string_view& text, int32_t& millisecond) {
    int hour = 0, minute = 0, second = 0;
    if (!(bTakeDigits(text, 2, hour) && bSkip(text, ':') && bTakeDigits(text, 2, minute)))
        return false;
    if (bSkip(text, ':') && !bTakeDigits(text, 2, second))
        return false;
    millisecond = ((hour * 60 + minute) * 60 + second) * 1000;
    if (bSkip(text, '.')) {
        for (int weight = 100, digit = 0; weight != 0 && bTakeDigits(text, 1, digit); weight /= 10)
            millisecond += digit * weight;
    }
    return hour < 24 && minute < 60 && second < 60;
}

}  // namespace

std::optional<Moment> Moment::Parse(std::string_view text) {
    Moment moment;
    if (text.size() > 4 && text[4] == '-') {
        if (!bTakeDay(text, moment.day))
            return std::nullopt;
        if (!bSkip(text, ' ') && !bSkip(text, 'T'))
            return text.empty() ? std::optional(moment) : std::nullopt;
    }
    return bTakeTime(text, moment.millisecond) ? std::optional(moment) : std::nullopt;
}

std::optional<Moment> Moment::FromDate(com::DATE date) {
    if (!(date > kFirstDay - 1 && date < kLastDay + 1))
        return std::nullopt;
    const auto day = static_cast<int32_t>(date);
    const auto millisecond = static_cast<int32_t>(std::lround(std::fabs(date - day) * kMillisecondsPerDay));
    return millisecond == kMillisecondsPerDay ? Moment{day + 1, 0} : Moment{day, millisecond};
}

com::DATE Moment::ToDate() const {
    const double fraction = static_cast<double>(millisecond) / kMillisecondsPerDay;
    return day < 0 ? day - fraction : day + fraction;
}

std::string Moment::DateText() const {
    const chrono::year_month_day date = kDayZero + chrono::days(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string Moment::TimeText() const {
    const int second = millisecond / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", second / 3600, second / 60 % 60, second % 60,
                  millisecond % 1000);
    return std::string(text, millisecond % 1000 == 0 ? 8 : 12);
}

}  // namespace ov::testbed::provider
