/*
 * Keeps two results from the channel peaks: each channel's value raises the shared maximum, while
 * the value given to ProcessValue drives a follower whose envelope GetValue reads. The true-peak
 * source replaces only the way a channel's value is computed and reuses the rest.
 */
#include "gui/meters/YMeterPeakSources.h"

#include <cmath>

#include "framework/dsp/YMeterSampleMath.h"

using Peak = YMeters::YSourcePeak;

void Peak::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValueMultiChannelMaximize::SetChannelsAndSampleRate(channels, rate);
    follower_.SetReleaseTime(0.005, rate);
}

void Peak::Reset()
{
    YSourceSingleValueMultiChannelMaximize::Reset();
    follower_.Reset();
}

void Peak::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count, int32_t channelCount) noexcept
{
    // Renewed on each run, so the hold follows a change of samples per pixel without a new set-up;
    // 100 per pixel hold for 400 samples.
    follower_.SetHoldLength(4 * SamplesPerPixel());
    YSourceSingleValueMultiChannelMaximize::AccumulateChunk(channels, offset, count, channelCount);
}

void Peak::ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept
{
    YSourceSingleValueMultiChannelMaximize::ProcessChannelValue(channel, value, count);
    main_.RaiseMaximum(value);
}

float Peak::ComputeChannelValue(int32_t /*channel*/, const float* samples, int32_t count) const noexcept
{
    return samples ? LargestFiniteMagnitude(samples, count) : floor_;
}

void Peak::ProcessValue(double value, int32_t count) noexcept
{
    // The main state gets no power here, because GetValue reads the follower instead.
    follower_.Follow(value, count);
}

void YMeters::YSourceTruePeak::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourcePeak::SetChannelsAndSampleRate(channels, rate);
    oversampler_->Setup(rate);
}

float YMeters::YSourceTruePeak::ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept
{
    if (!samples)
        return floor_;
    return oversampler_->Peak(channel, samples, count);
}
