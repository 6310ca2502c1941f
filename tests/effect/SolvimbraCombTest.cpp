/*
 * Tests the comb generator by itself, without the effect around it. Setup turns rate, frequency
 * and ratio into two delay lengths and decides on the high-pass, SetDelays gives the lines their
 * lengths, and Process then adds the side signal to a block in place. Output is compared with the
 * reference model, or exactly where the arithmetic is simple enough to repeat in single precision.
 * Other tests cover delay changes without allocation and a comb that has had no setup.
 */
#include "effect/SolvimbraComb.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/effect/GeneratorReference.h"
#include "tests/effect/StereoBlock.h"
#include "tests/support/AllocationCounter.h"

namespace
{
struct CombRig
{
    SolvimbraComb comb;

    void Setup(double rate, double frequency, double ratio, double minFrequency)
    {
        comb.Setup(rate, frequency, ratio, minFrequency);
        comb.ResetState();
        // Has to follow Setup, which works out the two lengths read back here.
        comb.SetDelays(comb.GetPrimaryDelay(), comb.GetSecondaryDelay());
    }

    void Process(StereoBlock& block, reference::Ramp spread, reference::Ramp depth, double saturation)
    {
        comb.Process(block.Data(), block.Length(), int32_t(block.channels.size()), {spread.start, spread.step},
                     {depth.start, depth.step}, saturation);
    }
};

TEST(CombSetup, DelayLengthsRoundHalfUp)
{
    struct Case
    {
        double rate, frequency, ratio;
        int32_t primary, secondary;
    };
    // The primary length is rate / frequency: 44100 / 2000 = 22.05 becomes 22. The ratio scales
    // the secondary one, which does not fall below one sample: ratio 0 still gives 1.
    const Case cases[] = {
        {48000, 100, 1.5, 480, 720},    {48000, 100, 0, 480, 1},       {44100, 2000, 1, 22, 22},
        {48000, 20, 2, 2400, 4800},     {48000, 96000 / 5.0, 1, 3, 3}, // 2.5 rounds up
        {1000, 2000 / 2.98, 1.5, 1, 2},                                // 1.49 rounds down; 1.5 up
    };
    for (const Case& c : cases)
    {
        SolvimbraComb comb;
        comb.Setup(c.rate, c.frequency, c.ratio, 20.0);
        EXPECT_EQ(comb.GetPrimaryDelay(), c.primary) << c.rate << "/" << c.frequency;
        EXPECT_EQ(comb.GetSecondaryDelay(), c.secondary) << c.rate << "/" << c.frequency << "·" << c.ratio;
    }
    EXPECT_EQ(SolvimbraComb::RoundLength(2.5), 3);
    EXPECT_EQ(SolvimbraComb::RoundLength(2.4999), 2);
    // Half rounds towards plus infinity, so -0.5 becomes 0, where std::round would give -1.
    EXPECT_EQ(SolvimbraComb::RoundLength(-0.5), 0);
}

TEST(CombSetup, HighPassOnlyAboveTwentyHertz)
{
    SolvimbraComb comb;
    // The bound is strict: exactly 20 Hz runs without the filter.
    comb.Setup(48000, 100, 1, 20.0);
    EXPECT_FALSE(comb.IsHighPassActive());
    comb.Setup(48000, 100, 1, 20.5);
    ASSERT_TRUE(comb.IsHighPassActive());
    EXPECT_EQ(comb.GetHighPass().type, YAudioFilters::HighPass6);
    EXPECT_EQ(comb.GetHighPass().frequency, 20.5);
    // The small constant matters: near 0.997 EXPECT_DOUBLE_EQ allows about 4.4e-16, less than the
    // 1e-15 added here.
    EXPECT_DOUBLE_EQ(comb.GetHighPass().feedback1,
                     std::exp(-2 * std::numbers::pi * 20.5 / 48000) + 1.0000000036274937e-15);
}

TEST(CombProcess, StereoImpulseResponsesMatchTheFormulas)
{
    struct Case
    {
        double frequency, ratio;
        reference::CombSettings settings;
    };
    // The steps of 1 / 3000 carry a ramp by one over the block: the spread goes from 0.5 to about
    // 1.5, the depth from 0 to about 1. At 333 Hz, 48000 / 333 = 144.1 gives 144 samples, and 0.3
    // of that gives 43.
    const Case cases[] = {
        {100, 1, {480, 480, 48000, 20, 0.0, {1.0f, 0.0f}, {0.0f, 0.0f}}},
        {100, 1.5, {480, 720, 48000, 50, 0.6, {0.5f, 1.0f / 3000}, {0.8f, 0.0f}}},
        {333, 0.3, {144, 43, 48000, 300, 0.0, {-2.0f, 0.0f}, {0.0f, 1.0f / 3000}}},
    };
    for (const Case& c : cases)
    {
        const reference::CombSettings& s = c.settings;
        StereoBlock block(2, 3000);
        block[0][0] = 1.0f;
        block[1][7] = 0.25f;
        // Late enough to meet the ramps halfway, early enough for its last echo: in the second
        // case that falls on 1500 + 480 + 720 = 2700, before the end at 3000.
        block[0][1500] = -0.5f;
        reference::Signal left = block.Channel(0), right = block.Channel(1);
        reference::Comb(s, left, right);

        CombRig rig;
        rig.Setup(48000, c.frequency, c.ratio, s.minFrequency);
        // If a length is off, the test stops here, before a mismatch in thousands of samples.
        ASSERT_EQ(rig.comb.GetPrimaryDelay(), s.primary);
        ASSERT_EQ(rig.comb.GetSecondaryDelay(), s.secondary);
        rig.Process(block, s.spread, s.depth, s.saturation);
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_NEAR(block[0][i], left[i], 1e-6) << "left " << i << " at " << c.frequency << " Hz";
            ASSERT_NEAR(block[1][i], right[i], 1e-6) << "right " << i << " at " << c.frequency << " Hz";
        }
    }
}

