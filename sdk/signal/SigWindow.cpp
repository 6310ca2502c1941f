/*
 * Scales a block in place by a symmetric window: each public function hands its curve, written
 * over the positions 0 to 1, to one shared loop.
 */
#include "sdk/signal/SigWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sig
{
namespace
{
template <class Shape>
void MultiplyWindow(float* data, int32_t count, Shape shape) noexcept
{
    // A single sample would make the step 1/0; counts of 0 or less leave here too.
    if (count < 2)
        return;
    // For count = 5 the step is 0.25, so the samples sit at 0, 0.25, 0.5, 0.75 and 1.
    const double step = 1.0 / double(count - 1);
    for (int32_t n = 0; n < count; ++n)
        data[n] = float(double(data[n]) * shape(double(n) * step));
}
} // namespace

void MultiplyBartlettWindow(float* data, int32_t count) noexcept
{
    MultiplyWindow(data, count, [](double position) { return 1.0 - std::fabs(2.0 * position - 1.0); });
}

void MultiplyHannWindow(float* data, int32_t count) noexcept
{
    MultiplyWindow(data, count,
                   [](double position) { return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * position); });
}

void MultiplyBlackmanWindow(float* data, int32_t count) noexcept
{
    MultiplyWindow(data, count,
                   [](double position)
                   {
                       const double angle = 2.0 * std::numbers::pi * position;
                       // The ends sum to a rounding error below 0.
                       return std::max(0.0, 0.42 - 0.5 * std::cos(angle) + 0.08 * std::cos(2.0 * angle));
                   });
}
} // namespace sig
