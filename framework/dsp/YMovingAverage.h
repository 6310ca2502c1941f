#pragma once

#include "framework/dsp/YSlidingWindowSum.h"

// The running mean of the last L values of a stream, fed through
// AccumulateSlidingWindow. SetLength allocates; feeding does not.
// One thread at a time.
class YMovingAverage : public YSlidingWindowSum
{
public:
    YMovingAverage();

    // L = ⌊length⌋, at least 1; a new length empties the window.
    void SetLength(double length);
    int32_t GetLength() const noexcept { return window.Count(); }
    double GetMean() const noexcept { return sum * reciprocalLength; }

    double reciprocalLength = 1.0;
};
