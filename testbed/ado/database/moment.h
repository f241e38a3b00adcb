// Dates and times between the engines' texts and OLE Automation's day numbers, to the millisecond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation.h"

namespace ov::testbed::provider {

struct Moment {
    // From 30 December 1899, which is also the day of a bare time.
    int32_t day = 0;
    int32_t millisecond = 0;

    // "2024-02-29", "23:59:58.007" or both. A time zone that follows is ignored.
    static std::optional<Moment> Parse(std::string_view text);
    // None outside the years 100 to 9999.
    static std::optional<Moment> FromDate(com::DATE date);

    com::DATE ToDate() const;
    std::string DateText() const;
    // Without a fraction when it is zero.
    std::string TimeText() const;
    std::string FullText() const { return DateText() + ' ' + TimeText(); }
    // Only the parts that are not zero, as OLE Automation writes a date as text.
    std::string ShortestText() const {
        return day == 0 ? TimeText() : millisecond == 0 ? DateText() : FullText();
    }
    // A date as a parameter: it always has its day, day 0 too, and its time unless that is midnight.
    std::string DayAndTimeText() const { return millisecond == 0 ? DateText() : FullText(); }
};

}  // namespace ov::testbed::provider
