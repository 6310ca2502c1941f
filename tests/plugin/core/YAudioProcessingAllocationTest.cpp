// The oversampler and the gain compensation allocate nothing per block once
// they are set up for the longest block.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/dsp/YAudioOversampler.h"
#include "plugin/core/YAudioGainCompensation.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SignalTestSupport.h"

namespace
{
constexpr int32_t kMaxProcessingBlock = 512;
// Block lengths as hosts send them: full, short, odd.
constexpr int32_t kProcessingBlocks[] = {512, 100, 512, 37, 512, 512, 1, 511, 512, 256, 512, 512, 512, 512, 512, 512};

struct OversamplingCase
{
    int32_t factor;
    bool highQuality;
    double rate;
};

TEST(YAudioProcessingAllocation, OversamplingAllocatesNothingPerBlock)
{
    // The same oversampler and channel states go through all three cases, so each later case also
    // covers a change of factor, quality or rate on objects that have already been used.
    const OversamplingCase cases[] = {{4, true, 44100.0}, {4, true, 96000.0}, {2, false, 48000.0}};
    const std::vector<float> input = Sine(kMaxProcessingBlock, 1000.0, 48000.0, 0.5);
    std::vector<float> output(kMaxProcessingBlock);
    YAudioOversampler oversampler;
    // One channel carries the sine and the other silence, so both ways of upsampling run side by
    // side on separate states.
    std::unique_ptr<YAudioOversampler::ChannelState> states[2] = {std::make_unique<YAudioOversampler::ChannelState>(),
                                                                  std::make_unique<YAudioOversampler::ChannelState>()};
    for (const OversamplingCase& c : cases)
    {
        SCOPED_TRACE(c.rate);
        oversampler.Configure(c.factor, c.highQuality, c.rate);
        for (auto& state : states)
        {
            oversampler.ResetChannel(*state);
            oversampler.ReserveChannel(*state, kMaxProcessingBlock);
        }
        // Created only after Configure, ResetChannel and ReserveChannel, because these may
        // allocate. Moving it above them would count setup as block work.
        AllocationCounter counter;
        for (int32_t count : kProcessingBlocks)
        {
            oversampler.Upsample(*states[0], input.data(), count);
            oversampler.UpsampleSilence(*states[1], count);
            for (auto& state : states)
                oversampler.Downsample(*state, output.data(), count, state == states[1]);
        }
        EXPECT_EQ(counter.GetCount(), 0);
    }
}

TEST(YAudioProcessingAllocation, GainCompensationAllocatesNothingPerBlock)
{
    // The outputs point to the same buffers as the inputs, so the gain is applied in place and
    // each block works on what earlier blocks left behind.
    std::vector<float> left = Sine(kMaxProcessingBlock, 1000.0, 48000.0, 0.5), right = left;
    const float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {left.data(), right.data()};
    YAudioGainCompensation compensation;
    // A delay of 300 is longer than blocks such as 100, 37 and 1 but shorter than 512, so delayed
    // input has to be carried across blocks.
    for (const int32_t delay : {0, 300})
    {
        compensation.SetInputDelay(delay);
        compensation.Init(2, 48000.0, kMaxProcessingBlock);
        AllocationCounter counter;
        for (int32_t count : kProcessingBlocks)
        {
            compensation.MeasureInput(inputs, count, 2);
            compensation.ProcessOutput(outputs, count, 2);
        }
        // An input level given directly, instead of measured, is held to the same count.
        compensation.SetInputMeanSquare(0.05);
        compensation.ProcessOutput(outputs, kMaxProcessingBlock, 2);
        EXPECT_EQ(counter.GetCount(), 0);
    }
}
} // namespace
