#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "framework/core/YBuffer.h"
#include "framework/core/YDateTime.h"
#include "framework/core/YDateTimeText.h"
#include "framework/core/YEnumNameTable.h"
#include "framework/core/YLocaleNames.h"
#include "fuzz/FuzzExpectations.h"

// Date, time and locale texts as settings files and GUI descriptions hold
// them, and the calendar arithmetic the file times go through. Input: eight
// bytes of a day count (little-endian, any 64-bit value) and then the text
// (UTF-8). The parsers accept any text (only a date-time without a space
// fails, as documented); a date or time in the ranges the formats describe
// reads back from its own text; day counts and dates convert both ways.

inline bool FuzzIsCalendarDate(const YDate& date)
{
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    if (date.month == 2 && !IsLeapYear(date.year))
        return date.day <= 28;
    return date.day <= kDays[date.month - 1];
}

inline bool FuzzIsClockTime(const YDateTime& time)
{
    return time.hour < 24 && time.minute < 60 && time.second < 60 && time.microsecond >= 0 &&
           time.microsecond <= 999999;
}

inline bool FuzzSameDate(const YDate& a, const YDate& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

inline bool FuzzSameTime(const YDateTime& a, const YDateTime& b)
{
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

inline void FuzzCheckDateRoundTrips(const YDate& date)
{
    if (!FuzzIsCalendarDate(date))
        return;
    FuzzCheck(FuzzSameDate(ParseDate(FormatDate(date)), date), "a date reads back differently from its text");
    YDate counted;
    DateFromDayNumber(counted, DayNumber(date));
    FuzzCheck(FuzzSameDate(counted, date), "a date's day count gives another date");
}

// A day count from anywhere converts to a valid date, and that date to the
// same count when it lies in the range a date holds.
inline void FuzzCheckDayCount(int64_t days)
{
    for (const int32_t baseYear : {1, 1904, 1970})
    {
        YDate date;
        DateFromDays(date, days, baseYear);
        FuzzCheck(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31,
                  "a day count gives no calendar date");
    }
    if (days >= 0 && days < 3652059) // 0001-01-01 to 9999-12-31
    {
        YDate date;
        DateFromDayNumber(date, days);
        FuzzCheck(FuzzIsCalendarDate(date) && DayNumber(date) == days, "a day count does not come back");
    }
}

inline void FuzzCheckLocaleName(const YString& text)
{
    const auto language = int32_t(ParseLocaleLanguage(text));
    FuzzCheck(language >= 0 && language < int32_t(std::size(kLocaleLanguageNames)), "language out of range");
    if (language != 0)
        FuzzCheck(text.Equals(kLocaleLanguageNames[language]), "a language parsed from another name");
    const auto country = int32_t(ParseLocaleCountry(text));
    FuzzCheck(country >= 0 && country < int32_t(std::size(kLocaleCountryNames)), "country out of range");
    if (country != 0)
        FuzzCheck(text.Equals(kLocaleCountryNames[country]), "a country parsed from another name");
    try
    {
        GetEnumNameTable<kLocaleCountryNames>().ParseOrThrow(text, 0, "Country");
    }
    catch (const YException& e)
    {
        FuzzCheck(country == 0 && !text.IsEmpty() &&
                      e.GetMessage().ToStdString().rfind("Invalid Country identifier to parse (", 0) == 0,
                  "an unexpected failure parsing a country");
    }
}

inline void FuzzDateTimeText(const uint8_t* data, size_t size)
{
    if (size < 8 || size > 4096)
        return;
    uint64_t dayBits = 0;
    for (int i = 7; i >= 0; --i)
        dayBits = dayBits << 8 | data[i];
    FuzzCheckDayCount(int64_t(dayBits));

    const YString text =
        YString::FromUTF8(YCHARBuffer::Borrowing(reinterpret_cast<const char*>(data + 8), int32_t(size - 8)));
    const YDate date = ParseDate(text);
    FuzzCheckDateRoundTrips(date);
    FormatDate(date);

    const YDateTime time = ParseTime(text);
    FormatTime(time, true);
    if (FuzzIsClockTime(time))
    {
        const YDateTime again = ParseTime(FormatTime(time, true));
        FuzzCheck(FuzzSameTime(again, time) && again.microsecond == time.microsecond,
                  "a time reads back differently from its text");
    }
    DateTimeToMicroseconds(time);

    try
    {
        YDateTime both = DateTimeFromText(text);
        DateTimeToText(both);
        DateTimeToSeconds(both);
        if (FuzzIsCalendarDate(both.date) && FuzzIsClockTime(both))
        {
            const YDateTime again = DateTimeFromText(DateTimeToText(both));
            FuzzCheck(FuzzSameDate(again.date, both.date) && FuzzSameTime(again, both),
                      "a date-time reads back differently from its text");
        }
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Invalid datetime format."});
    }

    FuzzCheckLocaleName(text);
}