TEST(CombProcess, WithoutDepthAddsTheLateMeanExactlyAndKeepsTheSecondLine)
{
    CombRig rig;
    rig.Setup(48000, 2000, 1, 20);
    StereoBlock block(2, 100);
    block.FillNoise(11);
    const StereoBlock input = block;
    rig.Process(block, {0.5f, 0.0f}, {0.0f, 0.0f}, 0.0);
    for (int32_t i = 0; i < block.Length(); ++i)
    {
        // 48000 / 2000 is a delay of 24 samples, so the first 24 get nothing added. The operations
        // follow the order of the expected single-precision arithmetic, since the comparison is
        // exact.
        const float late = i < 24 ? 0.0f : (input.channels[0][i - 24] + input.channels[1][i - 24]) * 0.5f;
        EXPECT_EQ(block[0][i], input.channels[0][i] + late * 0.5f) << i;
        EXPECT_EQ(block[1][i], input.channels[1][i] - late * 0.5f) << i;
    }
}

TEST(CombProcess, ARateIncreaseReservesTheLongestDelaysOfTheNewRate)
{
    // The longest delays at 20 Hz with a secondary ratio of 2, set up as the
    // effect's Update does: at 44.1 kHz, then at 192 kHz with the lines still set.
    const auto setUp = [](SolvimbraComb& comb, double rate, double frequency)
    {
        comb.Setup(rate, frequency, 2.0, 20.0);
        // The length at 20 Hz, the lowest frequency: 2205 samples at 44.1 kHz and 9600 at 192 kHz.
        // The second line gets twice that, for the ratio of 2.
        const int32_t longest = SolvimbraComb::RoundLength(rate / 20.0);
        comb.SetDelays(longest, longest * 2);
    };
    CombRig rig;
    StereoBlock block(2, 256);
    block.FillNoise(3);
    setUp(rig.comb, 44100.0, 2000.0);
    rig.Process(block, {0.5f, 0.0f}, {0.5f, 0.0f}, 0.0);
    setUp(rig.comb, 192000.0, 2000.0);
    rig.Process(block, {0.5f, 0.0f}, {0.5f, 0.0f}, 0.0);

    // Created after the first block at 192 kHz, which may still allocate; from here on,
    // lengthening the delay from 240 to 9600 samples must not.
    AllocationCounter counter;
    for (const double frequency : {800.0, 200.0, 50.0, 20.0})
    {
        setUp(rig.comb, 192000.0, frequency);
        rig.Process(block, {0.5f, 0.0f}, {0.5f, 0.0f}, 0.0);
    }
    EXPECT_EQ(rig.comb.GetPrimaryDelay(), 9600);
    EXPECT_EQ(counter.GetCount(), 0);
}

TEST(CombProcess, DelayWithoutLengthPassesTheMeanThrough)
{
    // As after the effect's InitProcessing and before any Update.
    CombRig rig;
    StereoBlock block(2, 64);
    block.FillNoise(5);
    // Process overwrites the block, so the input is kept for the expected values.
    const StereoBlock input = block;
    rig.Process(block, {1.0f, 0.0f}, {0.0f, 0.0f}, 0.0);
    for (int32_t i = 0; i < block.Length(); ++i)
    {
        // With no Setup the delay is zero samples, so the mean of the same frame is added, not an
        // earlier one.
        const float mean = (input.channels[0][i] + input.channels[1][i]) * 0.5f;
        EXPECT_EQ(block[0][i], input.channels[0][i] + mean) << i;
        EXPECT_EQ(block[1][i], input.channels[1][i] - mean) << i;
    }
}
} // namespace
