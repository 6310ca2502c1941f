/*
 * Checks the conversion of dates and times to text and back. A combined text is trimmed, split at
 * its first space, and handed to the date and time parsers, which keep default values for fields
 * that are absent. A text in which no space remains after trimming is rejected with an exception.
 */
#include <gtest/gtest.h>

#include "framework/core/YDateTimeText.h"
#include "framework/core/YException.h"
#include "tests/support/YStringPrinting.h"

namespace
{
YDateTime At(int16_t year, int month, int day, int hour, int minute, int second, int32_t microsecond = 0)
{
    return YDateTime{uint8_t(hour), uint8_t(minute), uint8_t(second), microsecond,
                     YDate{year, uint8_t(month), uint8_t(day)}};
}

void ExpectDateTime(const YDateTime& actual, const YDateTime& expected)
{
    EXPECT_EQ(actual.date.year, expected.date.year);
    EXPECT_EQ(actual.date.month, expected.date.month);
    EXPECT_EQ(actual.date.day, expected.date.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.minute, expected.minute);
    EXPECT_EQ(actual.second, expected.second);
    EXPECT_EQ(actual.microsecond, expected.microsecond);
}

TEST(YDateTimeText, Formats)
{
    const YDateTime time = At(2013, 1, 5, 12, 0, 7, 5000);
    EXPECT_EQ(FormatDate(time.date), "2013-01-05");
    EXPECT_EQ(FormatDate(YDate{7, 12, 31}), "0007-12-31");
    // The digits after the point are the microsecond count itself without padding, so 5000 is
    // written as .5000; the parser reads them back the same way, .250 as 250.
    EXPECT_EQ(FormatTime(time, true), "12:00:07.5000");
    EXPECT_EQ(FormatTime(time, false), "12:00:07");
    // The combined form leaves out microseconds, so only a time with none survives the round trip.
    EXPECT_EQ(DateTimeToText(time), "2013-01-05 12:00:07");
}

TEST(YDateTimeText, ParsersKeepDefaultsForMissingFields)
{
    // An empty text is not an error for this parser; it yields 1980-01-01.
    const YDate empty = ParseDate("");
    EXPECT_EQ(empty.year, 1980);
    EXPECT_EQ(empty.month, 1);
    EXPECT_EQ(empty.day, 1);
    const YDate yearOnly = ParseDate("2020");
    EXPECT_EQ(yearOnly.year, 2020);
    EXPECT_EQ(yearOnly.month, 1);

    const YDateTime time = ParseTime("12:05:33.250");
    EXPECT_EQ(time.hour, 12);
    EXPECT_EQ(time.minute, 5);
    EXPECT_EQ(time.second, 33);
    EXPECT_EQ(time.microsecond, 250);
    const YDateTime hoursOnly = ParseTime("7");
    EXPECT_EQ(hoursOnly.hour, 7);
    EXPECT_EQ(hoursOnly.minute, 0);
    EXPECT_EQ(hoursOnly.microsecond, 0);
}

TEST(YDateTimeText, DateTimeTextRoundTrips)
{
    const YDateTime time = At(1999, 12, 31, 23, 59, 58);
    ExpectDateTime(DateTimeFromText(DateTimeToText(time)), time);
    // Blanks, tabs and line ends around the text are removed before the split; otherwise the
    // leading space would count as the separator.
    ExpectDateTime(DateTimeFromText(" \t2024-02-29 01:02:03.4 \n"), At(2024, 2, 29, 1, 2, 3, 4));
}

TEST(YDateTimeText, OnlyTheFirstSpaceSeparates)
{
    // The time parser gets "10:20 30" and stops at the blank.
    const YDateTime time = DateTimeFromText("2001-02-03 10:20 30");
    EXPECT_EQ(time.date.day, 3);
    EXPECT_EQ(time.hour, 10);
    EXPECT_EQ(time.minute, 20);
    EXPECT_EQ(time.second, 0);
}

TEST(YDateTimeText, TextWithoutSpaceThrows)
{
    // The last two texts do contain spaces, but only at the ends, where trimming removes them, so
    // no separator is left.
    for (const char* text : {"2013-01-01", "", "   ", "  2013-01-01\t"})
    {
        try
        {
            DateTimeFromText(text);
            // FAIL returns from the test, so the first text that does not throw ends the loop.
            FAIL() << text;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), "Invalid datetime format.");
            EXPECT_EQ(e.GetCode(), 0);
            EXPECT_TRUE(e.GetContext().IsEmpty());
        }
    }
}
} // namespace
