#pragma once

#include "gui/meters/YMeterIntervalSource.h"

// The outline of the waveform: per period the smallest and the largest
// sample of all channels, mapped from −1..+1 to 0..1 (samples above +1 go
// above 1; below −1 the band stops at 0). Shown only as a band in a time graph, so it has no bars.
// Threads as YSource.
class YMeters::YSourceWaveform : public YMeters::YSourceSingleValueInterval
{
public:
    YSourceWaveform() noexcept { valueCount_ = 0; }

protected:
    void BeginPeriod() noexcept override;
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;

private:
    float lowest_ = 0.0f;
    float highest_ = 0.0f;
    bool hasSamples_ = false;
};
