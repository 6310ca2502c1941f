/*
 * Converts linearly between log10 Hz and marker position, clamped at both ends: 1000 Hz is 3,
 * which lands at about 0.57.
 */
#include "gui/equalizer/YLineGraphVerticalLogFrequency.h"

#include <algorithm>

#include "framework/dsp/YEqualizerBase.h"

double YLineGraphVerticalLogFrequency::ValueToPosition(double value) const
{
    return std::clamp((value - YEqualizerBase::kMinX) / 3.0, 0.0, 1.0);
}

double YLineGraphVerticalLogFrequency::PositionToValue(double position) const
{
    return std::clamp(3.0 * position + YEqualizerBase::kMinX, YEqualizerBase::kMinX, YEqualizerBase::kMaxX);
}
