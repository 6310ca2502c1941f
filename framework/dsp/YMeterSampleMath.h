#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// The largest |x| over finite samples: a NaN or infinite sample never
// becomes a meter's peak, so it cannot stick in a follower. Any thread.
inline float LargestFiniteMagnitude(const float* samples, int32_t count) noexcept
{
    float largest = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const float magnitude = std::fabs(samples[i]);
        if (magnitude > largest && magnitude <= FLT_MAX)
            largest = magnitude;
    }
    return largest;
}
