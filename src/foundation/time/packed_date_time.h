#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/text_view.h"
#include "platform/system_time.h"

namespace ov {

inline constexpr size_t kDateDigits = 8;  // YYYYMMDD
inline constexpr size_t kTimeDigits = 9;  // HHMMSSmmm
inline constexpr int32_t kMillisecondsPerDay = 86'400'000;

// The host's date and time: the storage of ValueType::DateTime. A date word of 0 means "no date".
class CPackedDateTime {
public:
    constexpr CPackedDateTime() = default;
    constexpr CPackedDateTime(uint32_t dateWord, uint32_t timeWord) : m_date(dateWord), m_time(timeWord) {}

    // Date words compare in calendar order.
    static constexpr uint32_t nMakeDateWord(uint32_t year, uint32_t month, uint32_t day) {
        return year << 16 | month << 8 | day;
    }

    uint32_t nGetDateWord() const { return m_date; }
    uint32_t nGetTimeWord() const { return m_time; }  // Milliseconds since midnight.
    int nGetYear() const { return static_cast<int>(m_date >> 16); }
    int nGetMonth() const { return static_cast<int>(m_date >> 8 & 0xFF); }
    int nGetDay() const { return static_cast<int>(m_date & 0xFF); }
    int nGetHour() const { return static_cast<int>(m_time / 3'600'000); }
    int nGetMinute() const { return static_cast<int>(m_time / 60'000 % 60); }
    int nGetSecond() const { return static_cast<int>(m_time / 1000 % 60); }
    int nGetMillisecond() const { return static_cast<int>(m_time % 1000); }
    bool bHasValidDate() const;

    void Clear() { *this = {}; }

    // A field out of range is refused. The date setters lower the day to the length of the month.
    bool bSetYear(int year);
    bool bSetMonth(int month);
    bool bSetDay(int day);
    bool bSetHour(int hour);
    bool bSetMinute(int minute);
    bool bSetSecond(int second);
    bool bSetMillisecond(int millisecond);

    // Takes every field that is in range, and answers for the milliseconds only.
    bool nSetFromSystemTime(const com::SYSTEMTIME& time);
    com::SYSTEMTIME ToSystemTime() const;

    // False when the date is invalid or would leave the years 1 to 9999: the date then stays. A value without
    // a date never gains one.
    bool bAddDays(int32_t days);
    bool bAddMilliseconds(int64_t milliseconds);

    // Write the first `count` digits and a terminator.
    void FormatDateDigits(char16_t* text, size_t count = kDateDigits) const;
    void FormatTimeDigits(char16_t* text, size_t count = kTimeDigits) const;
    void FormatDateDigitsA(char* text, size_t count = kDateDigits) const;
    void FormatTimeDigitsA(char* text, size_t count = kTimeDigits) const;

    // A field that is not all there reads as 0, except that "5" milliseconds are 500. No range is checked.
    void SetDateFromDigits(TextView digits);
    void SetTimeFromDigits(TextView digits);
    void SetDateFromDigitsA(ByteView digits);
    void SetTimeFromDigitsA(ByteView digits);

    bool operator==(const CPackedDateTime&) const = default;

private:
    void SetDate(int year, int month, int day);
    bool bSetTimeField(int value, int old, int limit, int unit);

    uint32_t m_date = 0;
    uint32_t m_time = 0;
};

static_assert(sizeof(CPackedDateTime) == 8);

}  // namespace ov
