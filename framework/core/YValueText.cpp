/*
 * Turns quantities into short display texts, mostly by catching values near zero and then choosing
 * the number of decimals from the magnitude. The frequency functions end in
 * FormatFrequencyWithSeparator and the two decibel functions in DecibelsText, so a changed
 * threshold there affects all their callers. Whole numbers go through IntegerText. Only
 * FormatTimeSpan translates its patterns.
 */
#include "framework/core/YValueText.h"

#include <cmath>

#include "framework/core/YMessage.h"

namespace
{
// Halves go towards plus infinity for negative values too: 2.5 gives 3, -2.5 gives -2.
double RoundHalfUp(double x) noexcept
{
    const double whole = std::floor(x);
    return (x - whole >= 0.5) ? whole + 1.0 : whole;
}

// An integral double as a decimal integer; values beyond 64 bits (and NaN)
// print through the library instead of an undefined conversion.
YString IntegerText(double integral)
{
    // The bound lies just below 2^63, about 9.22e18, so the cast cannot overflow; NaN fails the
    // comparison.
    if (std::fabs(integral) < 9.0e18)
        return YString::FromInteger(int64_t(integral));
    return YString::FromDouble(integral, 0);
}

// The decibel number with its unit appended ("" for none).
YString DecibelsText(double gain, const char* unit)
{
    // The logarithm of 0 is minus infinity, so gains this small get a word instead of a number.
    if (std::fabs(gain) < 1e-20)
        return YString("silence");
    // The level of an inverted gain is that of its magnitude.
    const double decibels = 20.0 * std::log10(std::fabs(gain));
    // A gain of 0.5 is about -6.02 and keeps two decimals; 0.1 is -20 and keeps one.
    YString text = YString::FromDouble(decibels, std::fabs(decibels) < 10.0 ? 2 : 1);
    text.AppendText(unit);
    return text;
}

YString DegreeSign()
{
    return YString::FromChar(YChar(176));
}

const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
} // namespace

YString FormatMilliseconds(double seconds)
{
    const double magnitude = std::fabs(seconds);
    if (magnitude < 1e-20)
        return YString("0 ms");
    const double milliseconds = seconds * 1000.0;
    YString text;
    // The limits are in seconds while the number shown is in milliseconds: 0.005 s falls under
    // 0.01 and gives "5.0 ms".
    if (magnitude < 0.0001)
        text = YString::FromDouble(milliseconds, 3);
    else if (magnitude < 0.001)
        text = YString::FromDouble(milliseconds, 2);
    else if (magnitude < 0.01)
        text = YString::FromDouble(milliseconds, 1);
    else
        text = IntegerText(RoundHalfUp(milliseconds));
    text.AppendText(" ms");
    return text;
}

YString FormatPercent(double fraction)
{
    // The limit applies to the fraction, so two decimals are used below 1 percent: 0.005 gives
    // "0.50%".
    return YFormat(std::fabs(fraction) < 0.01 ? "{0.2}%" : "{0.1}%", fraction * 100.0);
}

YString FormatDecibels(double gain)
{
    return DecibelsText(gain, " dB");
}

YString FormatDecibelsNumber(double gain)
{
    return DecibelsText(gain, "");
}

YString FormatFrequency(double hertz)
{
    return FormatFrequencyWithSeparator(hertz, YString(" "));
}

YString FormatFrequencyFromLog(double exponent)
{
    return FormatFrequency(std::pow(10.0, exponent));
}

YString FormatFrequencyWithSeparator(double hertz, const YString& separator)
{
    const double magnitude = std::fabs(hertz);
    if (magnitude < 0.00001)
        return YFormat("0{0}Hz", separator);
    if (magnitude < 1.0)
        return YFormat("{0;.4}{1}Hz", hertz, separator);
    if (magnitude < 10.0)
        return YFormat("{0;.2}{1}Hz", hertz, separator);
    if (magnitude < 100.0)
        return YFormat("{0;.1}{1}Hz", hertz, separator);
    // The limit is tested before rounding: 9999.7 still shows as "10000 Hz", while 10000 itself
    // goes on to "10.0 kHz".
    if (magnitude < 10000.0)
        return YFormat("{0}{1}Hz", IntegerText(RoundHalfUp(hertz)), separator);
    return YFormat("{0;.1}{1}kHz", hertz * 0.001, separator);
}

YString FormatNoteFromFrequency(double hertz)
{
    // Written as a negated comparison so that NaN is turned away as well.
    if (!(hertz > 0.0) || !std::isfinite(hertz))
        return YString();
    // Shifted by 1200 notes so that every audible and sub-audible note is positive.
    const double note = 12.0 * std::log2(hertz / 440.0) + 69.0 + 1200.0;
    const double nearest = RoundHalfUp(note);
    if (nearest < 0.0)
        return YString();
    // The shift keeps n from being negative, which % needs to give a valid index, and equals the
    // 100 octaves subtracted below. 440 Hz gives 1269: 1269 % 12 is 9, "A", and 1269 / 12 - 100 is
    // 5, so "A5".
    const int64_t n = int64_t(nearest);
    // The deviation lies between -50 and 50 cents; 450 Hz is about 0.389 notes above A5 and gives
    // 39.
    const int64_t cents = int64_t(RoundHalfUp((note - nearest) * 100.0));
    YString centsText = YString::FromInteger(cents);
    // Negative numbers bring their own sign; zero shows as "+0".
    if (cents >= 0)
        centsText.Insert(0, YString("+"));
    return YFormat("{0}{1} ({2} cents)", kNoteNames[n % 12], n / 12 - 100, centsText);
}

YString FormatPan(double position)
{
    if (std::fabs(position) < 1e-20)
        return YString("center");
    // Truncated rather than rounded, so 100% appears only at the full position: 0.999 gives "99%
    // right".
    if (position < 0.0)
        return YFormat("{0}% left", IntegerText(std::trunc(-position * 100.0)));
    return YFormat("{0}% right", IntegerText(std::trunc(position * 100.0)));
}

YString FormatDegreesWithPercent(double fraction)
{
    if (std::fabs(fraction) < 1e-20)
        return YFormat("0{0} (0%)", DegreeSign());
    return YFormat("{0}{1} ({2.1}%)", IntegerText(RoundHalfUp(fraction * 360.0)), DegreeSign(), fraction * 100.0);
}

YString FormatTimeSpan(int64_t seconds)
{
    const int64_t days = seconds / 86400;
    const int64_t rest = seconds % 86400;
    // Only the two largest units are shown and the rest is dropped: 90061 seconds give "1 days, 1
    // hours". Patterns are translated before the numbers go in, so a dictionary entry must contain
    // the placeholders.
    if (seconds >= 86400)
        return YFormat(YTranslate("{0} days, {1} hours"), days, rest / 3600);
    if (rest < 3600)
        return YFormat(YTranslate("{0} min, {1} sec"), (rest % 3600) / 60, (rest % 3600) % 60);
    return YFormat(YTranslate("{0} hours, {1} min"), rest / 3600, (rest % 3600) / 60);
}
