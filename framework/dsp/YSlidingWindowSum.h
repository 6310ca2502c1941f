#pragma once

#include <cstdint>

#include "framework/core/YSampleArray.h"

// The sum of the last n values of a stream (n = the window's size), for
// level measurements. One thread at a time.
struct YSlidingWindowSum
{
    int32_t position = 0;
    double sum = 0.0;
    YSampleArray window;
};

// Feeds count values. Blocks shorter than the window update the sum value by
// value; a block at least as long replaces the window and recomputes the sum.
// A non-finite sum is recomputed from the window, so a NaN or infinite value
// stops counting once it has left the window. Allocates nothing.
void AccumulateSlidingWindow(YSlidingWindowSum& window, const float* values, int32_t count) noexcept;
// Feeds count copies of one value, as if fed one by one; a count at least as
// long as the window fills it and sets the sum exactly. Allocates nothing.
void AccumulateSlidingWindowConstant(YSlidingWindowSum& window, float value, int32_t count) noexcept;
