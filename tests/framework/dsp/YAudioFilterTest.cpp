/*
 * Checks second-order filter sections from coefficient design to filtered samples. Setup or
 * ComputeCoefficients derives the stored coefficients and steps a change counter; LoadIPPState
 * compares that counter with the one kept in a FilterState and creates the state or replaces its
 * taps; the state then filters blocks and carries its history between them. Some tests read the
 * coefficients directly, others run impulses to observe loading and history. The last one covers
 * the two-stage K-weighting filter.
 */
#include "framework/dsp/YAudioFilter.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YKWeightingFilter.h"
#include "sdk/signal/SigDenormals.h"
#include "tests/support/SignalTestSupport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using YAudioFilters::Filter;
using YAudioFilters::FilterState;
using Section = Filter<double>;

constexpr double kRate = 48000.0;
// All five stored coefficients carry this offset, so it is subtracted before one is compared with
// its textbook value.
constexpr double kOffset = Section::kAntiDenormal;

Section MakeSection(int32_t type, double frequency, double q, double amplitude)
{
    Section section;
    section.Setup(type, frequency, q, 0.0, kRate, amplitude);
    return section;
}

// |H| at a frequency, from the stored coefficients without their offsets.
double Magnitude(const Section& s, double frequency)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * frequency / kRate);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> numerator = (s.b0 - kOffset) + (s.b1 - kOffset) * z1 + (s.b2 - kOffset) * z2;
    // Both feedback terms are subtracted because the section stores them negated; the leading 1 is
    // the normalised a0.
    const std::complex<double> denominator = 1.0 - (s.feedback1 - kOffset) * z1 - (s.feedback2 - kOffset) * z2;
    return std::abs(numerator / denominator);
}

TEST(FilterSection, ResponsesOfEveryTypeAtTheirTellingFrequencies)
{
    // The amplitude is the square root of the linear gain: a is about 1.4125 and a * a about
    // 1.9953, which is +6 dB, hence a * a in the table.
    const double a = std::pow(10.0, 6.0 / 40.0); // +6 dB
    struct Probe
    {
        int32_t type;
        double amplitude;
        double frequency;
        double magnitude;
    };
    // 0 and 24000 Hz are the ends of the band and 1000 Hz is the design frequency. A peak of
    // amplitude 1 must be flat even away from its centre.
    const Probe probes[] = {
        {YAudioFilters::LowPass, 1, 0, 1},           {YAudioFilters::LowPass, 1, 24000, 0},
        {YAudioFilters::HighPass, 1, 0, 0},          {YAudioFilters::HighPass, 1, 24000, 1},
        {YAudioFilters::BandPass, 1, 1000, 1},       {YAudioFilters::BandPass, 1, 0, 0},
        {YAudioFilters::Notch, 1, 1000, 0},          {YAudioFilters::Notch, 1, 0, 1},
        {YAudioFilters::AllPass, 1, 100, 1},         {YAudioFilters::AllPass, 1, 1000, 1},
        {YAudioFilters::AllPass, 1, 15000, 1},       {YAudioFilters::Peak, a, 1000, a * a},
        {YAudioFilters::Peak, 1, 5000, 1},           {YAudioFilters::LowShelf, a, 0, a * a},
        {YAudioFilters::LowShelf, a, 24000, 1},      {YAudioFilters::HighShelf, a, 0, 1},
        {YAudioFilters::HighShelf, a, 24000, a * a},
    };
    for (const Probe& p : probes)
    {
        const Section section = MakeSection(p.type, 1000.0, 0.707, p.amplitude);
        EXPECT_NEAR(Magnitude(section, p.frequency), p.magnitude, 1e-6)
            << "type " << p.type << " at " << p.frequency << " Hz";
    }
}

