#pragma once

#include <cstdint>

namespace ov::com {

// A date and time in calendar fields, laid out as the system does.
struct SYSTEMTIME {
    uint16_t year = 0;
    uint16_t month = 0;      // From 1.
    uint16_t dayOfWeek = 0;  // 0 is Sunday.
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    bool operator==(const SYSTEMTIME&) const = default;
};

static_assert(sizeof(SYSTEMTIME) == 16);

}  // namespace ov::com
