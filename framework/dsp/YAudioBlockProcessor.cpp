/*
 * Gathers a stream in one buffer per group and channel and hands each full block to the subclass.
 * Reset copies the clamped configuration into the applied fields and builds the pointer table;
 * AddSamples works from those alone, so a field written later has no effect until the next Reset.
 * After a block its last samples move to the front, and processedPosition_ records how many of
 * them the part hook has already seen.
 */
#include "framework/dsp/YAudioBlockProcessor.h"

#include <algorithm>

#include "sdk/signal/SigVector.h"

int32_t YAudioBlockProcessor::ConfiguredChannels() const noexcept
{
    return std::clamp(channelCount, 1, kMaxChannels);
}

int32_t YAudioBlockProcessor::ConfiguredGroups() const noexcept
{
    return std::clamp(groupCount, 1, kMaxGroups);
}

void YAudioBlockProcessor::Reset()
{
    const int32_t length = std::max(0, blockLength);
    for (int32_t group = 0; group < kMaxGroups; ++group)
        for (int32_t channel = 0; channel < kMaxChannels; ++channel)
        {
            // The stride is kMaxChannels whatever the channel count, so group 1 starts at entry 8
            // even with one channel per group.
            const size_t i = size_t(group * kMaxChannels + channel);
            if (group < ConfiguredGroups() && channel < ConfiguredChannels())
            {
                buffers_[i].SetSize(length);
                table_[i] = buffers_[i].Items();
            }
            else
            {
                buffers_[i] = YSampleArray();
                table_[i] = nullptr;
            }
        }
    appliedChannels_ = ConfiguredChannels();
    appliedGroups_ = ConfiguredGroups();
    appliedLength_ = length;
    // A shorter overlap would be useless, a longer one would never end a block.
    appliedOverlap_ = length > 0 ? std::clamp(overlap, 0, length - 1) : 0;
    fillPosition_ = 0;
    processedPosition_ = 0;
}

void YAudioBlockProcessor::AddSamples(const float* const* channels, int32_t count) noexcept
{
    const int32_t length = appliedLength_;
    if (length <= 0 || count <= 0)
        return;
    const int32_t kept = appliedOverlap_;
    const int32_t groups = appliedGroups_;
    const int32_t channelsPerGroup = appliedChannels_;
    int32_t taken = 0;
    while (taken < count)
    {
        // At least 1, because the overlap is limited to length − 1 and the fill therefore stays
        // below the length here.
        const int32_t n = std::min(count - taken, length - fillPosition_);
        for (int32_t group = 0; group < groups; ++group)
            for (int32_t channel = 0; channel < channelsPerGroup; ++channel)
            {
                const int32_t i = group * kMaxChannels + channel;
                float* target = table_[size_t(i)] + fillPosition_;
                const float* source = channels ? channels[i] : nullptr;
                if (source)
                    sig::Copy(source + taken, target, n);
                else
                    sig::Zero(target, n);
            }
        fillPosition_ += n;
        taken += n;
        if (fillPosition_ == length)
        {
            // With length 400 and overlap 300 the first call covers 0..399 and later ones
            // 300..399. The carried samples already hold what the subclass filtered in place, so
            // passing them again would filter them twice.
            ProcessBlockPart(table_, processedPosition_, length - processedPosition_);
            ProcessBlock(table_);
            for (int32_t group = 0; group < groups; ++group)
                for (int32_t channel = 0; channel < channelsPerGroup; ++channel)
                {
                    float* buffer = table_[size_t(group * kMaxChannels + channel)];
                    // The ranges overlap when more than half is kept: 300 of 400 go from 100..399
                    // to 0..299.
                    sig::Move(buffer + length - kept, buffer, kept);
                }
            fillPosition_ = kept;
            processedPosition_ = kept;
        }
    }
}