TEST(FilterSection, StoresNormalisedCoefficientsWithTheAntiDenormalOffset)
{
    const Section allPass = MakeSection(YAudioFilters::AllPass, 440.0, 2.0, 1.0);
    // b0 = a2 and b2 = a0 before normalisation; feedback is stored negated.
    EXPECT_NEAR(allPass.b0 - kOffset, -(allPass.feedback2 - kOffset), 1e-15);
    EXPECT_DOUBLE_EQ(allPass.b2, 1.0 + kOffset);

    // At amplitude 1 the peak's numerator equals its denominator. With offset k, b1 is stored as
    // a1 + k and feedback1 as -a1 + k, so -feedback1 + 2k gives a1 + k again.
    const Section identity = MakeSection(YAudioFilters::Peak, 440.0, 2.0, 1.0);
    EXPECT_DOUBLE_EQ(identity.b0, 1.0 + kOffset);
    EXPECT_DOUBLE_EQ(identity.b1, -identity.feedback1 + 2 * kOffset);
    EXPECT_DOUBLE_EQ(identity.b2, -identity.feedback2 + 2 * kOffset);
}

TEST(FilterSection, InvalidTypesThrowAfterSteppingTheCounterAndKeepTheCoefficients)
{
    for (int32_t type : {5, 6, 10, -1})
    {
        Section section = MakeSection(YAudioFilters::LowPass, 1000.0, 0.707, 1.0);
        const double b0 = section.b0;
        section.type = type;
        SCOPED_TRACE(type);
        ExpectYException([&] { section.ComputeCoefficients(1.0); }, "Invalid filter type.", 2);
        // Setup counted 1, and the failed call still counts 2.
        EXPECT_EQ(section.changeCounter, 2);
        EXPECT_EQ(section.b0, b0);
    }
}

// Filters a copy of the block in place and returns it. The state must have been loaded first,
// since its pointer is dereferenced here.
std::vector<float> RunState(FilterState& state, std::vector<float> block)
{
    state.state64f32f->Filter(block.data(), block.data(), int32_t(block.size()));
    return block;
}

TEST(FilterSection, LoadingCreatesOnceReplacesTapsOnChangeAndKeepsHistory)
{
    Section section = MakeSection(YAudioFilters::LowPass, 1000.0, 0.707, 1.0);
    FilterState continuous, retuned;
    section.LoadIPPState(continuous);
    section.LoadIPPState(retuned);
    ASSERT_TRUE(retuned.state64f32f);
    EXPECT_EQ(retuned.loadedCounter64f32f, section.changeCounter);
    const sig::Biquad64f32f* handle = retuned.state64f32f.get();

    const std::vector<float> expected = RunState(continuous, Impulse(64));
    const std::vector<float> first = RunState(retuned, Impulse(32));
    section.LoadIPPState(retuned); // same counter: nothing happens
    // Unchanged inputs give the same taps but step the counter, so the next load takes the
    // replacing path instead of doing nothing.
    section.ComputeCoefficients(1.0);
    section.LoadIPPState(retuned); // new counter, same taps: history kept
    EXPECT_EQ(retuned.state64f32f.get(), handle);
    // Zeros go in, so this is purely the tail of the earlier impulse; it matches samples 32 to 63
    // of the uninterrupted run only if the history survived both loads.
    const std::vector<float> second = RunState(retuned, std::vector<float>(32, 0.0f));
    for (size_t i = 0; i < 32; ++i)
    {
        EXPECT_EQ(first[i], expected[i]);
        EXPECT_EQ(second[i], expected[32 + i]);
    }

    Section::FreeStates(retuned);
    EXPECT_FALSE(retuned.state64f32f);
    // The counter still matches after freeing, so the following load must notice the empty pointer
    // and not rely on the counter alone.
    EXPECT_EQ(retuned.loadedCounter64f32f, section.changeCounter);
    section.LoadIPPState(retuned); // anew, from silence
    EXPECT_EQ(RunState(retuned, std::vector<float>(8, 0.0f)), std::vector<float>(8, 0.0f));
}

TEST(FilterSection, SetupDerivesOmegaAndAlphaFromFrequencyAndQ)
{
    const Section section = MakeSection(YAudioFilters::Peak, 1000.0, 2.0, 1.5);
    const double omega = 2.0 * std::numbers::pi * 1000.0 / kRate;
    EXPECT_EQ(section.cosOmega, std::cos(omega));
    EXPECT_EQ(section.alpha, std::sin(omega) / 4.0);
    EXPECT_EQ(section.changeCounter, 1);
    EXPECT_EQ(section.type, YAudioFilters::Peak);
}

