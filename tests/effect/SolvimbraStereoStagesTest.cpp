/*
 * Checks the widening matrix, the gain and panorama pass, and the pass that joins the two, by
 * running them in place on float channels and comparing with a reference. The first tests use
 * pairs worked out by hand; later ones recompute the pan law in double for each frame, or run two
 * separate passes, and demand equal values. A gain enters as a move in decibels that FromDecibels
 * turns into an amplitude ramp, a panorama as a from/to pair. The stages overwrite their buffers,
 * so a test that needs the input afterwards copies the block first.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "effect/SolvimbraGainPan.h"
#include "effect/SolvimbraWidening.h"
#include "tests/effect/StereoBlock.h"

namespace
{
TEST(Widening, ScalesTheSideSignalAndKeepsTheMid)
{
    struct Case
    {
        double widening;
        float left, right, newLeft, newRight;
    };
    // The new pair is l' = (1 + w/2)l - (w/2)r and its mirror image, which scales the side by 1 +
    // w. For w = 1, L = 1 and R = 0 this gives 1.5 and -0.5, and the sum stays 1. The width 1e-21
    // has to leave the pair as it was.
    const Case cases[] = {
        {1.0, 1.0f, 0.0f, 1.5f, -0.5f},  {-1.0, 1.0f, 0.5f, 0.75f, 0.75f}, // mono
        {0.0, 1.0f, 0.5f, 1.0f, 0.5f},   {2.0, 1.0f, 0.0f, 2.0f, -1.0f},   // three times the side
        {1e-21, 1.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float left = c.left, right = c.right;
        ApplyWidening(&left, &right, 1, c.widening);
        EXPECT_FLOAT_EQ(left, c.newLeft) << c.widening;
        EXPECT_FLOAT_EQ(right, c.newRight) << c.widening;
    }
}

// Each output needs both original samples, so a loop that stored the new left before computing the
// right would fail here. The lengths 1000, 1003 and 6 cover blocks with and without a remainder
// after steps of four.
TEST(Widening, LongBlocksUseTheOriginalLeftForTheRight)
{
    for (int32_t length : {1000, 1003, 6})
    {
        StereoBlock block(2, length);
        block.FillNoise(1);
        // The copy owns its samples, but its pointer array still addresses the buffers of the
        // source. The input is therefore read through channels below, not through Data().
        const StereoBlock input = block;
        ApplyWidening(block[0].data(), block[1].data(), block.Length(), 0.6);
        // For a widening of 0.6 these are 1 + 0.6/2 = 1.3 and -0.6/2 = -0.3. They are floats
        // because the comparison is exact and depends on float rounding.
        const float kept = 1.3f, crossed = -0.3f;
        for (int32_t i = 0; i < block.Length(); ++i)
        {
            const float l = input.channels[0][i], r = input.channels[1][i];
            ASSERT_EQ(block[0][i], kept * l + crossed * r) << length << ": " << i;
            ASSERT_EQ(block[1][i], kept * r + crossed * l) << length << ": " << i;
        }
    }
}

TEST(GainPan, SteadyPanoramaMovesOneSideIntoTheOther)
{
    struct Case
    {
        double pan;
        float newLeft, newRight; // from L = 1, R = 0.5
    };
    // A positive pan moves part of the left into the right: 0.5 leaves 1 - 0.5 = 0.5 on the left
    // and gives 0.5 + 0.5 * 1 = 1.0 on the right. A pan of -0.5 gives 1 + 0.5 * 0.5 = 1.25 and 0.5
    // * 0.5 = 0.25. A pan of 3 has to act like 1.
    const Case cases[] = {
        {0.5, 0.5f, 1.0f}, {1.0, 0.0f, 1.5f}, {-1.0, 1.5f, 0.0f}, {-0.5, 1.25f, 0.25f}, {3.0, 0.0f, 1.5f}, // clamped
    };
    for (const Case& c : cases)
    {
        StereoBlock block(2, 4);
        block[0].assign(4, 1.0f);
        block[1].assign(4, 0.5f);
        ApplyGainAndPanorama(block.Data(), 2, 4, SolvimbraOutputGain::FromDecibels({0, 0}, 4, 1.0), {c.pan, c.pan},
                             0.0);
        EXPECT_FLOAT_EQ(block[0][3], c.newLeft) << c.pan;
        EXPECT_FLOAT_EQ(block[1][3], c.newRight) << c.pan;
    }
}

TEST(GainPan, CentredUnityGainLeavesTheBlockBitForBit)
{
    StereoBlock block(2, 300);
    block.FillNoise(2);
    const StereoBlock input = block;
    ApplyGainAndPanorama(block.Data(), 2, 300, SolvimbraOutputGain::FromDecibels({0, 0}, 300, 1.0), {}, 0.0);
    EXPECT_EQ(block.channels, input.channels);
}

TEST(GainPan, MovingGainStepsLinearlyInAmplitude)
{
    const SolvimbraOutputGain gain = SolvimbraOutputGain::FromDecibels({0, 6}, 100, 1.0);
    const YLinearRamp<double>& ramp = gain.amplitude;
    EXPECT_TRUE(gain.moving);
    EXPECT_DOUBLE_EQ(ramp.start, 1.0);
    // 6 dB is the factor 10^(6/20) = 10^0.3, about 1.9953, so one step is about 0.00995. Frame 0
    // has the start value, and frame 99 is still one step short of the target.
    EXPECT_DOUBLE_EQ(ramp.step, (std::pow(10.0, 0.3) - 1) / 100);

    // Centred: gain alone on every channel, accumulated in float.
    StereoBlock block(3, 100);
    for (std::vector<float>& channel : block.channels)
        channel.assign(100, 1.0f);
    ApplyGainAndPanorama(block.Data(), 3, 100, gain, {0.5, 0.5}, 0.0); // no pan beyond two channels
    // The exact comparison only holds if the expected value is summed the same way, as a float to
    // which the step, itself rounded to float, is added once per frame. Computing 1 + i * step
    // would round differently.
    float amplitude = 1.0f;
    for (int32_t i = 0; i < 100; ++i)
    {
        for (const std::vector<float>& channel : block.channels)
            ASSERT_EQ(channel[size_t(i)], amplitude) << i;
        amplitude += float(ramp.step);
    }

    // With a steady pan the amplitude accumulates in double.
    StereoBlock pair(2, 100);
    pair[0].assign(100, 1.0f);
    pair[1].assign(100, 1.0f);
    ApplyGainAndPanorama(pair.Data(), 2, 100, gain, {0.5, 0.5}, 0.0);
    // With both inputs at 1 and a pan of 0.5, the left keeps 0.5 and the right gets 1 + 0.5 = 1.5,
    // each times the amplitude of frame 99.
    EXPECT_FLOAT_EQ(pair[0][99], float(0.5 * (1 + 99 * ramp.step)));
    EXPECT_FLOAT_EQ(pair[1][99], float(1.5 * (1 + 99 * ramp.step)));
}

// The pan law frame by frame, with the position and the amplitude ramps
// summed sample by sample in double.
TEST(GainPan, MovingPanoramaFollowsThePanLawToTheBit)
{
    struct Case
    {
        double from, to, gainFrom, gainTo;
        int32_t length;
    };
    // All positions lie within -1 to 1, since the reference loop below does not clamp. Some moves
    // cross the centre, others stay on one side, and lengths such as 33, 31 and 1 are not
    // multiples of four.
    const Case cases[] = {
        {0.3, -0.4, 0.0, 0.0, 33},  {-0.5, 0.2, 0.0, 0.0, 64}, {0.1, 0.8, -3.0, 2.0, 31},
        {-0.9, -0.1, 1.0, -6.0, 2}, {0.0, -0.3, 0.0, 0.0, 5},  {0.6, 0.6, -2.0, 4.0, 37}, // steady pan, moving gain
        {-0.2, -0.2, 3.0, -1.0, 1},
    };
    for (const Case& c : cases)
    {
        StereoBlock block(2, c.length);
        block.FillNoise(7);
        const StereoBlock input = block;
        const SolvimbraOutputGain gain = SolvimbraOutputGain::FromDecibels({c.gainFrom, c.gainTo}, c.length, 1.0);
        ApplyGainAndPanorama(block.Data(), 2, c.length, gain, {c.from, c.to}, 0.0);
        YLinearRamp<double> amplitude = gain.amplitude;
        YLinearRamp<double> position{c.from, (c.to - c.from) / c.length};
        for (int32_t i = 0; i < c.length; ++i)
        {
            const double e = position.Next(), g = amplitude.Next();
            const double l = input.channels[0][i], r = input.channels[1][i];
            // The side is chosen anew for each frame. In the first case the step is -0.7/33, so
            // frame 14 is still at about 0.003 and takes the first form, while frame 15 is at
            // about -0.018 and takes the second. Rounding to float comes last, and the order of
            // the products matters for equal bits.
            const float left = e >= 0.0 ? float((1.0 - e) * l * g) : float((l - e * r) * g);
            const float right = e >= 0.0 ? float((r + e * l) * g) : float((1.0 + e) * r * g);
            ASSERT_EQ(block[0][i], left) << c.from << " to " << c.to << " at " << i;
            ASSERT_EQ(block[1][i], right) << c.from << " to " << c.to << " at " << i;
        }
    }
}

// Converted gains are those of 10^(dB/20), whatever was converted before.
TEST(GainPan, TheDecibelConverterGivesThePowerOfTen)
{
    SolvimbraDecibelConverter converter;
    // The sequence repeats a value directly, returns to earlier ones and places a NaN before an
    // ordinary number, so a result remembered from a previous call would show if it were reused
    // wrongly.
    const double values[] = {0.0, -0.0, 6.0, 6.0, -3.5, 6.0, -3.5, 12.0, 0.0, std::nan(""), 1.0, 1.0};
    for (double decibels : values)
    {
        const double expected = std::pow(10.0, decibels / 20.0);
        const double converted = converter.ToAmplitude(decibels);
        // NaN compares unequal even to itself, so EXPECT_EQ could not accept it.
        if (std::isnan(expected))
        {
            EXPECT_TRUE(std::isnan(converted));
        }
        else
            EXPECT_EQ(converted, expected) << decibels;
    }
}

TEST(GainPan, MovingPanoramaStaysWithinItsRangeAndKeepsTheSum)
{
    struct Case
    {
        double from, to;
    };
    // Ends beyond 1 or -1 need limiting: an unlimited position of 2 would turn the left sample
    // into 1 - 2 = -1. For equal inputs of 1 the law gives 1 - e and 1 + e, whose sum is 2 at any
    // position.
    const Case cases[] = {{0.9, -1.0}, {-1.5, 1.0}, {0.0, 0.4}, {2.0, -2.0}};
    for (const Case& c : cases)
    {
        StereoBlock block(2, 64);
        block[0].assign(64, 1.0f);
        block[1].assign(64, 1.0f);
        ApplyGainAndPanorama(block.Data(), 2, 64, SolvimbraOutputGain::FromDecibels({0, 0}, 64, 1.0), {c.from, c.to},
                             0.0);
        for (int32_t i = 0; i < 64; ++i)
        {
            EXPECT_GE(block[0][i], 0.0f) << c.from << " to " << c.to << " at " << i;
            EXPECT_GE(block[1][i], 0.0f) << c.from << " to " << c.to << " at " << i;
            EXPECT_FLOAT_EQ(block[0][i] + block[1][i], 2.0f) << i;
        }
    }
    // The position starts at the previous value and moves (to − from)/n per sample.
    StereoBlock block(2, 10);
    block[0].assign(10, 1.0f);
    ApplyGainAndPanorama(block.Data(), 2, 10, SolvimbraOutputGain::FromDecibels({0, 0}, 10, 1.0), {0.0, 0.5}, 0.0);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(block[0][i], float(1.0 - 0.05 * i)) << i;
}

// The width matrix taken inside the pan law's pass gives the bits of its own
// pass followed by the pan law, for moving and steady panoramas, moving and
// steady gains, every length around the four-frame step, and a pair given as
// one channel twice.
TEST(GainPan, WideningInThePanLawsPassGivesTheBitsOfTwoPasses)
{
    struct Case
    {
        double widening, from, to, gainFrom, gainTo;
    };
    const Case cases[] = {
        {0.6, 0.3, -0.4, 0.0, 0.0},   {-1.0, -0.5, 0.2, 1.0, -6.0},
        {2.0, 0.1, 0.8, -3.0, 2.0},   {-0.3, 0.6, 0.6, -2.0, 4.0}, // steady pan, moving gain
        {1.5, -0.2, -0.2, 3.0, 3.0},                               // steady pan and gain
        {0.4, 0.0, 0.0, -1.0, 5.0},                                // centred, moving gain
        {1e-21, 0.2, -0.7, 0.0, 1.0},                              // widening off
    };
    for (const Case& c : cases)
        for (int32_t length : {1, 3, 4, 5, 8, 31, 32, 33})
            for (bool oneChannelTwice : {false, true})
            {
                // With one channel given twice, both pointers address the first buffer, and the
                // second buffer is neither processed nor compared.
                StereoBlock fused(2, length);
                fused.FillNoise(11);
                if (oneChannelTwice)
                    fused.pointers[1] = fused.pointers[0];
                StereoBlock passes = fused;
                // The copied pointers still address the buffers of fused. Without new ones the two
                // separate passes would run on the fused result; the new ones also repeat the
                // sharing of one buffer.
                passes.pointers = {passes[0].data(), oneChannelTwice ? passes[0].data() : passes[1].data()};
                const SolvimbraOutputGain gain = SolvimbraOutputGain::FromDecibels({c.gainFrom, c.gainTo}, length, 1.0);
                const YParameterMove panorama{c.from, c.to};
                ApplyWidthGainAndPanorama(fused.Data(), 2, length, SolvimbraWidth::Of(c.widening), gain, panorama, 0.0);
                // Widening has to come before the pan law, because the two do not commute, and the
                // fused pass promises this order.
                ApplyWidening(passes.pointers[0], passes.pointers[1], length, c.widening);
                ApplyGainAndPanorama(passes.Data(), 2, length, gain, panorama, 0.0);
                for (int32_t k = 0; k < 2; ++k)
                    for (int32_t i = 0; i < length; ++i)
                        ASSERT_EQ(fused.pointers[k][i], passes.pointers[k][i])
                            << c.widening << ", " << c.from << " to " << c.to << ", length " << length
                            << (oneChannelTwice ? ", one channel twice" : "") << ", channel " << k << " at " << i;
            }
}
} // namespace
