#pragma once

#include <cmath>
#include <memory>

#include "framework/dsp/YMeterPeakFollower.h"
#include "framework/dsp/YTruePeakOversampler.h"
#include "gui/meters/YMeterSourceKinds.h"

// The sample peak: one bar per channel from the per-channel states, the
// largest channel value since the reset as text, and an overall follower
// (held for four time-graph pixels, then released with 5 ms on its square)
// as the value a time graph records.
// Threads as YSource; GetValue reads the follower's atomic.
class YMeters::YSourcePeak : public YMeters::YSourceSingleValueMultiChannelMaximize
{
public:
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    void Reset() override;
    double GetValue() const override { return std::sqrt(follower_.GetEnvelope()); }
    void ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept override;
    // The largest finite magnitude; the floor for a missing channel.
    float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept override;

protected:
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void ProcessValue(double value, int32_t count) noexcept override;

private:
    YMeterPeakFollower follower_;
};

// The inter-sample peak: each channel reconstructed at 192 kHz or more
// before its peak is taken. The filter history survives Reset; only a new
// rate or channel set-up restarts it.
class YMeters::YSourceTruePeak : public YMeters::YSourcePeak
{
public:
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept override;

    int32_t GetOversamplingFactor() const noexcept { return oversampler_->GetFactor(); }

private:
    // The filter history changes with every chunk the const measurement
    // reads, so it lives behind a pointer the source owns.
    std::unique_ptr<YTruePeakOversampler> oversampler_ = std::make_unique<YTruePeakOversampler>();
};
