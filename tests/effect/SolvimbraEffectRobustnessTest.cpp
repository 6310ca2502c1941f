// The widener stays finite and bounded at every rate and setting, and
// recovers from bad input and damaged records.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/effect/EffectRig.h"

namespace
{
using namespace SolvimbraParameter;

// The order shows in the failure messages, which print the setting as a number: 0 minimum, 1
// default, 2 maximum.
enum class Setting
{
    Minimum,
    Default,
    Maximum
};

// Picks the setter by the record's own type, so one loop over the indices can drive every
// parameter. A record of a type without a case keeps its value.
void Set(YPluginParameterInfo& record, Setting setting)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
        record.SetFloatValue(setting == Setting::Minimum   ? record.asFloat.minimum
                             : setting == Setting::Maximum ? record.asFloat.maximum
                                                           : record.asFloat.defaultValue);
        break;
    case YPluginParameterType::Int:
        record.SetIntValue(setting == Setting::Minimum   ? record.asInt.minimum
                           : setting == Setting::Maximum ? record.asInt.maximum
                                                         : record.asInt.defaultValue);
        break;
    case YPluginParameterType::Bool:
        // Only Maximum switches a bool on; Minimum and Default both write 0.
        record.SetBoolValue(setting == Setting::Maximum ? 1 : 0);
        break;
    case YPluginParameterType::GroupHeader:
        record.SetGroupEnable(setting == Setting::Default ? record.asGroup.enableDefault
                                                          : (setting == Setting::Maximum ? 1 : 0));
        break;
    }
}

// Largest magnitude over a run of noise then silence; infinity when any sample is not finite.
float PeakOfRun(Effect& effect, double rate)
{
    // Set up here, after the caller has written the parameters, so the run starts with them at the
    // rate under test.
    effect.SetUpProcessing(2, rate);
    StereoBlock block(2, 512);
    float peak = 0.0f;
    for (int32_t round = 0; round < 12; ++round)
    {
        // Eight noise blocks make 4096 samples, then four silent ones add 2048, so a tail that
        // grows after the input stops also counts towards the peak.
        if (round < 8)
            block.FillNoise(uint32_t(round));
        else
            block.FillNoise(0, 0.0f);
        ProcessInPlace(effect, block);
        for (const std::vector<float>& channel : block.channels)
        {
            // Infinity sticks: std::max keeps it for the rest of the run, so a single bad sample
            // is enough to fail the caller's bound.
            for (float sample : channel)
                peak =
                    std::isfinite(sample) ? std::max(peak, std::fabs(sample)) : std::numeric_limits<float>::infinity();
        }
    }
    return peak;
}

// Two passes per rate: all parameters together at an extreme, then each one alone at its three
// settings with the others at their defaults and the comb on. For scale, 24 dB is a factor of
// about 15.8, so tripled width and gain alone reach about 48; the rest of the bound is room for
// the comb and for filter peaks.
TEST(SolvimbraRobustness, FiniteAndBoundedAtEveryRateAndSetting)
{
    // Full-scale noise can at most be tripled in width, spread by the comb
    // and raised by 24 dB.
    constexpr float kBound = 1000.0f;
    const double rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 192000, 384000};
    for (double rate : rates)
    {
        for (Setting all : {Setting::Minimum, Setting::Maximum})
        {
            std::unique_ptr<Effect> effect = CreateEffect();
            for (int32_t i = 0; i < Count; ++i)
                Set(effect->Parameter(Index(i)), all);
            EXPECT_LT(PeakOfRun(*effect, rate), kBound) << rate << " Hz, all at " << int(all);
        }
        for (int32_t i = 0; i < Count; ++i)
        {
            for (Setting one : {Setting::Minimum, Setting::Default, Setting::Maximum})
            {
                // A new effect for each case, so neither settings nor filter states carry over
                // from the one before.
                std::unique_ptr<Effect> effect = CreateEffect();
                // Switched on before Set, so that the comb's parameters have something to act on;
                // when i is CombEnabled itself, Set overrides this.
                effect->Parameter(CombEnabled).SetGroupEnable(1);
                Set(effect->Parameter(Index(i)), one);
                EXPECT_LT(PeakOfRun(*effect, rate), kBound)
                    << rate << " Hz, " << effect->Parameter(Index(i)).id.ToStdString() << " at " << int(one);
            }
        }
    }
}

TEST(SolvimbraRobustness, SilenceStaysQuiet)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    effect->Parameter(SpectralBands).SetIntValue(100);
    effect->SetUpProcessing(2, 44100.0);
    StereoBlock block(2, 512);
    for (int32_t round = 0; round < 20; ++round)
    {
        // Refilled each round because processing in place has overwritten the block with output,
        // which would otherwise be fed back in.
        block.FillNoise(0, 0.0f);
        ProcessInPlace(*effect, block);
    }
    // Looks at the last of the 20 blocks only, after 10240 samples of silence. The limit is not
    // zero, which leaves room for a tiny residue from the filters.
    for (const std::vector<float>& channel : block.channels)
        for (float sample : channel)
            EXPECT_LT(std::fabs(sample), 1e-6f);
}

TEST(SolvimbraRobustness, RecoversFromNaNInput)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    effect->Parameter(CombSecondaryDepth).SetFloatValue(1.0);
    effect->Parameter(SpectralSaturation).SetFloatValue(0.5);
    effect->SetUpProcessing(2, 48000.0);
    StereoBlock block(2, 512);
    block.FillNoise(1);
    // One bad sample of each kind, in different channels and at different positions.
    block[0][10] = std::numeric_limits<float>::quiet_NaN();
    block[1][20] = std::numeric_limits<float>::infinity();
    ProcessInPlace(*effect, block);
    // The echoes of the bad samples leave the delay lines after 480 + 480 samples.
    for (int32_t round = 0; round < 6; ++round)
    {
        block.FillNoise(uint32_t(round + 2));
        ProcessInPlace(*effect, block);
    }
    // Only the last block is checked. The six clean blocks make 3072 samples, well past the 960
    // that the echoes need.
    for (const std::vector<float>& channel : block.channels)
        for (float sample : channel)
            ASSERT_TRUE(std::isfinite(sample));
}

TEST(SolvimbraRobustness, DamagedRecordsGiveNeutralValues)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    for (int32_t i = 0; i < Count; ++i)
    {
        YPluginParameterInfo& record = effect->Parameter(Index(i));
        if (record.type == YPluginParameterType::Float)
        {
            // Odd indices get NaN and even ones a huge finite value, so both kinds of damage are
            // present in the same run.
            record.SetFloatValue((i % 2) ? std::numeric_limits<double>::quiet_NaN() : 1e300);
            record.SetPreviousValue(-std::numeric_limits<double>::infinity());
        }
    }
    // The count must be clamped to 100. The override of -4 is stored as well but has no effect
    // until its flag is set below.
    effect->Parameter(SpectralBands).SetIntValue(100000);
    effect->Parameter(SpectralBands).SetIntOverride(-4);
    effect->SetUpProcessing(2, 48000.0);
    EXPECT_EQ(effect->GetSpectral().GetBandCount(), 100);
    EXPECT_LT(PeakOfRun(*effect, 48000.0), 1000.0f);

    // The flag is added to those already set, so the others survive. After Update the override of
    // -4 replaces 100000 and is clamped to 2.
    effect->Parameter(SpectralBands)
        .SetFlagsA(effect->Parameter(SpectralBands).GetFlagsA() | YParameterFlagsA::OverrideActive);
    effect->Update();
    EXPECT_EQ(effect->GetSpectral().GetBandCount(), 2);
}
} // namespace
