/*
 * Keeps the power of each 3 s block in a sorted list and derives two percentiles from it. With
 * every block, ProcessBlock inserts the new power, updates the gated mean, and finds the gate's
 * position in the list by binary search, so the percentiles are plain index lookups.
 */
#include "framework/dsp/YAudioLoudnessRangeComputer.h"

#include <algorithm>

#include "framework/dsp/YLoudnessScale.h"

YAudioLoudnessRangeComputer::YAudioLoudnessRangeComputer()
{
    sorted_.reserve(size_t(kCapacity));
    ResetMeasurement();
}

void YAudioLoudnessRangeComputer::SetBlockGeometry() noexcept
{
    // At 48000 Hz the block is 144000 samples and the overlap 126000, which leaves a hop of 18000
    // samples or 375 ms.
    blockLength = int32_t(3.0 * sampleRate);
    overlap = blockLength * 7 / 8;
}

void YAudioLoudnessRangeComputer::ResetMeasurement()
{
    Reset();
    gateCount_ = 0;
    gateSum_ = 0.0;
    sorted_.clear(); // keeps the reserved storage
    lowPercentile_ = 0.0;
    highPercentile_ = 0.0;
}

void YAudioLoudnessRangeComputer::InsertSorted(double power) noexcept
{
    // Growing the vector would allocate on the audio thread, so a full list takes no more blocks.
    if (sorted_.size() >= sorted_.capacity())
        return;
    sorted_.insert(std::lower_bound(sorted_.begin(), sorted_.end(), power - 1e-20), power);
}

void YAudioLoudnessRangeComputer::ProcessBlock(const ChannelTable& channels) noexcept
{
    const double power = TakeBlockPower(channels);
    InsertSorted(power);
    if (power > YLoudnessScale::kAbsoluteGatePower)
    {
        gateSum_ += power;
        ++gateCount_;
    }
    const double threshold =
        gateCount_ > 0 ? gateSum_ * YLoudnessScale::kRangeRelativeGateFactor / double(gateCount_) : 0.0;
    const size_t n = sorted_.size();
    const size_t first = size_t(std::upper_bound(sorted_.begin(), sorted_.end(), threshold) - sorted_.begin());
    if (first < n)
    {
        // With 50 blocks of which 10 lie at or below the threshold, the indices are 10 + 4 = 14
        // and 10 + 38 = 48. Rounding down keeps both below n.
        lowPercentile_ = sorted_[first + (n - first) / 10];
        highPercentile_ = sorted_[first + (n - first) * 95 / 100];
    }
    else
    {
        lowPercentile_ = 0.0;
        highPercentile_ = 0.0;
    }
}
