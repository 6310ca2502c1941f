#include "framework/dsp/YStretchArray.h"

#include <algorithm>
#include <cmath>

namespace
{
float InterpolateAt(const float* samples, int32_t count, double position) noexcept
{
    const double floor = std::floor(position);
    const int32_t index = std::min(int32_t(floor), count - 2);
    const double fraction = position - double(index);
    return float(samples[index] * (1.0 - fraction) + samples[index + 1] * fraction);
}
} // namespace

void StretchArrayLinear(float* samples, int32_t oldCount, int32_t newCount) noexcept
{
    if (newCount < 2 || oldCount == newCount || oldCount <= 0)
        return;
    if (oldCount == 1)
    {
        std::fill(samples + 1, samples + newCount, samples[0]);
        return;
    }
    const double step = double(oldCount - 1) / double(newCount - 1);
    if (oldCount > newCount)
    {
        // Rising order: every read lies at or after the slot being written.
        for (int32_t i = 1; i <= newCount - 2; ++i)
            samples[i] = InterpolateAt(samples, oldCount, double(i) * step);
        samples[newCount - 1] = samples[oldCount - 1];
    }
    else
    {
        // Falling order: every read lies at or before the slot being written.
        samples[newCount - 1] = samples[oldCount - 1];
        for (int32_t i = newCount - 2; i >= 1; --i)
            samples[i] = InterpolateAt(samples, oldCount, double(i) * step);
    }
}
