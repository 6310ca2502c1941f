/*
 * Writes dates and times through fixed patterns and reads them back with a scanner that uses the
 * same patterns. The combined form is built from the separate date and time forms and split again
 * at the space between them.
 */
#include "framework/core/YDateTimeText.h"

#include "framework/core/YMessage.h"
#include "framework/core/YStringScanner.h"

namespace
{
constexpr const char* kDatePattern = "{0:04}-{1:02}-{2:02}";
constexpr const char* kTimePattern = "{0:02}:{1:02}:{2:02}";
// The fraction is a plain, unpadded count of microseconds: 5 is written as ".5", which stands for
// 5 microseconds and not half a second.
constexpr const char* kTimeWithFractionPattern = "{0:02}:{1:02}:{2:02}.{3}";
} // namespace

YString FormatDate(const YDate& date)
{
    return YFormat(kDatePattern, date.year, date.month, date.day);
}

YDate ParseDate(const YString& text)
{
    YDate date;
    // Only the year needs setting, as month and day already default to 1.
    date.year = 1980;
    YStringScanner(kDatePattern, text).ReadShort(date.year).ReadByte(date.month).ReadByte(date.day);
    return date;
}

YString FormatTime(const YDateTime& dateTime, bool withFraction)
{
    if (withFraction)
        return YFormat(kTimeWithFractionPattern, dateTime.hour, dateTime.minute, dateTime.second, dateTime.microsecond);
    return YFormat(kTimePattern, dateTime.hour, dateTime.minute, dateTime.second);
}

YDateTime ParseTime(const YString& text)
{
    YDateTime time;
    YStringScanner(kTimeWithFractionPattern, text)
        .ReadByte(time.hour)
        .ReadByte(time.minute)
        .ReadByte(time.second)
        .ReadInteger(time.microsecond);
    return time;
}

YString DateTimeToText(const YDateTime& dateTime)
{
    YString text = FormatDate(dateTime.date);
    text.AppendChar(u' ');
    text.Append(FormatTime(dateTime, false));
    return text;
}

YDateTime DateTimeFromText(const YString& text)
{
    YString trimmed(text);
    // Trimming comes first so that a leading blank is not taken for the separator.
    trimmed.TrimLeft();
    trimmed.TrimRight();
    const int space = trimmed.FindChar(u' ');
    if (space < 0)
        YThrowUntranslated("Invalid datetime format.");
    // For "2013-01-31 12:05:33" the space is at 10, so the time is the 8 characters from 11.
    YDateTime result = ParseTime(trimmed.SubString(space + 1, trimmed.Length() - space - 1));
    result.date = ParseDate(trimmed.SubString(0, space));
    return result;
}
