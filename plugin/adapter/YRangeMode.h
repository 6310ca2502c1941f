#pragma once

#include <algorithm>
#include <cstdint>

// How a control position moves a target between its settings (the item names
// are kRangeModeNames in framework/core/YAdapterEnumNames.h).
enum class YRangeMode : int32_t
{
    UpAndDown = 0,
    FullRange = 1,
    UpOnly = 2,
    DownOnly = 3,
    Interval = 4,
};

// The one rule that turns a bipolar control position x (-1..1) into a target
// value, given the target's value V, maximum M and range R (all 0..1), the
// range mode (an index; an unknown one gives V) and whether the control is
// inverted. Any thread; inline, since modulators map every target each piece.
inline double MapThroughRange(double value, double maximum, double range, int32_t rangeMode, bool invert,
                              double x) noexcept
{
    if (invert)
        x = -x;
    const double a = (x + 1.0) * 0.5;
    switch (YRangeMode(rangeMode))
    {
    case YRangeMode::UpAndDown:
        return value + x * std::min(range * 0.5, std::min(value, 1.0 - value));
    case YRangeMode::FullRange:
    {
        const double half = range * 0.5;
        return x * half + std::max(half, std::min(1.0 - half, value));
    }
    case YRangeMode::UpOnly:
        return value + std::min(range, 1.0 - value) * a;
    case YRangeMode::DownOnly:
        return value - std::min(range, value) * a;
    case YRangeMode::Interval:
        return value + (maximum - value) * a;
    }
    return value;
}
