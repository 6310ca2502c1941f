#pragma once

#include "framework/dsp/YAudioLoudnessBlockComputer.h"
#include "framework/dsp/YGatedPowerRing.h"

// The gated integrated loudness as a power: 400 ms blocks every 100 ms; the
// blocks above −70 LUFS since the measurement began set a relative gate, and
// the result is the mean power of the blocks of the last hour above it.
// Embedded by value: the hour of block powers lies inside the object, so the
// audio thread never allocates for it; its index keeps the cost of a block
// the same after an hour as after a minute. Threads as YAudioBlockProcessor; the
// result is read by the same thread after AddSamples.
class YAudioIntegratedLoudnessComputer : public YAudioLoudnessBlockComputer
{
public:
    static constexpr int32_t kRingLength = 36000;

    YAudioIntegratedLoudnessComputer();

    void ResetMeasurement() override;

    // The mean power of the blocks above the relative gate; 0 when none.
    double GetGatedPower() const noexcept { return gatedPower_; }
    int32_t GetStoredCount() const noexcept { return ring_.GetStoredCount(); }
    int32_t GetGateCount() const noexcept { return gateCount_; }

protected:
    void ProcessBlock(const ChannelTable& channels) noexcept override;
    void SetBlockGeometry() noexcept override;

private:
    YGatedPowerRing<kRingLength> ring_;
    double gateSum_ = 0.0;
    int32_t gateCount_ = 0;
    double gatedPower_ = 0.0;
};
