#include "gui/meters/YMeterWaveformSource.h"

#include <algorithm>
#include <cmath>

using Waveform = YMeters::YSourceWaveform;

void Waveform::BeginPeriod() noexcept
{
    lowest_ = 0.0f;
    highest_ = 0.0f;
    hasSamples_ = false;
}

void Waveform::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                               int32_t channelCount) noexcept
{
    for (int32_t c = 0; c < channelCount; ++c)
    {
        const float* samples = ChannelAt(channels, c, channelCount, offset);
        if (!samples)
            continue;
        for (int32_t i = 0; i < count; ++i)
        {
            // A NaN or infinite sample would stretch the band for good.
            const float x = samples[i];
            if (!std::isfinite(x))
                continue;
            if (!hasSamples_)
            {
                lowest_ = highest_ = x;
                hasSamples_ = true;
            }
            else if (x < lowest_)
                lowest_ = x;
            else if (x > highest_)
                highest_ = x;
        }
    }
}

void Waveform::FinishPeriod(int32_t count) noexcept
{
    // The value states keep squares, so a position below 0 would come back
    // mirrored above it: below −1 the band stops at the bottom edge.
    ProcessValue(std::max(0.0, (double(lowest_) + 1.0) * 0.5), count);
    ProcessSecondValue(std::max(0.0, (double(highest_) + 1.0) * 0.5));
}
