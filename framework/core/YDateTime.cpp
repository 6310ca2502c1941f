#include "framework/core/YDateTime.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace
{
// Days before each month, and the year's length after December.
constexpr int32_t kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                             {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

const int32_t* DaysBeforeMonth(int64_t year) noexcept
{
    return kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
}

// The day count of 1 January of a year.
int64_t FirstDayOfYear(int64_t year) noexcept
{
    const int64_t before = year - 1;
    return 365 * before + before / 4 - before / 100 + before / 400;
}
} // namespace

bool IsLeapYear(int64_t year) noexcept
{
    return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DayOfYear(const YDate& date) noexcept
{
    const int32_t month = std::clamp<int32_t>(date.month, 1, 12);
    return DaysBeforeMonth(date.year)[month - 1] + date.day - 1;
}

void SetDayOfYear(YDate& date, int32_t dayOfYear) noexcept
{
    const int32_t* before = DaysBeforeMonth(date.year);
    // No month is longer than 31 days, so this month starts at or before the day.
    int32_t month = std::clamp(dayOfYear / 31 + 1, 1, 12);
    while (month < 12 && before[month] <= dayOfYear)
        ++month;
    date.month = uint8_t(month);
    // Years up to 0 are never leap years, yet their day counts may give one a
    // 366th day: it stays on 31 December, so the date remains a calendar date.
    date.day = uint8_t(std::clamp(dayOfYear - before[month - 1] + 1, 1, before[month] - before[month - 1]));
}

int64_t DayNumber(const YDate& date) noexcept
{
    return FirstDayOfYear(date.year) + DayOfYear(date);
}

void DateFromDayNumber(YDate& date, int64_t dayNumber) noexcept
{
    // A date holds a 16-bit year: counts beyond that range stop at its ends.
    dayNumber = std::clamp(dayNumber, FirstDayOfYear(INT16_MIN), FirstDayOfYear(int64_t(INT16_MAX) + 1) - 1);
    // Estimate the year from the mean Gregorian year, then correct it.
    int64_t year = int64_t(double(dayNumber) / 365.2425) + 1;
    while (FirstDayOfYear(year) > dayNumber)
        --year;
    while (FirstDayOfYear(year + 1) <= dayNumber)
        ++year;
    date.year = int16_t(year);
    SetDayOfYear(date, int32_t(dayNumber - FirstDayOfYear(year)));
}

void DateFromDays(YDate& date, int64_t days, int32_t baseYear) noexcept
{
    // A count near the ends of 64 bits saturates (the date clamps it anyway).
    int64_t dayNumber = 0;
    if (__builtin_add_overflow(FirstDayOfYear(baseYear), days, &dayNumber))
        dayNumber = days < 0 ? INT64_MIN : INT64_MAX;
    DateFromDayNumber(date, dayNumber);
}

int64_t DateTimeToSeconds(const YDateTime& dateTime) noexcept
{
    return DayNumber(dateTime.date) * 86400 + dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second;
}

int64_t DateTimeToMicroseconds(const YDateTime& dateTime) noexcept
{
    const int64_t secondOfDay = dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second;
    return secondOfDay * 1000000 + dateTime.microsecond + DayNumber(dateTime.date) * 86400000000;
}

YDateTime GetCurrentDateTime() noexcept
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    YDateTime result;
    result.hour = uint8_t(local.tm_hour);
    result.minute = uint8_t(local.tm_min);
    result.second = uint8_t(local.tm_sec);
    result.date.year = int16_t(local.tm_year + 1900);
    result.date.month = uint8_t(local.tm_mon + 1);
    result.date.day = uint8_t(local.tm_mday);
    return result;
}

YDateTime GetCurrentDateTimeUTC() noexcept
{
    const int64_t seconds = int64_t(std::time(nullptr));
    YDateTime result;
    DateFromDays(result.date, seconds / 86400, 1970);
    const int64_t secondOfDay = seconds % 86400;
    result.hour = uint8_t(secondOfDay / 3600);
    result.minute = uint8_t(secondOfDay / 60 % 60);
    result.second = uint8_t(secondOfDay % 60);
    return result;
}
