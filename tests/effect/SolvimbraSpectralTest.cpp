/*
 * Tests the generator that spreads a stereo signal with a chain of all-pass bands. The first tests
 * check what SetupBands derives from count, rate, minimum frequency and focus: band frequencies,
 * clamping and the optional high-pass. The others set up the bands first, then process blocks in
 * place and compare them with reference formulas or with properties that must hold for any input.
 * Filter state carries over from block to block, which the last test relies on.
 */
#include "effect/SolvimbraSpectral.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/effect/GeneratorReference.h"
#include "tests/effect/StereoBlock.h"

namespace
{
// Log10 of 20, the exact edge at which the high-pass is still off.
constexpr double kLog20 = 1.3010299956639813;

struct SpectralRig
{
    SolvimbraSpectral spectral;

    void Process(StereoBlock& block, float spread, float step = 0.0f, double saturation = 0.0)
    {
        // The spread is a ramp, given as a start value and a change per sample; a step of 0 keeps
        // it constant.
        spectral.Process(block.Data(), block.Length(), int32_t(block.channels.size()), {spread, step}, saturation);
    }
};

TEST(SpectralBands, SpreadLogarithmicallyFromTheMinimumTowardsTheTop)
{
    struct Case
    {
        int32_t bands;
        double rate, minFrequency, focus;
        std::vector<double> frequencies;
    };
    // Band i of n sits at min * (top / min) ^ p, where top is the lower of 15000 Hz and a third of
    // the rate, and p is i / n bent by the focus. For 2 bands from 50 Hz at 48 kHz the second has
    // p = 0.5, about 866 Hz. As p stays below 1, no band reaches the top. Focus -1 raises i / n to
    // the power 8 and crowds the bands near the minimum; focus 1 uses the power 1/8, which puts
    // the last case at about 9.9 kHz.
    const Case cases[] = {
        {2, 48000, 50, 0, {50, std::sqrt(15000.0 * 50.0)}},
        {2, 30000, 50, 0, {50, std::sqrt(10000.0 * 50.0)}}, // top at rate/3
        {4,
         48000,
         100,
         -1,
         {100, 100 * std::pow(150.0, std::pow(0.25, 8)), 100 * std::pow(150.0, std::pow(0.5, 8)),
          100 * std::pow(150.0, std::pow(0.75, 8))}},
        {2, 48000, 100, 1, {100, 100 * std::pow(150.0, std::pow(0.5, 0.125))}},
    };
    for (const Case& c : cases)
    {
        SolvimbraSpectral spectral;
        spectral.SetupBands(c.bands, c.rate, std::log10(c.minFrequency), c.focus, 1.0);
        ASSERT_EQ(spectral.GetBandCount(), c.bands);
        for (int32_t i = 0; i < c.bands; ++i)
        {
            const YAudioFilters::Filter<double>& band = spectral.GetBand(i);
            // The tolerance is relative, because the minimum passes through log10 and back.
            EXPECT_NEAR(band.frequency, c.frequencies[size_t(i)], 1e-9 * c.frequencies[size_t(i)]) << i;
            EXPECT_EQ(band.type, YAudioFilters::AllPass);
            EXPECT_EQ(band.q, 1.0);
            EXPECT_EQ(band.sampleRate, c.rate);
        }
    }
}

TEST(SpectralBands, CountIsClampedAndBandsStayBelowHalfTheRate)
{
    SolvimbraSpectral spectral;
    const std::pair<int32_t, int32_t> counts[] = {{-5, 2}, {0, 2}, {1, 2}, {37, 37}, {100, 100}, {500, 100}};
    for (const auto& [requested, used] : counts)
    {
        spectral.SetupBands(requested, 48000, std::log10(50.0), 0, 1.0);
        EXPECT_EQ(spectral.GetBandCount(), used) << requested;
    }
    // A 20 kHz minimum at 8 kHz would put every band above half the rate.
    spectral.SetupBands(100, 8000, std::log10(20000.0), -1, 1.0);
    // The limit is 3992 Hz here, just under half the rate.
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_LE(spectral.GetBand(i).frequency, 0.499 * 8000) << i;
    // Without a rate nothing changes.
    spectral.SetupBands(3, 0.0, std::log10(50.0), 0, 1.0);
    EXPECT_EQ(spectral.GetBandCount(), 100);
}

TEST(SpectralBands, HighPassOnlyAboveTwentyHertz)
{
    SolvimbraSpectral spectral;
    spectral.SetupBands(20, 48000, kLog20, 0, 1.0);
    EXPECT_FALSE(spectral.IsHighPassActive());
    spectral.SetupBands(20, 48000, std::log10(20.1), 0, 1.0);
    ASSERT_TRUE(spectral.IsHighPassActive());
    const YAudioFilters::Filter<double>& highPass = spectral.GetHighPass();
    // The pole of a first-order high-pass, about 0.99737 at 20.1 Hz and 48 kHz. The gain (1 + z) /
    // 2 is then about 0.99869, and the second-order coefficients stay 0.
    const double z = std::exp(-2 * std::numbers::pi * 20.1 / 48000);
    EXPECT_EQ(highPass.type, YAudioFilters::HighPass6);
    EXPECT_NEAR(highPass.frequency, 20.1, 1e-12);
    EXPECT_DOUBLE_EQ(highPass.b0, (1 + z) / 2 + 1.0000000036274937e-15);
    EXPECT_DOUBLE_EQ(highPass.b1, 1.0000000036274937e-15 - (1 + z) / 2);
    EXPECT_DOUBLE_EQ(highPass.feedback1, z + 1.0000000036274937e-15);
    EXPECT_EQ(highPass.b2, 0.0);
    EXPECT_EQ(highPass.feedback2, 0.0);
}

TEST(SpectralProcess, StereoImpulseResponsesMatchTheFormulas)
{
    // The second case ramps the spread from 0 to 1 over the 3000 samples with saturation on; the
    // third uses a negative spread.
    const reference::SpectralSettings cases[] = {
        {20, 48000, 50, 0, 0.0, {0.5f, 0.0f}},
        {40, 48000, 200, 0.5, 0.7, {0.0f, 1.0f / 3000}},
        {7, 48000, 20, -1, 0.0, {-1.0f, 0.0f}},
    };
    for (const reference::SpectralSettings& s : cases)
    {
        StereoBlock block(2, 3000); // more than one working piece
        block[0][0] = 1.0f;
        // Differs from the left impulse in time, size and sign, so swapped or mixed channels
        // cannot match the reference.
        block[1][3] = -0.5f;
        // Copied before Process overwrites the block, so the reference starts from the same input.
        reference::Signal left = block.Channel(0), right = block.Channel(1);
        reference::Spectral(s, left, right);

        SpectralRig rig;
        rig.spectral.SetupBands(s.bands, s.rate, std::log10(s.minFrequency), s.focus, 1.0);
        rig.Process(block, s.spread.start, s.spread.step, s.saturation);
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_NEAR(block[0][i], left[i], 1e-6) << "left " << i << ", " << s.bands << " bands";
            ASSERT_NEAR(block[1][i], right[i], 1e-6) << "right " << i << ", " << s.bands << " bands";
        }
    }
}

