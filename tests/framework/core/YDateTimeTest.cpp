/*
 * Checks calendar arithmetic: conversions between dates, day numbers, days of the year, and
 * seconds or microseconds counted from the start of year 1. Expected values are either worked out
 * by hand or obtained by converting there and back. The clock test ties the same count to the
 * system time by subtracting the seconds between year 1 and 1970.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "framework/core/YDateTime.h"

namespace
{
YDate Date(int16_t year, int month, int day)
{
    // The casts are needed because brace initialization rejects narrowing a non-constant int to
    // uint8_t.
    return YDate{year, uint8_t(month), uint8_t(day)};
}

YDateTime At(YDate date, int hour = 0, int minute = 0, int second = 0, int32_t microsecond = 0)
{
    return YDateTime{uint8_t(hour), uint8_t(minute), uint8_t(second), microsecond, date};
}

void ExpectDate(const YDate& actual, const YDate& expected)
{
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
}

TEST(YDateTime, SecondsAndMicrosecondsCountFromYearOne)
{
    EXPECT_EQ(DateTimeToSeconds(At(Date(1, 1, 1))), 0);
    // 719162 days lie between the two dates, and 719162 * 86400 = 62135596800.
    EXPECT_EQ(DateTimeToSeconds(At(Date(1970, 1, 1))), 62135596800);
    EXPECT_EQ(DateTimeToSeconds(At(Date(1970, 1, 2), 1, 2, 3)), 62135596800 + 86400 + 3723);
    EXPECT_EQ(DateTimeToMicroseconds(At(Date(1970, 1, 1), 0, 0, 1, 5)), 62135596801000005);
}

TEST(YDateTime, LeapYears)
{
    for (const int year : {4, 1996, 2000, 2024})
        EXPECT_TRUE(IsLeapYear(year)) << year;
    // Year 0 and negative years are not leap years here, even when divisible by 4.
    for (const int year : {0, -4, 1, 1900, 2100, 2023})
        EXPECT_FALSE(IsLeapYear(year)) << year;
}

TEST(YDateTime, DayOfYearRoundTrips)
{
    EXPECT_EQ(DayOfYear(Date(2023, 1, 1)), 0);
    // Days count from 0, so 1 March is 31 + 28 = 59, and 60 in a leap year.
    EXPECT_EQ(DayOfYear(Date(2023, 3, 1)), 59);
    EXPECT_EQ(DayOfYear(Date(2024, 3, 1)), 60);
    EXPECT_EQ(DayOfYear(Date(2024, 12, 31)), 365);
    // Months outside 1..12 count as the nearest end.
    EXPECT_EQ(DayOfYear(Date(2023, 0, 1)), 0);
    // Month 13 counts as December, whose first day is 365 - 31 = 334.
    EXPECT_EQ(DayOfYear(Date(2023, 13, 1)), 334);

    for (const int16_t year : {2023, 2024})
        for (int day = 0; day < (IsLeapYear(year) ? 366 : 365); ++day)
        {
            YDate date = Date(year, 1, 1);
            SetDayOfYear(date, day);
            EXPECT_EQ(DayOfYear(date), day) << year << " " << day;
        }
    YDate far = Date(2023, 1, 1);
    SetDayOfYear(far, 5000); // out of range: stays in December
    EXPECT_EQ(far.month, 12);
}

TEST(YDateTime, DateFromDayNumberFindsTheLastDayOfEveryYear)
{
    // The last day of a leap year is the delicate one: 1460 days after the start of year 1, a
    // plain division by 365 would already give year 5.
    for (int16_t year = 1; year <= 2400; ++year)
    {
        const YDate last = Date(year, 12, 31);
        YDate date;
        DateFromDayNumber(date, DayNumber(last));
        ExpectDate(date, last);
        DateFromDayNumber(date, DayNumber(Date(year, 1, 1)));
        ExpectDate(date, Date(year, 1, 1));
    }
    YDate date;
    // From 1970 to 2024 there are 54 * 365 = 19710 days plus 13 leap days, which makes 19723.
    DateFromDays(date, 19723, 1970);
    ExpectDate(date, Date(2024, 1, 1));
    DateFromDays(date, 59, 2024);
    ExpectDate(date, Date(2024, 2, 29));
}

TEST(YDateTime, DayNumbersBeyondTheYearRangeStopAtItsEnds)
{
    YDate date;
    // The year is held in 16 bits, so extreme day numbers are clamped to its limits instead of
    // wrapping around.
    DateFromDayNumber(date, INT64_MAX);
    ExpectDate(date, Date(32767, 12, 31));
    DateFromDayNumber(date, INT64_MIN);
    EXPECT_EQ(date.year, -32768);
}

TEST(YDateTime, UniversalTimeAgreesWithTheClock)
{
    // Reading the clock before and after brackets the tested call, so a second that ticks over in
    // between does not fail the test.
    const int64_t before = int64_t(std::time(nullptr));
    const int64_t seconds = DateTimeToSeconds(GetCurrentDateTimeUTC()) - 62135596800;
    const int64_t after = int64_t(std::time(nullptr));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    const YDateTime local = GetCurrentDateTime();
    EXPECT_GE(local.date.year, 2000);
    EXPECT_EQ(local.microsecond, 0);
}
} // namespace
