#pragma once

#include <atomic>
#include <cmath>

#include "gui/meters/YMeterSourceKinds.h"

// The peak of a signal derived from the first two channels, with a display
// envelope that holds a peak for four time-graph pixels and then releases it
// with 5 ms on the square. Fewer than two channels read as 0.
// Threads as YSource; GetValue reads the envelope atomically.
class YMeters::YSourcePeakSingleChannel : public YMeters::YSourceSingleValueMaximize
{
public:
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    double GetValue() const override { return std::sqrt(displayPower_.load(std::memory_order_relaxed)); }

    // The largest value of the derived signal of left and right.
    virtual float ComputeSignalValue(const float* left, const float* right, int32_t count) const noexcept = 0;

protected:
    void BeginPeriod() noexcept override { periodHasValue_ = false; }
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;
    void ProcessValue(double value, int32_t count) noexcept override;

private:
    std::atomic<double> displayPower_{0.0};
    double displayReleaseFactor_ = 0.0;
    int32_t displayHoldCounter_ = 0;
    int32_t displayHoldLength_ = 0;
    double periodValue_ = 0.0;
    bool periodHasValue_ = false;
};

// (L + R) / 2.
class YMeters::YSourcePeakMid : public YMeters::YSourcePeakSingleChannel
{
public:
    float ComputeSignalValue(const float* left, const float* right, int32_t count) const noexcept override;
};

// (L − R) / 2.
class YMeters::YSourcePeakSide : public YMeters::YSourcePeakMid
{
public:
    float ComputeSignalValue(const float* left, const float* right, int32_t count) const noexcept override;
};

// How far each channel's peak m exceeds full scale: 1 below it, else 1 / m.
class YMeters::YSourceExcessOver1 : public YMeters::YSourceSingleValueMultiChannelMinimize
{
public:
    float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept override;
};

// The smallest gain factor the effect reports per channel (1: no reduction).
class YMeters::YSourceGainReduction : public YMeters::YSourceSingleValueMultiChannelMinimize
{
public:
    float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept override;
};
