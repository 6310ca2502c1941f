#pragma once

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
// inverted. Any thread.
double MapThroughRange(double value, double maximum, double range, int32_t rangeMode, bool invert, double x) noexcept;
