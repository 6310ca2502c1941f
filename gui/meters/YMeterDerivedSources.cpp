/*
 * Derives meter values from channel samples: mid and side peaks with their own display envelope,
 * and per-channel factors for excess and gain reduction. For the peaks, AccumulateChunk gathers
 * the largest value of a period, FinishPeriod passes it on once, and ProcessValue updates maximum,
 * hold and envelope. The channel factors only supply a value per run of samples and leave the
 * following to their base.
 */
#include "gui/meters/YMeterDerivedSources.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/meters/YMeterPeaks.h"

// --- Mid and side ----------------------------------------------------------------

using PeakSingle = YMeters::YSourcePeakSingleChannel;

void PeakSingle::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValueMaximize::SetChannelsAndSampleRate(channels, rate);
    // At 48000 Hz this is 240 samples, the time in which the released square falls to 1/e.
    const double samples = 0.005 * rate;
    displayReleaseFactor_ = std::fabs(samples) < 1e-20 ? 0.0 : std::exp(-1.0 / samples);
}

void PeakSingle::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                                 int32_t channelCount) noexcept
{
    // Taken anew with each chunk, so a changed pixel width applies without a new set-up. At 100
    // samples per pixel a peak holds for 400 samples.
    displayHoldLength_ = 4 * SamplesPerPixel();
    const float* left = ChannelAt(channels, 0, channelCount, offset);
    const float* right = ChannelAt(channels, 1, channelCount, offset);
    // Halving the sum keeps the scale of one channel: 0.8 on both sides sums to 1.6 and reads 0.8.
    const double value = left && right && count > 0 ? ComputeSignalValue(left, right, count) * 0.5 : 0.0;
    // The first chunk replaces the value left from the previous period; later ones can only raise
    // it.
    periodValue_ = periodHasValue_ ? std::max(periodValue_, value) : value;
    periodHasValue_ = true;
}

void PeakSingle::FinishPeriod(int32_t count) noexcept
{
    // A period that received no chunk counts as silence.
    ProcessValue(periodHasValue_ ? periodValue_ : 0.0, count);
}

void PeakSingle::ProcessValue(double value, int32_t count) noexcept
{
    // Maximum and hold take the raw value; only the envelope below is smoothed.
    main_.RaiseMaximum(value);
    main_.Hold(value, count);
    const double square = value * value;
    double power = displayPower_.load(std::memory_order_relaxed);
    if (square > power)
    {
        power = square;
        displayHoldCounter_ = 0;
    }
    else
    {
        displayHoldCounter_ += count;
        // The counter is not cleared here, so once the hold has run out each call releases further
        // until a larger square restarts it. The release never falls below the current square.
        if (displayHoldCounter_ >= displayHoldLength_)
            power = std::max(square, power * std::pow(displayReleaseFactor_, count)) + 1e-15;
    }
    displayPower_.store(power, std::memory_order_relaxed);
}

float YMeters::YSourcePeakMid::ComputeSignalValue(const float* left, const float* right, int32_t count) const noexcept
{
    return YMeterPeaks::LargestSum(left, right, false, count);
}

float YMeters::YSourcePeakSide::ComputeSignalValue(const float* left, const float* right, int32_t count) const noexcept
{
    // The flag selects the difference: 0.5 and -0.5 give 1, halved to 0.5 in AccumulateChunk,
    // where mid reads 0.
    return YMeterPeaks::LargestSum(left, right, true, count);
}

// --- Excess and gain reduction ------------------------------------------------------

float YMeters::YSourceExcessOver1::ComputeChannelValue(int32_t /*channel*/, const float* samples,
                                                       int32_t count) const noexcept
{
    if (!samples)
        return floor_;
    const float peak = YMeterPeaks::LargestMagnitude(samples, count);
    // A peak of 2 gives 0.5. Both branches meet at 1, so the value does not jump at full scale.
    return peak < 1.0f ? 1.0f : 1.0f / peak;
}

float YMeters::YSourceGainReduction::ComputeChannelValue(int32_t /*channel*/, const float* samples,
                                                         int32_t count) const noexcept
{
    if (!samples)
        return floor_;
    if (count < 1)
        return 0.0f;
    // A report that is not a number reads as no reduction.
    const float smallest = YMeterPeaks::Smallest(samples, count);
    return smallest == std::numeric_limits<float>::max() ? floor_ : smallest;
}
