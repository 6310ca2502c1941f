#pragma once

#include "framework/core/YDateTime.h"
#include "framework/core/YString.h"

// The text forms of dates and times ("2013-01-31", "12:05:33", "12:05:33.250")
// and their parsers. Free functions; any thread.

// "YYYY-MM-DD".
YString FormatDate(const YDate& date);
// Reads "YYYY-MM-DD"; fields missing from the text stay at 1980-01-01.
YDate ParseDate(const YString& text);
// "hh:mm:ss", or "hh:mm:ss.<microsecond as a plain integer>" with the fraction.
YString FormatTime(const YDateTime& dateTime, bool withFraction);
// Reads "hh:mm:ss.u" into the time fields; missing fields stay 0 and the
// date keeps its default.
YDateTime ParseTime(const YString& text);
// FormatDate, one space, FormatTime without fraction.
YString DateTimeToText(const YDateTime& dateTime);
// The inverse of DateTimeToText; blanks around the text are ignored. A text
// without a space throws "Invalid datetime format.".
YDateTime DateTimeFromText(const YString& text);
