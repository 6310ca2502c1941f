/*
 * Tests the gain compensation by running a sine through an effect of known gain and reading the
 * gain it arrives at. Each block keeps a fixed order: the input is measured, the effect scales it,
 * then the output is compensated in place. The cases cover the settled gain and its limit,
 * silence, the opening fade, recovery from NaN and infinity, and a given input level instead of a
 * measured one.
 */
#include "plugin/core/YAudioGainCompensation.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SignalTestSupport.h"

namespace
{
constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;

// A stereo effect that scales its input, measured and compensated block by
// block as the processing entry does.
class CompensatedEffect
{
public:
    explicit CompensatedEffect(double effectGain) : effectGain_(float(effectGain))
    {
        compensation.Init(2, kRate, kBlock);
    }

    // Runs one block of the sine; the output block.
    const std::vector<float>& RunBlock(const std::vector<float>& input)
    {
        const float* inputs[2] = {input.data(), input.data()};
        compensation.MeasureInput(inputs, kBlock, 2);
        for (size_t i = 0; i < size_t(kBlock); ++i)
            left_[i] = right_[i] = input[i] * effectGain_;
        float* outputs[2] = {left_.data(), right_.data()};
        compensation.ProcessOutput(outputs, kBlock, 2);
        // This refers to a member that the next block overwrites, so a caller that needs the
        // samples longer must copy them.
        return left_;
    }

    // Runs the seconds of a 1 kHz sine; the gain after each block.
    std::vector<double> Run(double seconds)
    {
        std::vector<double> gains;
        // Only whole blocks run: 3 seconds are 132300 samples, which makes 258 blocks of 512 and
        // drops the rest.
        for (int32_t b = 0; b < int32_t(seconds * kRate) / kBlock; ++b)
        {
            RunBlock(Sine(kBlock, 1000.0, kRate, 0.3));
            gains.push_back(compensation.GetGain());
        }
        return gains;
    }

    YAudioGainCompensation compensation;

private:
    float effectGain_;
    std::vector<float> left_ = std::vector<float>(kBlock), right_ = std::vector<float>(kBlock);
};

// Rounds down as Run does, so 1 second gives 86 and 2 seconds give 172, both usable as indices
// into the gains of a 3 second run.
int32_t BlocksIn(double seconds)
{
    return int32_t(seconds * kRate) / kBlock;
}

struct LevelCase
{
    double effectDecibels;
    double settledGain;
    bool heldAtUnityAtFirst;
};

TEST(YAudioGainCompensation, SettlesAtTheInverseOfTheEffectsGainWithinFortyDecibels)
{
    // An effect at -6 dB needs a factor of about 1.995 and one at +6 dB about 0.501. At -60 dB the
    // inverse would be 1000, but the gain stops at 100, which is 40 dB.
    const LevelCase cases[] = {
        {-6.0, std::pow(10.0, 6.0 / 20.0), true},
        {6.0, std::pow(10.0, -6.0 / 20.0), false},
        {-60.0, 100.0, true},
    };
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.effectDecibels);
        CompensatedEffect effect(std::pow(10.0, c.effectDecibels / 20.0));
        const std::vector<double> gains = effect.Run(3.0);
        // A raise has to wait: the gains of blocks 0 to 170, nearly two seconds, must be exactly
        // 1. A cut gets no such delay and must be within one percent at block 86, about one second
        // in.
        if (c.heldAtUnityAtFirst)
        {
            for (int32_t b = 0; b < BlocksIn(2.0) - 1; ++b)
                ASSERT_EQ(gains[size_t(b)], 1.0) << b;
        }
        else
            EXPECT_NEAR(gains[size_t(BlocksIn(1.0))], c.settledGain, 0.01 * c.settledGain);
        EXPECT_NEAR(gains.back(), c.settledGain, 0.01 * c.settledGain);
    }
}

TEST(YAudioGainCompensation, SilentOutputKeepsUnityGain)
{
    // A silent output has no finite inverse gain, so the gain must stay at exactly 1 in every
    // block.
    CompensatedEffect effect(0.0);
    for (double gain : effect.Run(3.0))
        ASSERT_EQ(gain, 1.0);
}

TEST(YAudioGainCompensation, TheFirstBlockFadesInFromSilence)
{
    CompensatedEffect effect(1.0);
    const std::vector<float> input = Sine(kBlock, 1000.0, kRate, 0.3);
    const std::vector<float> output = effect.RunBlock(input);
    EXPECT_EQ(output[0], 0.0f);
    // The reported gain is already 1 while the samples still ramp up, for example by a factor of
    // 0.5 at sample 256.
    EXPECT_EQ(effect.compensation.GetGain(), 1.0);
    // The factor at sample i is i / count of the way to the first gain.
    for (size_t i = 1; i < size_t(kBlock); ++i)
        ASSERT_NEAR(output[i], input[i] * float(i) / kBlock, 1e-6) << i;
}

TEST(YAudioGainCompensation, NaNAndInfinityLeaveNoTraceAfterTheNextCleanBlock)
{
    CompensatedEffect effect(0.5);
    effect.Run(1.0);
    std::vector<float> broken = Sine(kBlock, 1000.0, kRate, 0.3);
    broken[10] = std::numeric_limits<float>::quiet_NaN();
    broken[20] = std::numeric_limits<float>::infinity();
    // The broken block's own samples are not checked. The gain must be finite at once and the
    // whole next block too, which would fail if a NaN stayed in the filters or the running level.
    effect.RunBlock(broken);
    EXPECT_TRUE(std::isfinite(effect.compensation.GetGain()));
    for (float sample : effect.RunBlock(Sine(kBlock, 1000.0, kRate, 0.3)))
        ASSERT_TRUE(std::isfinite(sample));
    const std::vector<double> gains = effect.Run(3.0);
    EXPECT_NEAR(gains.back(), 2.0, 0.02);
}

TEST(YAudioGainCompensation, AFixedInputLevelStandsInWithoutInput)
{
    YAudioGainCompensation compensation;
    compensation.Init(1, kRate, kBlock);
    std::vector<float> output;
    for (int32_t b = 0; b < BlocksIn(3.0); ++b)
    {
        // Given before every block, in the place where MeasureInput would otherwise run.
        compensation.SetInputMeanSquare(0.05);
        output = Sine(kBlock, 1000.0, kRate, 0.1);
        float* outputs[1] = {output.data()};
        compensation.ProcessOutput(outputs, kBlock, 1);
    }
    // A 1 kHz sine is K-weighted by about +0.7 dB; its level is driven to
    // a mean square of 0.05 after the weighting.
    EXPECT_GT(compensation.GetGain(), 1.0);
    // The output holds the last block only. The factor, about 1.083, adds the weighting to its
    // plain level, so the expected unweighted level is about 0.2236 / 1.083 = 0.206.
    EXPECT_NEAR(RootMeanSquare(output, 0, output.size()) * std::pow(10.0, 0.69 / 20.0), std::sqrt(0.05), 0.01);
}
} // namespace
