// A side chain, a level follower and an ADSR voice run over ten seconds of
// bursts of noise at rates from 8 kHz to 384 kHz with every setting at its
// minimum and at its maximum: their outputs stay finite and, once set up,
// they allocate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YDynamicsProcessorFollower.h"
#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using Follower = YDynamicsProcessorFollower;

constexpr double kRates[] = {8000.0, 44100.0, 96000.0, 384000.0};
constexpr int32_t kBlock = 256;

// Noise that is on for 0.3 s and off for 0.2 s, so that gates open and close.
std::vector<float> NoiseBursts(double rate, double seconds)
{
    // The fixed seed repeats the same noise on each run, so a failure can be reproduced.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> samples(size_t(rate * seconds));
    // At 8 kHz one cycle is 4000 samples: 0 to 2399 are noise and 2400 to 3999 are zero.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::fmod(double(i) / rate, 0.5) < 0.3 ? noise(random) : 0.0f;
    return samples;
}

// Puts every setting at one end at once. The three mode numbers are cast unchecked, so callers
// must pass valid ones: 0 to 7 for the curves and 0 to 5 for the release time mode.
Follower::Settings FollowerAt(bool maximum, double rate, int32_t attackMode, int32_t releaseMode,
                              int32_t releaseTimeMode)
{
    Follower::Settings settings;
    settings.sampleRate = rate;
    settings.Attack = maximum ? 1.0 : 0.0;
    settings.Release = maximum ? 1.0 : 0.0;
    settings.AutoReleaseSpeed = maximum ? 100.0 : 0.0;
    settings.Threshold = maximum ? 1.0 : 0.0;
    settings.RMSLength = maximum ? 0.1 : 0.0;
    settings.PeakHold = maximum ? 1.0 : 0.0;
    settings.TrueRMS = maximum;
    settings.TrueHold = maximum;
    settings.floor = maximum ? 1.0 : 0.0;
    settings.AttackMode = Follower::Mode(attackMode);
    settings.ReleaseMode = Follower::Mode(releaseMode);
    settings.releaseTimeMode = Follower::ReleaseTimeMode(releaseTimeMode);
    return settings;
}

void SetSideChain(YDynamicsProcessorSideChain& chain, bool maximum, double rate)
{
    chain.EnabledSideChain = true;
    // The maximum puts the lower edge above the upper one, 20000 against 19999 Hz, and at a rate
    // of 8 kHz both lie above half the rate. The minimum leaves a band only 0.5 Hz wide.
    chain.SideChainMinF = maximum ? 20000.0 : 21.0;
    chain.SideChainMaxF = maximum ? 19999.0 : 21.5;
    chain.SideChainResonance = maximum ? 10.0 : 0.05;
    chain.SideChainMaxQ = maximum ? 10.0 : 0.05;
    chain.DynamicsPsychoAcousticPrefiltering = true;
    chain.ThreePhaseFiltering = true;
    // The settings are in place before these two calls, so the filters are set up with them.
    chain.SetSampleRate(rate);
    chain.SetupSideChainFilters(rate);
}

// Filters the noise, squares it and follows it; false at the first level
// that is not finite.
bool RunFollower(Follower& follower, Follower::ChannelState& channel, YDynamicsProcessorSideChain* chain,
                 YDynamicsProcessorSideChain::ChannelState* chainState, const std::vector<float>& noise,
                 int64_t& allocations)
{
    // The block lives on the stack and the noise was made by the caller, so the counter sees just
    // what the processing itself allocates.
    float block[kBlock];
    AllocationCounter counter;
    // A tail shorter than a block is left out: 80000 samples at 8 kHz make 312 blocks and leave
    // 128 samples unused.
    for (size_t start = 0; start + kBlock <= noise.size(); start += kBlock)
    {
        // chainState is read only when there is a chain, so both pointers may be null together.
        if (chain)
            chain->Process(*chainState, noise.data() + start, block, kBlock);
        else
            std::copy(noise.data() + start, noise.data() + start + kBlock, block);
        // Squaring turns samples into powers, so the follower gets no negative input.
        for (float& sample : block)
            sample *= sample;
        follower.ProcessBlock(channel, block, kBlock);
        for (float level : block)
            if (!std::isfinite(level))
                return false;
    }
    // Written only after a complete run. After an early return the caller's -1 stays, so its check
    // for 0 allocations fails as well.
    allocations = counter.GetCount();
    return true;
}

TEST(LevelFollowerStress, ExtremeSettingsStayFiniteWithoutAllocating)
{
    for (double rate : kRates)
    {
        const std::vector<float> noise = NoiseBursts(rate, 10.0);
        for (bool maximum : {false, true})
        {
            // 7 and 5 are the last curve and release time mode that the next test loops over.
            const int32_t mode = maximum ? 7 : 0;
            Follower follower;
            // The follower is set up before InitChannel is called on the channel, and the channel
            // is cleared first. Both happen before RunFollower starts counting, so allocations
            // made here are allowed.
            follower.Setup(FollowerAt(maximum, rate, mode, mode, maximum ? 5 : 0));
            Follower::ChannelState channel;
            Follower::ClearChannel(channel);
            follower.InitChannel(channel);
            YDynamicsProcessorSideChain chain;
            SetSideChain(chain, maximum, rate);
            YDynamicsProcessorSideChain::ChannelState chainState;
            int64_t allocations = -1;
            EXPECT_TRUE(RunFollower(follower, channel, &chain, &chainState, noise, allocations))
                << rate << (maximum ? " maximum" : " minimum");
            EXPECT_EQ(allocations, 0) << rate;
        }
    }
}