TEST(SpectralProcess, KeepsTheSumOfEachPairAndFeedsEvenAndOddChannels)
{
    SpectralRig rig;
    rig.spectral.SetupBands(30, 44100, std::log10(80.0), 0.3, 1.0);
    StereoBlock block(3, 700);
    block.FillNoise(7, 0.5f);
    const StereoBlock input = block;
    rig.Process(block, 0.8f, 0.0f, 0.5);
    bool changed = false;
    for (int32_t i = 0; i < block.Length(); ++i)
    {
        // What the generator added to channel 0. Channel 1 must have lost the same amount, which
        // keeps the sum of the pair, and channel 2, even like channel 0, must have gained it.
        const float side = block[0][i] - input.channels[0][i];
        changed = changed || side != 0.0f;
        EXPECT_NEAR(block[0][i] + block[1][i], input.channels[0][i] + input.channels[1][i], 1e-6) << i;
        EXPECT_NEAR(block[2][i] - input.channels[2][i], side, 1e-6) << i;
    }
    // Without this, a generator that did nothing would pass both checks above.
    EXPECT_TRUE(changed);
}

TEST(SpectralProcess, ZeroSpreadLeavesTheChannelsAsTheyWere)
{
    SpectralRig rig;
    rig.spectral.SetupBands(20, 48000, std::log10(50.0), 0, 1.0);
    StereoBlock block(2, 512);
    block.FillNoise(3);
    const StereoBlock input = block;
    rig.Process(block, 0.0f);
    // Exact equality: at zero spread not even a rounding difference is allowed.
    EXPECT_EQ(block.channels, input.channels);
}

TEST(SpectralProcess, RecoversFromANaNAndStaysStableAtLowRates)
{
    SpectralRig rig;
    // A demanding setup: the maximum band count, with the minimum frequency far above half the
    // rate.
    rig.spectral.SetupBands(100, 8000, std::log10(20000.0), -1, 1.0);
    StereoBlock block(2, 512);
    for (int32_t round = 0; round < 40; ++round)
    {
        // New input each round, so after round 5 a NaN could only survive in the filter states.
        block.FillNoise(uint32_t(round));
        if (round == 5)
            block[0][100] = std::numeric_limits<float>::quiet_NaN();
        rig.Process(block, 1.0f, 0.0f, 1.0);
        // The output of the NaN round itself is not checked, but round 6 already has to be clean
        // again.
        if (round == 5)
            continue;
        // A NaN also fails here, since it compares false with every bound.
        for (const std::vector<float>& channel : block.channels)
            for (float sample : channel)
                ASSERT_LT(std::fabs(sample), 10.0f) << "round " << round;
    }
}
} // namespace
