#pragma once

#include <cstdint>

// A calendar date in the proleptic Gregorian calendar; years up to 0 are never
// leap years.
struct YDate
{
    int16_t year = 1;
    uint8_t month = 1; // 1..12
    uint8_t day = 1;   // 1..31
};

// A local or universal date-time, passed by value.
struct YDateTime
{
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    int32_t microsecond = 0; // 0..999999
    YDate date;
};

// Calendar arithmetic on day counts from 1 January of year 1 (day 0), and the
// clock. Free functions; any thread.

bool IsLeapYear(int64_t year) noexcept;
// The 0-based day of the year; a month above 12 counts as 12, below 1 as 1.
int32_t DayOfYear(const YDate& date) noexcept;
// Sets month and day from a 0-based day of the date's year.
void SetDayOfYear(YDate& date, int32_t dayOfYear) noexcept;
// The day count of a date.
int64_t DayNumber(const YDate& date) noexcept;
// Sets the date whose day count is given.
void DateFromDayNumber(YDate& date, int64_t dayNumber) noexcept;
// Sets the date that lies a number of days after 1 January of a base year.
void DateFromDays(YDate& date, int64_t days, int32_t baseYear) noexcept;

// Seconds and microseconds since 0001-01-01 00:00:00.
int64_t DateTimeToSeconds(const YDateTime& dateTime) noexcept;
int64_t DateTimeToMicroseconds(const YDateTime& dateTime) noexcept;

// Now, to the second (microsecond 0), in local and in universal time.
YDateTime GetCurrentDateTime() noexcept;
YDateTime GetCurrentDateTimeUTC() noexcept;
