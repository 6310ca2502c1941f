#include "framework/dsp/YSlidingWindowSum.h"

#include <cmath>

#include "sdk/signal/SigVector.h"

namespace
{
// Float accumulation, as a freshly filled window is summed.
double SumOf(const float* values, int32_t count) noexcept
{
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        sum += values[i];
    return sum;
}

// Pushes count values (fewer than the window's length) into the ring,
// keeping the running sum; a sum that stopped being finite is summed anew.
template <typename ValueAt>
void Slide(YSlidingWindowSum& window, float* slots, int32_t length, int32_t count, ValueAt valueAt) noexcept
{
    int32_t position = window.position;
    double sum = window.sum;
    for (int32_t i = 0; i < count; ++i)
    {
        const float value = valueAt(i);
        sum = value + (sum - slots[position]);
        slots[position] = value;
        if (++position == length)
            position = 0;
    }
    if (!std::isfinite(sum))
        sum = SumOf(slots, length);
    window.position = position;
    window.sum = sum;
}
} // namespace

void AccumulateSlidingWindow(YSlidingWindowSum& window, const float* values, int32_t count) noexcept
{
    const int32_t length = window.window.Count();
    if (length <= 0 || count <= 0)
        return;
    float* slots = window.window.Items();
    if (count >= length)
    {
        sig::Copy(values + (count - length), slots, length);
        window.sum = SumOf(slots, length);
        window.position = 0;
        return;
    }
    Slide(window, slots, length, count, [values](int32_t i) { return values[i]; });
}

void AccumulateSlidingWindowConstant(YSlidingWindowSum& window, float value, int32_t count) noexcept
{
    const int32_t length = window.window.Count();
    if (length <= 0 || count <= 0)
        return;
    float* slots = window.window.Items();
    if (count >= length)
    {
        sig::Set(value, slots, length);
        window.sum = double(value) * length;
        window.position = 0;
        return;
    }
    Slide(window, slots, length, count, [value](int32_t) { return value; });
}
