#pragma once

#include <array>

#include "gui/meters/YMeterSource.h"

// A single value per period: the largest sample value of all channels, at
// least 0 (a signed maximum, not a magnitude). Threads as YSource.
class YMeters::YSourceSingleValueMaximize : public YMeters::YSourceSingleValue
{
public:
    // The floor for a missing channel, 0 for no samples, else the largest value.
    virtual float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept;

protected:
    void BeginPeriod() noexcept override { periodValue_ = 0.0f; }
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override { ProcessValue(periodValue_, count); }

private:
    float periodValue_ = 0.0f;
};

// Eight per-channel states, one bar each; the period's value is the largest
// channel value (the smallest for the minimising sources). Threads as YSource.
class YMeters::YSourceSingleValueMultiChannel : public YMeters::YSourceSingleValue
{
public:
    YSourceSingleValueMultiChannel() noexcept { valueCount_ = kMaxShownChannels; }

    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    void Reset() override;
    void ClearHistory() override;
    void SetStaticPosition(int32_t position) override;
    double GetChannelValue(int32_t channel) const override;
    double GetChannelSecondValue(int32_t channel) const override;
    double GetChannelMaximum(int32_t channel) const override;

    // The floor for a missing channel, 0 for no samples, else the largest magnitude.
    virtual float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept;
    virtual void ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept;

protected:
    // How two values of a period combine: the larger one (or the smaller).
    virtual float Combine(float a, float b) const noexcept { return a > b ? a : b; }
    void BeginPeriod() noexcept override;
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;
    // One run of a channel's period (null samples for a missing channel):
    // by default its value joins the period's value.
    virtual void AccumulateChannel(int32_t channel, const float* samples, int32_t count) noexcept;
    // The channel's value of the period; the floor when no run reached it.
    virtual float FinishChannel(int32_t channel, int32_t count) noexcept;
    // Null outside 0..7.
    const YMeters::YChannel* ChannelState(int32_t channel) const noexcept;

    std::array<YMeters::YChannel, kMaxShownChannels> states_;

private:
    std::array<float, kMaxShownChannels> periodValues_{};
    std::array<bool, kMaxShownChannels> periodHasValue_{};
    int32_t periodChannels_ = 0;
};

// Per-channel values with a 100 ms release and a 2 s hold.
class YMeters::YSourceSingleValueMultiChannelMaximize : public YMeters::YSourceSingleValueMultiChannel
{
public:
    void ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept override;
};

// Follows minima (gains at most 1): each value is kept as its reciprocal,
// clamped to 1..100000, so that the maximum, hold and release serve; the
// getters turn it back. The floor is 1 (0 dB).
class YMeters::YSourceSingleValueMultiChannelMinimize : public YMeters::YSourceSingleValueMultiChannel
{
public:
    YSourceSingleValueMultiChannelMinimize() noexcept { floor_ = 1.0f; }

    double GetValue() const override;
    double GetSecondValue() const override;
    double GetMaximum() const override;
    double GetChannelValue(int32_t channel) const override;
    double GetChannelSecondValue(int32_t channel) const override;
    double GetChannelMaximum(int32_t channel) const override;
    void ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept override;

    // 1 / v within 1..100000.
    static double Invert(double value) noexcept;

protected:
    float Combine(float a, float b) const noexcept override { return a < b ? a : b; }
    void ProcessValue(double value, int32_t count) noexcept override;
};
