/*
 * Exercises the equaliser bands as a flat list of 0-to-1 parameters: their names, display texts,
 * typed texts and the mapping to and from band fields. An index is seven times the band number
 * plus a field offset, in the order enabled, frequency, gain, Q, type, harmonics depth, harmonics
 * semitones. Setting and getting go through a processor's band, while typed text becomes a 0-to-1
 * value without one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/dsp/YEqualizerBandParameters.h"
#include "framework/dsp/YEqualizerProcessor.h"

namespace
{
TEST(EqualizerBandParameters, NamesAndValueTexts)
{
    // 16 = 2 * 7 + 2 is the gain of the band at index 2, shown as band 3. Index 42 is the first
    // one past six bands of seven, so its name is empty.
    EXPECT_EQ(GetBandParameterName(16), YString("Equalizer band 3 - Gain 3"));
    EXPECT_EQ(GetBandParameterName(18), YString("Equalizer band 3 - Type 3"));
    EXPECT_EQ(GetBandParameterName(20), YString("Equalizer band 3 - Harmonics semitones 3"));
    EXPECT_EQ(GetBandParameterName(42), YString());

    YEqualizerProcessor eq;
    EXPECT_EQ(GetBandParameterTextFrom01(eq, 4, 0.06), YString("Peak"));
    EXPECT_EQ(GetBandParameterTextFrom01(eq, 4, 0.5), YString("High-pass (12 dB/oct)"));
    EXPECT_EQ(GetBandParameterTextFrom01(eq, 4, 1.0), YString("Notch"));
    EXPECT_EQ(eq.GetBand(0).type, YAudioFilters::LowShelf); // unchanged
    EXPECT_EQ(GetBandParameterText(eq, 0), YString("Off"));
    EXPECT_EQ(GetBandParameterText(eq, 21), YString("On"));
    // Gain spans -24 to +24 dB: -24 + 0.625 * 48 = 6.
    EXPECT_EQ(GetBandParameterTextFrom01(eq, 2, 0.625), YString("+6.00 dB"));
    EXPECT_EQ(GetBandParameterText(eq, 3), YString("0.707107"));
    EXPECT_EQ(GetBandParameterTextFrom01(eq, 6, 0.0), YString("1.00"));
}

TEST(EqualizerBandParameters, ValuesMapBandFields)
{
    YEqualizerProcessor eq;
    SetBandParameter(eq, 1, 0.0);
    EXPECT_NEAR(std::pow(10.0, eq.GetBand(0).X), 20.0, 1e-9);
    SetBandParameter(eq, 1, 1.0);
    EXPECT_NEAR(std::pow(10.0, eq.GetBand(0).X), 20000.0, 1e-6);
    SetBandParameter(eq, 1, 0.5);
    EXPECT_NEAR(std::pow(10.0, eq.GetBand(0).X), 632.5, 0.1);
    // The type is rounded, not truncated: 0.49 * 8 = 3.92 gives 4. Input above 1 is held at 1, so
    // 7.0 below gives 8.
    SetBandParameter(eq, 7 + 4, 0.49);
    EXPECT_EQ(eq.GetBand(1).type, 4);
    SetBandParameter(eq, 7 + 4, 7.0);
    EXPECT_EQ(eq.GetBand(1).type, 8);
    SetBandParameter(eq, 7 + 5, 0.25);
    EXPECT_DOUBLE_EQ(eq.GetBand(1).harmonics.Depth, -0.5);
    EXPECT_DOUBLE_EQ(GetBandParameter(eq, 7 + 5), 0.25);
    SetBandParameter(eq, -3, 1.0); // nothing written
    EXPECT_EQ(GetBandParameter(eq, -3), 0.0);
    for (int32_t i = 0; i < YEqualizerBase::kParameterCount; ++i)
    {
        const double x = GetBandParameter(eq, i);
        EXPECT_GE(x, 0.0) << i;
        EXPECT_LE(x, 1.0) << i;
    }
}

TEST(EqualizerBandParameters, TypedTextsGiveValuesWithinRange)
{
    // Q runs backwards along a curve: ((20 - Q) / 19.95)^4 is 0.8746 for Q 0.7071. Frequency is
    // typed in Hz and placed by its logarithm, so 632.46, the geometric mean of 20 and 20000,
    // gives 0.5. Depth is typed in percent: (50 + 100) / 200 = 0.75.
    struct Case
    {
        int32_t index;
        const char* text;
        double expected;
    } cases[] = {
        {3, "0.707107", 0.8746168546108518},
        {3, "20", 0.0},
        {3, "0.001", 1.0}, // held at Q 0.05
        {3, "500", 0.0},
        {2, "30", 1.0},
        {2, "0", 0.5},
        {1, "632.455532", 0.5},
        {1, "0", 0.0},
        {0, "5", 1.0},
        {0, "-2", 0.0},
        {4, "Notch", 0.0},
        {5, "50", 0.75},
        {6, "48", 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParseBandParameterText(c.index, YString(c.text)), c.expected, 1e-6) << c.index << " " << c.text;
    EXPECT_TRUE(IsBandParameterInterpolated(1));
    EXPECT_FALSE(IsBandParameterInterpolated(4));
    EXPECT_TRUE(IsBandParameterRandomized(3));
    EXPECT_FALSE(IsBandParameterRandomized(5));
}
} // namespace
