// Sample analysis: pitch, period cutting, averaging and cyclic resampling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/YValueText.h"
#include "framework/dsp/YResampleCyclic.h"
#include "framework/dsp/YSignalGenerator.h"

namespace
{
using HarmonicMode = YSignalGenerator::YHarmonicDetectionMode;

// A sine of a whole number of samples per period, exactly periodic.
void FillSine(YAudioSample& sample, int32_t length, int32_t period, double rate)
{
    sample.Prepare(1, length, false, rate);
    // Taking i modulo the period keeps the argument within one cycle, so repeated periods are
    // identical to the bit instead of drifting with rounding.
    for (int32_t i = 0; i < length; ++i)
        sample.GetChannel(0)[i] = float(0.8 * std::sin(2.0 * std::numbers::pi * (i % period) / period));
}

bool Contains(const YString& text, const std::string& part)
{
    return text.ToStdString().find(part) != std::string::npos;
}

TEST(SampleAnalysis, RefusesShortAndSilentSamples)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->AnalyzeSample();
    EXPECT_EQ(generator->AnalysisMessage, "Sample not loaded or too short.");
    // 8191 samples are still refused, one less than the 8192 points of an analysed cycle.
    FillSine(generator->SourceSample, 8191, 100, 44100.0);
    generator->AnalyzeSample();
    EXPECT_EQ(generator->AnalysisMessage, "Sample not loaded or too short.");
    EXPECT_FALSE(generator->SampleAvailable);

    // 20000 silent samples pass the length test, so this refusal comes from the pitch detection.
    generator->SourceSample.Prepare(1, 20000, true, 44100.0);
    generator->AnalyzeSample();
    EXPECT_EQ(generator->AnalysisMessage, "Unable to detect sample pitch.");
    EXPECT_FALSE(generator->SampleAvailable);
}

TEST(SampleAnalysis, A441HertzSineHasAPeriodOf100Samples)
{
    for (const HarmonicMode mode :
         {HarmonicMode::AccurateByPitch, HarmonicMode::AccurateByDetection, HarmonicMode::Quick})
    {
        auto generator = std::make_unique<YSignalGenerator>();
        FillSine(generator->SourceSample, 44100, 100, 44100.0); // 441 Hz
        generator->DetectionMode = mode;
        generator->AnalyzeSample();
        SCOPED_TRACE(generator->AnalysisMessage.ToStdString());
        ASSERT_TRUE(generator->SampleAvailable);
        // The text stops after the digits 44, so estimates such as 440.9 and 441.0 both match,
        // whatever the mode.
        EXPECT_TRUE(Contains(generator->AnalysisMessage, "Sample analyzed successfully.\nDetected pitch 44"));
        EXPECT_TRUE(Contains(generator->AnalysisMessage, "length of a period 100 samples"));
        EXPECT_EQ(generator->SampleHarmonics.Magnitudes()[0], 1.0f);
        // Magnitudes are square roots: "Quick" stretches the period end to end, so
        // the cycle's seam leaves harmonics of about 1 % (0.1 as a square root).
        const float floor = mode == HarmonicMode::Quick ? 0.15f : 0.02f;
        for (int j = 1; j < 256; ++j)
            ASSERT_LT(generator->SampleHarmonics.Magnitudes()[j], floor) << j;
        EXPECT_EQ(generator->Mode, YSignalGeneratorMode::Harmonics);
        // The source peaks at 0.8 while the sine expected below peaks at 1: the analysed cycle is
        // normalised, and resampled from 100 to 8192 points.
        const float* cycle = generator->AnalyzedPeriod.GetChannel(0);
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(generator->AnalyzedPeriod.GetLength(), 8192);
        // Near its end the Quick cycle is off by one step in 100, and sin(2π / 100) is about
        // 0.063, just within 0.07.
        const double tolerance = mode == HarmonicMode::Quick ? 0.07 : 0.01; // Quick covers 99 of 100 sample steps
        for (int k = 0; k < 8192; k += 512)
            EXPECT_NEAR(cycle[k], std::sin(2.0 * std::numbers::pi * k / 8192.0), tolerance) << k;
    }
}

TEST(SampleAnalysis, AveragesWholeAndPartPeriods)
{
    auto generator = std::make_unique<YSignalGenerator>();
    FillSine(generator->SourceSample, 44100, 100, 44100.0); // 441 Hz
    generator->SampleAveraging = 2.5;                       // two periods and half a third
    generator->AnalyzeSample();
    ASSERT_TRUE(generator->SampleAvailable);
    // The half period is still read from a whole third one, so the analysed stretch is 3 × 100
    // samples, about 6.8 ms, and not 250 samples.
    const std::string analyzed = "analyzed " + FormatMilliseconds(300.0 / 44100.0).ToStdString();
    EXPECT_TRUE(Contains(generator->AnalysisMessage, analyzed)) << generator->AnalysisMessage.ToStdString();

    // Averaging over nothing still counts as success: the period is reported as 0 samples and the
    // cycle is exact zeros, not the NaN that dividing by a zero peak would give.
    generator->SampleAveraging = 0.0;
    generator->AnalyzeSample();
    ASSERT_TRUE(generator->SampleAvailable);
    EXPECT_TRUE(Contains(generator->AnalysisMessage, "length of a period 0 samples"));
    for (int k = 0; k < 8192; ++k)
        ASSERT_EQ(generator->AnalyzedPeriod.GetChannel(0)[k], 0.0f);
}

TEST(ResampleCyclic, ReadsAcrossTheCycleEnd)
{
    const float ramp[4] = {0.0f, 1.0f, 2.0f, 3.0f};
    float out[8];
    // Eight points at a step of 0.5 cover positions 0 to 3.5. The last lies between sample 3 and
    // the wrapped sample 0, hence (3 + 0) / 2 = 1.5.
    ResampleCyclic(ramp, 4, out, 8, false, 0.5);
    EXPECT_EQ(std::vector<float>(out, out + 8), (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 1.5f}));

    std::vector<float> line(16);
    for (int i = 0; i < 16; ++i)
        line[size_t(i)] = float(i) * 0.25f;
    ResampleCyclic(line.data(), 16, out, 8, true, 1.75);
    // Output j sits at 1.75 j and is shaped by the two points on either side: j = 6 lies at 10.5
    // and uses 9 to 12, so the checked outputs stay clear of the jump from 3.75 back to 0 at the
    // cycle's end.
    for (int j = 1; j < 7; ++j) // Catmull-Rom keeps straight lines straight
        EXPECT_NEAR(out[j], j * 1.75 * 0.25, 1e-6) << j;
}
} // namespace