// Covers 8 x 6 x 2 = 96 combinations on one second of noise, without a side chain. The release
// curve is 7 - mode, so each curve serves once as attack and once as release per inner pass, but
// not every pair of curves is tried.
TEST(LevelFollowerStress, EveryCurveAndReleaseModeStaysFinite)
{
    const double rate = 44100.0;
    const std::vector<float> noise = NoiseBursts(rate, 1.0);
    for (int32_t mode = 0; mode < 8; ++mode)
        for (int32_t releaseTimeMode = 0; releaseTimeMode < 6; ++releaseTimeMode)
            for (bool maximum : {false, true})
            {
                Follower follower;
                follower.Setup(FollowerAt(maximum, rate, mode, 7 - mode, releaseTimeMode));
                Follower::ChannelState channel;
                Follower::ClearChannel(channel);
                follower.InitChannel(channel);
                int64_t allocations = -1;
                EXPECT_TRUE(RunFollower(follower, channel, nullptr, nullptr, noise, allocations))
                    << mode << " " << releaseTimeMode << " " << maximum;
                EXPECT_EQ(allocations, 0);
            }
}

void SetADSR(YADSR& adsr, bool maximum, double rate)
{
    // The longest stage time equals the ten seconds of noise.
    const double time = maximum ? 10.0 : 0.0;
    adsr.sampleRate = rate;
    adsr.Delay = time;
    adsr.Attack = time;
    adsr.Hold = time;
    adsr.Decay = time;
    adsr.Release = time;
    adsr.TremoloFadeIn = time;
    adsr.Sustain = maximum ? 1.0 : 0.0;
    adsr.Smoothing = maximum ? 1.0 : 0.0;
    adsr.HoldLevel = maximum ? 1.0 : 0.0;
    adsr.Tremolo = maximum ? 1.0 : 0.0;
    adsr.AttackShape = maximum ? 1.0 : -1.0;
    adsr.DecayShape = maximum ? 1.0 : -1.0;
    adsr.ReleaseShape = maximum ? 1.0 : -1.0;
    adsr.TremoloRate = maximum ? 2.0 : -2.0;
    adsr.TempoSync = maximum ? 24 : 0;
    adsr.ImmediateRelease = !maximum;
    adsr.TremoloInDecayStage = maximum;
    adsr.TremoloInReleaseStage = maximum;
    adsr.TremoloRandomPhase = maximum;
    // Comes last, after all the fields it is to take into account have been written.
    adsr.Update();
}

TEST(ADSRStress, VoicesGatedByNoiseStayFiniteWithoutAllocating)
{
    for (double rate : kRates)
    {
        const std::vector<float> noise = NoiseBursts(rate, 10.0);
        for (bool maximum : {false, true})
            for (bool drawn : {false, true})
            {
                YADSR adsr;
                // Set before SetADSR, because that ends with Update.
                adsr.CustomShape = drawn;
                SetADSR(adsr, maximum, rate);
                YADSR::Voice voice;
                // This first start lies before the counter, so what it allocates is not counted.
                // The starts inside the loop are counted and have to manage without allocating.
                adsr.StartVoice(voice, 0); // copies the envelope computer
                bool open = true;
                bool finite = true;
                AllocationCounter counter;
                for (size_t start = 0; start + kBlock <= noise.size(); start += kBlock)
                {
                    // The mean square of the block decides the gate. Noise spread evenly over -1
                    // to 1 gives about 1/3 and silence gives 0, so blocks wholly inside or outside
                    // a burst lie well clear of the thresholds.
                    double power = 0.0;
                    for (int32_t i = 0; i < kBlock; ++i)
                        power += double(noise[start + size_t(i)]) * noise[start + size_t(i)];
                    power /= kBlock;
                    // The second argument is the block's number modulo 256, so restarts pass
                    // varying values from 0 to 255. The release below likewise passes 0 to 6.
                    if (!open && power > 0.1)
                        adsr.StartVoice(voice, int32_t(start / kBlock % kBlock));
                    else if (open && power < 0.01)
                        adsr.ReleaseVoice(voice, true, double(start / kBlock % 7));
                    open = power > 0.05;
                    // Set again before each block, so a tempo change is also held to allocating
                    // nothing.
                    adsr.SetTempo(maximum ? 999.0 : 1.0);
                    // After the first value that is not finite the short circuit skips
                    // AdvanceVoice, and finite stays false to the end of the run.
                    finite = finite && std::isfinite(adsr.AdvanceVoice(voice, kBlock));
                }
                EXPECT_TRUE(finite) << rate << " " << maximum << " " << drawn;
                EXPECT_EQ(counter.GetCount(), 0) << rate << " " << maximum << " " << drawn;
            }
    }
}
} // namespace
