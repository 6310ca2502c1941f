/*
 * Filters audio with K-weighting and turns a filtered block into one mean power, summed over the
 * channels with their weights. ComputeBlockPower does no filtering, so the block must have passed
 * through ProcessBlockPart first.
 */
#include "gui/meters/YAudioLoudnessBlockComputer.h"

#include <cmath>

#include "framework/dsp/YKWeightingFilter.h"
#include "gui/meters/YLoudnessScale.h"
#include "sdk/signal/SigVector.h"

void YAudioLoudnessBlockComputer::Reset()
{
    SetupKWeightingFilter(sections_, sampleRate);
    // Restarting (rather than freeing) keeps the states' storage, so the
    // audio thread never allocates them.
    for (int32_t channel = 0; channel < ConfiguredChannels(); ++channel)
        for (int32_t stage = 0; stage < kStages; ++stage)
            sections_[stage].RestartState(states_[size_t(channel * kStages + stage)]);
    // Sets blockLength, so it must run before the inverse is taken.
    SetBlockGeometry();
    inverseBlockLength_ = blockLength > 0 ? 1.0 / double(blockLength) : 0.0;
    YAudioBlockProcessor::Reset();
}

void YAudioLoudnessBlockComputer::ProcessBlockPart(const ChannelTable& channels, int32_t start, int32_t length) noexcept
{
    for (int32_t channel = 0; channel < AppliedChannels(); ++channel)
    {
        // Filtered in place; each channel and stage has its own state, which carries the filter
        // across consecutive parts.
        float* samples = channels[size_t(channel)] + start;
        for (int32_t stage = 0; stage < kStages; ++stage)
            sections_[stage].Run(states_[size_t(channel * kStages + stage)], samples, samples, length);
    }
}

double YAudioLoudnessBlockComputer::ComputeBlockPower(const ChannelTable& channels) const noexcept
{
    double power = 0.0;
    for (int32_t channel = 0; channel < AppliedChannels(); ++channel)
    {
        const float* samples = channels[size_t(channel)];
        power += YLoudnessScale::ChannelWeight(channel) * double(sig::DotProduct(samples, samples, AppliedLength())) *
                 inverseBlockLength_;
    }
    // An infinite power would otherwise stay in the gateSum_ of YAudioIntegratedLoudnessComputer
    // until its next reset.
    return std::isfinite(power) ? power : 0.0;
}