TEST(FilterSection, RunAddsTheOffsetAndRestartKeepsTheStateButNotItsHistory)
{
    const Section section = MakeSection(YAudioFilters::LowPass, 1000.0, 0.707, 1.0);
    FilterState reference, running;
    section.LoadIPPState(reference);
    std::vector<float> expected = RunState(reference, Impulse(64));
    // Run adds 1e-15 to each output sample after filtering. The sum rounds away for samples of
    // ordinary size and shows where the output is close to zero.
    for (float& sample : expected)
        sample += 1e-15f;
    std::vector<float> block = Impulse(64);
    section.Run(running, block.data(), block.data(), 64);
    EXPECT_EQ(block, expected);

    const sig::Biquad64f32f* handle = running.state64f32f.get();
    section.RestartState(running);
    EXPECT_EQ(running.state64f32f.get(), handle);
    EXPECT_EQ(RunState(running, std::vector<float>(8, 0.0f)), std::vector<float>(8, 0.0f));
}

TEST(FilterSection, NonFiniteCoefficientsKeepTheRunningTaps)
{
    Section section = MakeSection(YAudioFilters::LowPass, 1000.0, 0.707, 1.0);
    FilterState state;
    section.LoadIPPState(state);
    // The NaN passes into the recomputed coefficients, and the stepped counter makes the load
    // consider them; it must keep the taps from the first load.
    section.cosOmega = std::numeric_limits<double>::quiet_NaN();
    section.ComputeCoefficients(1.0);
    section.LoadIPPState(state);
    for (float sample : RunState(state, Impulse(64)))
        ASSERT_TRUE(std::isfinite(sample));
}

TEST(FilterSection, DecayNeverProducesDenormalsWhileFlushing)
{
    sig::ScopedFlushDenormals flush;
    Section section = MakeSection(YAudioFilters::LowPass, 100.0, 0.707, 1.0);
    FilterState state;
    section.LoadIPPState(state);
    // The low-pass rings down by a factor e in roughly 108 samples, so the output sinks below the
    // smallest normal float, about 1.2e-38, within some ten thousand samples, far before the block
    // ends.
    std::vector<float> block = Impulse(200000);
    state.state64f32f->Filter(block.data(), block.data(), int32_t(block.size()));
    for (float sample : block)
        ASSERT_NE(std::fpclassify(sample), FP_SUBNORMAL);
}

TEST(KWeighting, MatchesTheStandardCoefficientsAt48kHz)
{
    Section sections[2];
    SetupKWeightingFilter(sections, 48000.0);
    EXPECT_EQ(sections[0].changeCounter, 1);
    EXPECT_EQ(sections[1].changeCounter, 1);
    EXPECT_DOUBLE_EQ(sections[0].cosOmega, std::cos(9434.20273873015 / 48000.0));
    EXPECT_EQ(sections[0].type, YAudioFilters::HighShelf);
    EXPECT_EQ(sections[1].type, YAudioFilters::HighPass);
    EXPECT_DOUBLE_EQ(sections[0].gain, 4.0);

    // The published 48 kHz pre-filter, to the precision of this design.
    EXPECT_NEAR(sections[0].b0, 1.53512485958697, 1e-3);
    EXPECT_NEAR(sections[0].b1, -2.69169618940638, 1e-3);
    EXPECT_NEAR(sections[0].b2, 1.19839281085285, 1e-3);
    // The published a1 is -1.69066 and a2 is 0.73248; the section stores them with the sign
    // turned.
    EXPECT_NEAR(sections[0].feedback1, 1.69065929318241, 1e-3);
    EXPECT_NEAR(sections[0].feedback2, -0.73248077421585, 1e-3);
    // The second stage keeps the plain numerator 1, -2, 1. Unity gain at half the rate would need
    // 4 * b0 = 1 + 1.99005 + 0.99007, so b0 near 0.99503, which this tolerance rules out.
    EXPECT_NEAR(sections[1].b0, 1.0, 1e-5);
    EXPECT_NEAR(sections[1].b1, -2.0, 1e-5);
    EXPECT_NEAR(sections[1].feedback1, 1.99004745483398, 1e-4);
    EXPECT_NEAR(sections[1].feedback2, -0.99007225036621, 1e-4);
}
} // namespace
