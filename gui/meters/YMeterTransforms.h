#pragma once

#include <algorithm>
#include <cmath>

#include "gui/meters/YMeterSource.h"

// The logarithmic scales that wrap a source: ToMeter for the meter bar,
// ToTimeGraph for the time graph. Values at or below 0 fall below the scale.
// Pure functions of the value; any thread.
namespace YMeterScale
{
inline double Decibels(double value) noexcept
{
    return 20.0 * std::log10(std::max(value, 1e-20));
}
} // namespace YMeterScale

// −80 dB → 0, 0 dB → 1 on the meter bar.
template <class Source>
class YMeters::YSourceTransformMLog1 : public Source
{
public:
    double ToMeter(double value) const override { return (YMeterScale::Decibels(value) + 80.0) * 0.0125; }
};

// −40 dB → 0, 0 dB → 1 on the meter bar.
template <class Source>
class YMeters::YSourceTransformMLog2 : public Source
{
public:
    double ToMeter(double value) const override { return (YMeterScale::Decibels(value) + 40.0) * 0.025; }
};

// The block's level floor → 0, 0 dB → 1 on the time graph.
template <class Source>
class YMeters::YSourceTransformTLogByMeter : public Source
{
public:
    double ToTimeGraph(double value) const override
    {
        const double floor = this->block_ ? double(this->block_->GetLevelFloor()) : -40.0;
        return (YMeterScale::Decibels(value) - floor) * (1.0 / (0.0 - floor));
    }
};

// Both scales of level sources.
template <class Source>
class YMeters::YSourceTransformLog1
    : public YMeters::YSourceTransformTLogByMeter<YMeters::YSourceTransformMLog1<Source>>
{
};

// Both scales of gain-like sources.
template <class Source>
class YMeters::YSourceTransformLog2
    : public YMeters::YSourceTransformTLogByMeter<YMeters::YSourceTransformMLog2<Source>>
{
};

// Both scales over a given range in dB (by default −48 to +48).
template <class Source>
class YMeters::YSourceTransformLogSpecifiedRange : public Source
{
public:
    double ToMeter(double value) const override
    {
        return (YMeterScale::Decibels(value) - low_) * (1.0 / (high_ - low_));
    }
    double ToTimeGraph(double value) const override { return ToMeter(value); }

    void SetRange(double low, double high) noexcept
    {
        low_ = low;
        high_ = high;
    }
    double GetLow() const noexcept { return low_; }
    double GetHigh() const noexcept { return high_; }

private:
    double low_ = -48.0;
    double high_ = 48.0;
};
