/*
 * Checks the functions that turn parameter values into display text with a unit. They pick the
 * number of decimals, and sometimes the unit, from the size of the value, so the cases sit close
 * to the points where the format changes. Zero, negative and non-finite inputs have cases of their
 * own because they skip or strain that choice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/YValueText.h"
#include "tests/support/YStringPrinting.h"

namespace
{
struct NumberCase
{
    double value;
    const char* text;
};

TEST(YValueText, Milliseconds)
{
    // Inputs are seconds, and decimals drop as the value grows. Ties round upwards: 12.5 becomes
    // 13, while -12.5 becomes -12.
    const NumberCase cases[] = {{0.00005, "0.050 ms"}, {0.0005, "0.50 ms"}, {0.005, "5.0 ms"},   {0.0125, "13 ms"},
                                {0.0, "0 ms"},         {1e-21, "0 ms"},     {-0.0125, "-12 ms"}, {2.0, "2000 ms"}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatMilliseconds(c.value), c.text) << c.value;
}

TEST(YValueText, PercentAndDecibels)
{
    EXPECT_EQ(FormatPercent(0.005), "0.50%");
    EXPECT_EQ(FormatPercent(0.5), "50.0%");
    EXPECT_EQ(FormatPercent(-0.25), "-25.0%");

    // The level is 20 times the base-10 logarithm of the gain, so 0.1 gives -20 and 2 gives 6.02.
    // Zero has no logarithm and gets a word instead.
    const NumberCase decibels[] = {{1.0, "0.00 dB"}, {0.1, "-20.0 dB"}, {0.0, "silence"}, {2.0, "6.02 dB"}};
    for (const NumberCase& c : decibels)
        EXPECT_EQ(FormatDecibels(c.value), c.text) << c.value;
    // An inverted gain shows the level of its magnitude.
    EXPECT_EQ(FormatDecibels(-0.1), "-20.0 dB");
    EXPECT_EQ(FormatDecibelsNumber(0.1), "-20.0");
    EXPECT_EQ(FormatDecibelsNumber(1e-30), "silence");
}

TEST(YValueText, Frequency)
{
    // The format follows the value before rounding: 99.96 keeps one decimal and shows as 100.0,
    // and 9999.6 stays in Hz although it rounds to 10000.
    const NumberCase cases[] = {{0.5, "0.5000 Hz"},   {5.0, "5.00 Hz"},    {99.96, "100.0 Hz"}, {440.0, "440 Hz"},
                                {9999.6, "10000 Hz"}, {10000, "10.0 kHz"}, {0.0, "0 Hz"},       {-250.5, "-250 Hz"},
                                {22050, "22.1 kHz"},  {0.000001, "0 Hz"}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatFrequency(c.value), c.text) << c.value;
    // The argument is a base-10 logarithm, so 3 stands for 1000 Hz.
    EXPECT_EQ(FormatFrequencyFromLog(3.0), "1000 Hz");
    EXPECT_EQ(FormatFrequencyWithSeparator(1500.0, "\n"), "1500\nHz");
    EXPECT_EQ(FormatFrequencyWithSeparator(0.0, "_"), "0_Hz");
    EXPECT_EQ(FormatFrequencyWithSeparator(20000.0, ""), "20.0kHz");
}

TEST(YValueText, NoteFromFrequency)
{
    // Octaves count from C0 at 8.1758 Hz, 69 semitones below 440 Hz; 69 is 5 times 12 plus 9,
    // hence A5. Cents are 1200 times the base-2 logarithm of the ratio to the nearest note: 450
    // against 440 gives 38.9, shown as +39.
    const NumberCase cases[] = {{440.0, "A5 (+0 cents)"},  {261.63, "C5 (+0 cents)"}, {450.0, "A5 (+39 cents)"},
                                {430.0, "A5 (-40 cents)"}, {8.1758, "C0 (+0 cents)"}, {27.5, "A1 (+0 cents)"}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatNoteFromFrequency(c.value), c.text) << c.value;
    const double noNote[] = {
        0.0,         -440.0, 1e-300, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::nan("")};
    for (const double hertz : noNote)
        EXPECT_EQ(FormatNoteFromFrequency(hertz), "") << hertz;
}

TEST(YValueText, PanAndDegrees)
{
    // Pan percentages are cut, not rounded: 25.5 shows as 25 and 99.9 as 99.
    EXPECT_EQ(FormatPan(-0.255), "25% left");
    EXPECT_EQ(FormatPan(0.999), "99% right");
    EXPECT_EQ(FormatPan(0.0), "center");
    EXPECT_EQ(FormatPan(1.0), "100% right");
    EXPECT_EQ(FormatDegreesWithPercent(0.25), W(u"90° (25.0%)"));
    EXPECT_EQ(FormatDegreesWithPercent(0.0), W(u"0° (0%)"));
    EXPECT_EQ(FormatDegreesWithPercent(-0.5), W(u"-180° (-50.0%)"));
}

TEST(YValueText, TimeSpan)
{
    // Two neighbouring units are shown and smaller ones are dropped: 90000 seconds are 86400 plus
    // 3600, so 1 day and 1 hour, and 86399 loses its 59 seconds.
    const struct
    {
        int64_t seconds;
        const char* text;
    } cases[] = {{59, "0 min, 59 sec"}, {3600, "1 hours, 0 min"}, {90000, "1 days, 1 hours"},
                 {0, "0 min, 0 sec"},   {3599, "59 min, 59 sec"}, {86399, "23 hours, 59 min"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST(YValueText, NonFiniteInputsGiveTextsNotCrashes)
{
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e300 is finite but far beyond any integer type, so a formatter that converts to an integer
    // has to guard against it too.
    for (const double value : {nan, infinity, -infinity, 1e300})
    {
        EXPECT_FALSE(FormatMilliseconds(value).IsEmpty());
        EXPECT_FALSE(FormatFrequency(value).IsEmpty());
        EXPECT_FALSE(FormatPan(value).IsEmpty());
        EXPECT_FALSE(FormatDegreesWithPercent(value).IsEmpty());
    }
}
} // namespace
