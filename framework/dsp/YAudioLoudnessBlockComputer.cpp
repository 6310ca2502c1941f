/*
 * Measures the power of overlapping blocks from one running sum of squares per channel.
 * ProcessBlockPart filters arriving samples in place and adds their squares; once a block is full,
 * TakeBlockPower turns the sums into one weighted power and subtracts the samples that leave. Both
 * work on the filters, block length and cleared sums that Reset prepares, so Reset has to run
 * first.
 */
#include "framework/dsp/YAudioLoudnessBlockComputer.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YLoudnessScale.h"

namespace
{
// In double, in eight independent lanes so that the loop vectorises.
double SumOfSquares(const float* samples, int32_t count) noexcept
{
    double lanes[8] = {};
    int32_t i = 0;
    // With 19 samples, two rounds fill the lanes and the loop further down adds the last three.
    for (; i + 8 <= count; i += 8)
        for (int32_t lane = 0; lane < 8; ++lane)
            lanes[lane] += double(samples[i + lane]) * double(samples[i + lane]);
    double sum = 0.0;
    for (; i < count; ++i)
        sum += double(samples[i]) * double(samples[i]);
    for (const double lane : lanes)
        sum += lane;
    return sum;
}
} // namespace

void YAudioLoudnessBlockComputer::Reset()
{
    SetupKWeightingFilter(sections_, sampleRate);
    // Restarting (rather than freeing) keeps the states' storage, so the
    // audio thread never allocates them.
    for (int32_t channel = 0; channel < ConfiguredChannels(); ++channel)
        for (int32_t stage = 0; stage < kStages; ++stage)
            sections_[stage].RestartState(states_[size_t(channel * kStages + stage)]);
    // Must precede the inverse, which is derived from the block length set here.
    SetBlockGeometry();
    inverseBlockLength_ = blockLength > 0 ? 1.0 / double(blockLength) : 0.0;
    squareSums_.fill(0.0);
    squareSumPeaks_.fill(0.0);
    blocksSinceResum_ = 0;
    YAudioBlockProcessor::Reset();
}

void YAudioLoudnessBlockComputer::ProcessBlockPart(const ChannelTable& channels, int32_t start, int32_t length) noexcept
{
    for (int32_t channel = 0; channel < AppliedChannels(); ++channel)
    {
        float* samples = channels[size_t(channel)] + start;
        // The stages run in place one after the other, so the block keeps the filtered samples.
        // TakeBlockPower relies on that: it subtracts the squares of the same values that were
        // added here.
        for (int32_t stage = 0; stage < kStages; ++stage)
            sections_[stage].Run(states_[size_t(channel * kStages + stage)], samples, samples, length);
        squareSums_[size_t(channel)] += SumOfSquares(samples, length);
    }
}

double YAudioLoudnessBlockComputer::TakeBlockPower(const ChannelTable& channels) noexcept
{
    const bool resum = ++blocksSinceResum_ >= kResumBlocks;
    if (resum)
        blocksSinceResum_ = 0;
    const int32_t leaving = AppliedLength() - AppliedOverlap();
    double power = 0.0;
    for (int32_t channel = 0; channel < AppliedChannels(); ++channel)
    {
        const float* samples = channels[size_t(channel)];
        double& sum = squareSums_[size_t(channel)];
        double& peak = squareSumPeaks_[size_t(channel)];
        // After a peak of 1000, for example, a sum below 0.001 is counted afresh from the samples.
        if (resum || !std::isfinite(sum) || sum < peak * kResumDrop)
        {
            sum = SumOfSquares(samples, AppliedLength());
            peak = sum;
        }
        peak = std::max(peak, sum);
        power += YLoudnessScale::ChannelWeight(channel) * sum * inverseBlockLength_;
        // Done after the power is formed: what remains is the sum over the overlap, which the next
        // block builds on. A non-finite sum stays non-finite here and so forces a recount next
        // time.
        sum -= SumOfSquares(samples, leaving);
    }
    return std::isfinite(power) ? power : 0.0;
}
