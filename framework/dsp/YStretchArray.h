#pragma once

#include <cstdint>

// Resamples the first oldCount samples of an array in place to newCount
// samples by linear interpolation, keeping the first and last samples at the
// ends (the array holds at least max(oldCount, newCount) samples). A delay
// line uses it to glide to a new length instead of jumping. Any thread.
void StretchArrayLinear(float* samples, int32_t oldCount, int32_t newCount) noexcept;
