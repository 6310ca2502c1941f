#pragma once

#include <array>

#include "framework/dsp/YAudioBlockProcessor.h"
#include "framework/dsp/YAudioFilter.h"

// What the two loudness computers share: the K-weighting of every sample as
// it enters a block, the channel-weighted mean-square power of a full block,
// and the block geometry derived from the sample rate in Reset. The blocks
// overlap (by 3/4 and 7/8), so each channel's sum of squares runs along with
// them: a sample is squared when it enters and when it leaves, not once for
// every block it belongs to.
// Threads as YAudioBlockProcessor.
class YAudioLoudnessBlockComputer : public YAudioBlockProcessor
{
public:
    // Designs the filters for the rate, restarts them from silence, sets the
    // block length and overlap, and drops the block in progress.
    void Reset() override;
    // Reset, then a new measurement. With the channel count and rate
    // unchanged, neither allocates, so the audio thread may run them.
    virtual void ResetMeasurement() = 0;

    // Written by the owner before Reset (30000 until then).
    double sampleRate = 30000.0;

protected:
    void ProcessBlockPart(const ChannelTable& channels, int32_t start, int32_t length) noexcept override;
    // The block's channel-weighted mean square; 0 when it is not finite, so
    // a damaged sample never enters the measurement. Called once for each
    // full block: it also takes the samples that leave with it out of the
    // running sums.
    double TakeBlockPower(const ChannelTable& channels) noexcept;
    // The block length and overlap for the rate.
    virtual void SetBlockGeometry() noexcept = 0;

private:
    static constexpr int32_t kStages = 2;
    YAudioFilters::Filter<double> sections_[kStages];
    std::array<YAudioFilters::FilterState, kMaxChannels * kStages> states_;
    // Each channel's sum of squares over the block, added to and taken from;
    // summed anew every kResumBlocks blocks, when it is not finite and when it
    // fell far below its peak since then (a loud passage left: what rounding
    // left of it would be large beside the quiet rest), so that neither
    // rounding nor a damaged sample stays in it.
    static constexpr int32_t kResumBlocks = 32;
    static constexpr double kResumDrop = 1e-6;
    std::array<double, kMaxChannels> squareSums_{};
    std::array<double, kMaxChannels> squareSumPeaks_{};
    int32_t blocksSinceResum_ = 0;
    double inverseBlockLength_ = 0.0;
};
