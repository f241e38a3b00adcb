/*
 * Checks dates in three forms against one another: digit texts, packed values and the system's
 * variant dates. Small helpers turn digits into a moment and back, so expectations can be written
 * as 17 digits, date first and milliseconds last. The packed tests walk through days and carries,
 * the prefix tests look for the end of a range of instants, and the variant tests compare the
 * unpacking done here with the system's, including what both refuse.
 */
#include "foundation/time/date_time.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <limits>

#include "foundation/time/calendar.h"
#include "foundation/time/digit_fields.h"
#include "foundation/time/variant_date.h"
#include "tests/support/printers.h"

namespace ov {
namespace {

// Does not ask whether the digits form a real date, so that 20230230 can be passed on to the
// functions that must refuse it.
CDateTime Parsed(TextView digits) {
    CDateTime moment;
    moment.ParseDate(digits);
    return moment;
}

CPackedDateTime Packed(TextView digits) {
    return Parsed(digits).ToDateTimeValue();
}

CWideString DigitsOf(const CPackedDateTime& moment) {
    // The time is written right behind the 8 digits of the date, and the extra unit holds the
    // terminator.
    char16_t digits[kDateDigits + kTimeDigits + 1];
    moment.FormatDateDigits(digits);
    moment.FormatTimeDigits(digits + kDateDigits);
    return digits;
}

TEST(PackedDateTime, EveryDayFollowsTheOneBefore) {
    // Day 1 is the first of January 1800. From there to 2000 are 200 * 365 days and 48 leap days,
    // as 1800 and 1900 have none, which gives 73,049.
    EXPECT_EQ(nDayNumber(1800, 1, 1), 1);
    EXPECT_EQ(nDayNumber(2000, 1, 1), 73'049);
    EXPECT_EQ(nDayNumber(9999, 12, 31), 2'994'988);

    for (const int year : {1, 1499, 1500, 1582, 1583, 1900, 2000, 9998}) {
        CPackedDateTime day(CPackedDateTime::nMakeDateWord(year, 1, 1), 0);
        // After exactly as many steps as the year has days, the date must be the next first of
        // January. The year 1582 is walked in 365 steps, so no days are left out of it. The packed
        // words must rise from day to day, so that comparing them compares dates.
        for (int count = bIsLeapYearSwitched(year) ? 366 : 365; count > 0; --count) {
            const uint32_t before = day.nGetDateWord();
            ASSERT_TRUE(day.bAddDays(1) && day.bHasValidDate() && day.nGetDateWord() > before) << year;
        }
        EXPECT_EQ(day.nGetDateWord(), CPackedDateTime::nMakeDateWord(year + 1, 1, 1));
    }
}

TEST(PackedDateTime, MillisecondsCarryIntoDaysWithinTheCalendar) {
    // 25 hours after 23:00 on 28 February 2000 is midnight on 1 March, because the 29th lies
    // between. The last three rows must fail and leave the start as it was. The very last adds
    // 2^32 days, a count that would shrink to 0 if it were cut to 32 bits.
    const struct {
        TextView start;
        int64_t added;
        bool done;
        TextView result;
    } cases[] = {
        {u"20000101", -1, true, u"19991231235959999"},
        {u"2000022823", 25 * 3'600'000, true, u"20000301000000000"},
        {u"19000301", -kMillisecondsPerDay, true, u"19000228000000000"},
        {u"99991231", kMillisecondsPerDay, false, u"99991231000000000"},
        {u"00010101", -kMillisecondsPerDay, false, u"00010101000000000"},
        {u"20000101", int64_t{kMillisecondsPerDay} << 32, false, u"20000101000000000"},
    };
    for (const auto& [start, added, done, result] : cases) {
        CPackedDateTime moment = Packed(start);
        EXPECT_EQ(moment.bAddMilliseconds(added), done);
        EXPECT_EQ(DigitsOf(moment), result);
    }
}

TEST(PackedDateTime, SettersRefuseWhatIsOutOfRangeAndLowerTheDay) {
    CPackedDateTime moment = Packed(u"20010131123456789");
    // Every setter here returns false, so the || chain runs through all four. The expected digits
    // below show that none of them changed anything.
    EXPECT_FALSE(moment.bSetMonth(13) || moment.bSetYear(0) || moment.bSetHour(24) || moment.bSetSecond(-1));
    // 31 January becomes 28 February 2001, since the day is lowered to what the month has.
    // Likewise, asking for day 31 in February 2004 succeeds and gives 29.
    EXPECT_TRUE(moment.bSetMonth(2) && moment.bSetMinute(1));
    EXPECT_EQ(DigitsOf(moment), u"20010228120156789");
    EXPECT_TRUE(moment.bSetYear(2004) && moment.bSetDay(31));
    EXPECT_EQ(moment.nGetDay(), 29);
}

TEST(DateTime, DigitsAreReadByPrefix) {
    // A field that is too short is either filled with zeros on the right, 12 to 120, or read as 0
    // altogether.
    EXPECT_EQ(nReadDigitField(u"12", 0, 3, ShortField::Pad), 120);
    EXPECT_EQ(nReadDigitFieldA("12", 0, 3, ShortField::Zero), 0);
    EXPECT_EQ(Parsed(u"2023").FormatDateTimeMs(), u"20230101000000000");
    // The single last digit is the first digit of the milliseconds, so 5 means 500. The impossible
    // 30 February is kept as read.
    EXPECT_EQ(Parsed(u"20230230 1230455").FormatDateTimeMs(), u"20230230123045500");
    EXPECT_EQ(Parsed(u"").FormatDateTime(), u"00000101 000000");
    EXPECT_EQ(Parsed(u"2023010199").FormatTimeMs(), u"");
    EXPECT_EQ(Parsed(u"20230203").Format(u"%j%%"), u"034%");
    char16_t buffer[7] = u"kept";
    // Six digits and the terminator fill the buffer exactly. Eight digits do not fit; the call
    // then returns 0 and leaves an empty text, not a part of the date.
    EXPECT_EQ(Parsed(u"20230203").nFormatRaw(u"%Y%m", buffer), 6U);
    EXPECT_EQ(TextView(buffer), u"202302");
    EXPECT_EQ(Parsed(u"20230203").nFormatRaw(u"%Y%m%d", buffer), 0U) << "no room for the terminator";
    EXPECT_EQ(TextView(buffer), u"");

    CPackedDateTime moment;
    moment.SetDateFromDigitsA("20240229");
    moment.SetTimeFromDigits(u"01020312");
    EXPECT_EQ(DigitsOf(moment), u"20240229010203120");
}

TEST(DateTime, APrefixEndsAtTheFirstInstantThatDoesNotBeginWithIt) {
    // A prefix stands for the instants whose digits begin with it. "2023013" covers the 30th and
    // 31st, so the first one after it is 1 February; "2023022" runs to the 28th and ends on 1
    // March.
    const std::pair<TextView, TextView> dates[] = {
        {u"2023", u"20240101"},         {u"202312", u"20240101"},
        {u"202309", u"20231001"},       {u"2023013", u"20230201"},
        {u"2023022", u"20230301"},      {u"20240228", u"20240229"},
        {u"20230113 ", u"20230114"},    {u"20230113 13", u"2023011314"},
        {u"2023011319", u"2023011320"}, {u"20231231 235959999", u"20240101"},
    };
    CDateTime after;
    for (const auto& [prefix, expected] : dates) {
        ASSERT_TRUE(after.bSetAfterPrefix(prefix));
        EXPECT_EQ(after.FormatDateTimeMs(), Parsed(expected).FormatDateTimeMs());
    }
    // Refused are the empty prefix, which fits every instant, the year 9999, whose end lies
    // outside the calendar, and 18 digits, one more than a moment has.
    for (const TextView prefix : {u"", u"9999", u"202301011200000000"})
        EXPECT_FALSE(after.bSetAfterPrefix(prefix));

    // "123" covers 12:30 to 12:39 and so ends at 12:40. "2" is refused below because the hours
    // from 20 to 23 run to the end of the day.
    const std::pair<TextView, TextView> times[] = {
        {u"1", u"200000"}, {u"123", u"124000"}, {u"0959", u"100000"}};
    for (const auto& [prefix, expected] : times) {
        ASSERT_TRUE(after.bSetAfterTimePrefix(prefix));
        EXPECT_EQ(after.FormatTime(), expected);
    }
    for (const TextView prefix : {u"", u"2", u"23", u"1200000000"})
        EXPECT_FALSE(after.bSetAfterTimePrefix(prefix));
}

TEST(VariantDate, EveryMillisecondSurvivesOnBothSidesOfDayZero) {
    for (const TextView second : {u"01000101000000", u"15820101120000", u"18991229235959", u"18991230000000",
                                  u"20240229120000", u"99991231235959"}) {
        CPackedDateTime moment = Packed(second);
        for (int millisecond = 0; millisecond < 1000; ++millisecond) {
            moment.bSetMillisecond(millisecond);
            com::DATE date = 0;
            com::SYSTEMTIME back;
            ASSERT_TRUE(bMakeVariantDate(moment.ToSystemTime(), date) && bSplitVariantDate(date, back));
            ASSERT_EQ(CDateTime(back).FormatDateTimeMs(), DigitsOf(moment));
        }
    }
    com::DATE date = 0;
    // Before day 0, 30 December 1899, the whole part counts days backwards while the fraction
    // still runs forward in the day. 6:00 on the day before is therefore -1.25, and the half
    // second is subtracted.
    ASSERT_TRUE(bMakeVariantDate(Parsed(u"18991229060000500").ToSystemTime(), date));
    EXPECT_DOUBLE_EQ(date, -1.25 - 0.5 / 86'400);
}

TEST(VariantDate, WhatIsNoDateIsRefused) {
    com::DATE date = 0;
    // Variant dates begin with the year 100, so the years 1 and 99 fail just like 30 February,
    // month 13 and hour 24.
    for (const TextView digits : {u"20230230", u"20231301", u"2023010124", u"00010101", u"00991231"})
        EXPECT_FALSE(bMakeVariantDate(Parsed(digits).ToSystemTime(), date));
    com::SYSTEMTIME time;
    for (const double number : {3e6, -1e300, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(bSplitVariantDate(number, time));
}

// The reader unpacks every date itself; the system's conversion is the reference, refusals included.
TEST(VariantDate, UnpackingAgreesWithTheSystemOnEveryDayAndEveryEdge) {
    const auto expectSame = [](com::DATE date) {
        com::SYSTEMTIME time;
        CPackedDateTime unpacked;
        // Both must accept or refuse the same numbers. The values are compared after an accepted
        // one alone, as a refusal gives no date to compare.
        const bool split = bSplitVariantDate(date, time);
        ASSERT_EQ(bUnpackVariantDate(date, unpacked), split) << date;
        if (split) {
            ASSERT_EQ(unpacked, CDateTime(time).ToDateTimeValue()) << date;
        }
    };
    constexpr double kHalfMillisecond = 0.5 / kMillisecondsPerDay;
    // Every day of the range and a little beyond, each at another time of day, on either side of day 0.
    for (int32_t day = -657'440; day <= 2'958'470; ++day) {
        // Gives neighbouring days different times. Day 1 yields 7919 seconds and 919 milliseconds,
        // or 02:11:59.919. The product passes 23 billion at the upper end, which is why it is
        // formed in 64 bits.
        const int64_t spread = std::abs(int64_t{day} * 7919);
        const double fraction =
            static_cast<double>(spread % 86'400) / 86'400 + (spread % 1000) / 1e3 / 86'400;
        // The fraction moves away from zero on both sides, because it is the time of day whatever
        // the sign.
        expectSame(day < 0 ? day - fraction : day + fraction);
    }
    // The first and last days, just before and after them, rounding into the next day, and no number at all.
    const double kInfinity = std::numeric_limits<double>::infinity();
    // -657,434.99999 still belongs to the first day, late in its evening, while -657,435.0 is the
    // day before it. 4e9 exceeds a 32-bit integer and 1e300 a 64-bit one, so the range has to be
    // checked before the number is converted.
    const double edges[] = {-657'434.0,
                            -657'434.99999,
                            -657'435.0,
                            2'958'465.0,
                            2'958'465.999994,
                            2'958'465.999995,
                            2'958'465.9999999,
                            2'958'466.0,
                            -0.0,
                            0.0,
                            -kHalfMillisecond,
                            kHalfMillisecond,
                            1 - kHalfMillisecond,
                            -1 + kHalfMillisecond,
                            1e300,
                            -1e300,
                            kInfinity,
                            -kInfinity,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(),
                            4e9,
                            -4e9};
    for (const double edge : edges)
        expectSame(edge);
    // Around each rounding of a millisecond near midnight.
    for (const double day : {-2.0, -1.0, 0.0, 1.0, 45'000.0}) {
        // Sweeps about 0.26 milliseconds to either side of the point half a millisecond before
        // midnight, in steps of some 9 microseconds. There the result tips from 23:59:59.999 into
        // the next day.
        for (double offset = -3e-9; offset <= 3e-9; offset += 1e-10)
            expectSame(day + (day < 0 ? -1 : 1) * (1 - kHalfMillisecond + offset));
    }
}

}  // namespace
}  // namespace ov
