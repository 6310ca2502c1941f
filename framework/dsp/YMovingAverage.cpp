/*
 * Sizes the averaging window and clears it together with its sum, which must always match the
 * window's contents.
 */
#include "framework/dsp/YMovingAverage.h"

#include <algorithm>
#include <cmath>

#include "sdk/signal/SigVector.h"

namespace
{
// Keeps the window's size addressable; lengths beyond it are clamped.
constexpr double kLongestAverage = double(1 << 30);
} // namespace

YMovingAverage::YMovingAverage()
{
    SetLength(1.0);
}

void YMovingAverage::SetLength(double length)
{
    const double whole = std::floor(length);
    // 4.9 gives 4; NaN and anything below 1 give 1.
    const int32_t newLength = whole >= 1.0 ? int32_t(std::min(whole, kLongestAverage)) : 1;
    // An unchanged length keeps the running average.
    if (newLength == window.Count())
        return;
    window.SetSizeAndFit(newLength);
    reciprocalLength = 1.0 / double(newLength);
    position = 0;
    sum = 0.0;
    sig::Zero(window.Items(), newLength);
}
