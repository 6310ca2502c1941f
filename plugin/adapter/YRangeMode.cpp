/*
 * Maps a source from -1 to 1 onto a target's range according to its mode, with inversion applied
 * first.
 */
#include "plugin/adapter/YRangeMode.h"

#include <algorithm>

double MapThroughRange(double value, double maximum, double range, int32_t rangeMode, bool invert, double x) noexcept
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
        // The centre moves inwards to keep the full width: value 0.9 with range 0.5 sweeps 0.5 to
        // 1.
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
