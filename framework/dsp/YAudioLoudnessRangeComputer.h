#pragma once

#include <vector>

#include "framework/dsp/YAudioLoudnessBlockComputer.h"

// The two powers the loudness range is formed from: 3 s blocks every 375 ms;
// of the blocks above −70 LUFS and above a gate 20 LU below their mean, the
// 10th and the 95th percentile.
// The sorted block list is reserved at construction for kCapacity blocks
// (six hours of 375 ms hops), so the audio thread never allocates;
// blocks beyond it leave the distribution as it is.
// Threads as YAudioBlockProcessor; the results are read by the same thread
// after AddSamples.
class YAudioLoudnessRangeComputer : public YAudioLoudnessBlockComputer
{
public:
    static constexpr int32_t kCapacity = 9600 * 6;

    YAudioLoudnessRangeComputer();

    void ResetMeasurement() override;

    // 0 while no block passed the gates.
    double GetLowPercentile() const noexcept { return lowPercentile_; }
    double GetHighPercentile() const noexcept { return highPercentile_; }
    int32_t GetBlockCount() const noexcept { return int32_t(sorted_.size()); }

protected:
    void ProcessBlock(const ChannelTable& channels) noexcept override;
    void SetBlockGeometry() noexcept override;

private:
    // Before the first item not smaller than power − 1e-20.
    void InsertSorted(double power) noexcept;

    std::vector<double> sorted_; // ascending
    double gateSum_ = 0.0;
    int32_t gateCount_ = 0;
    double lowPercentile_ = 0.0;
    double highPercentile_ = 0.0;
};
