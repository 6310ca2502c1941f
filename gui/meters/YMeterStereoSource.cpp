#include "gui/meters/YMeterStereoSource.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YValueText.h"
#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSlidingWindowSum.h"

using Stereo = YMeters::YSourceStereo;

bool Stereo::HasSettings(const YStoreContext& /*context*/) const
{
    return true;
}

void Stereo::StoreSettings(const YStoreContext& context)
{
    bool on = GetPrefiltering();
    ExchangeFlag(context, "Prefiltering", on, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    SetPrefiltering(on);
}

void Stereo::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValue::SetChannelsAndSampleRate(channels, rate);
    window_.SetLength(0.4 * rate);
    filtersReady_ = false;
    if (rate > 0.0)
    {
        SetupKWeightingFilter(sections_, rate);
        // Loads the new taps with an empty history; later loads allocate nothing.
        for (int32_t s = 0; s < 2; ++s)
        {
            sections_[s].RestartState(sumStates_[s]);
            sections_[s].RestartState(differenceStates_[s]);
        }
        filtersReady_ = true;
    }
}

double Stereo::ComputeWidth(double mid, double side) noexcept
{
    const double largest = std::max(mid, side);
    if (!(largest > 0.0001))
        return 0.0;
    mid /= largest;
    side /= largest;
    return side > mid ? (side - mid) * 0.25 + 0.75 : side * 0.75;
}

float Stereo::PeakOf(const float* left, const float* right, float sign, YAudioFilters::FilterState* states,
                     int32_t count, bool filter) noexcept
{
    float peak = 0.0f;
    for (int32_t done = 0; done < count; done += kScratchLength)
    {
        const int32_t n = std::min(kScratchLength, count - done);
        float* buffer = scratch_.data();
        for (int32_t i = 0; i < n; ++i)
            buffer[i] = left[done + i] + sign * right[done + i];
        if (filter)
            for (int32_t s = 0; s < 2; ++s)
                sections_[s].Run(states[s], buffer, buffer, n);
        for (int32_t i = 0; i < n; ++i)
            peak = std::max(peak, std::fabs(buffer[i]));
    }
    return peak;
}

void Stereo::BeginPeriod() noexcept
{
    periodMid_ = 0.0f;
    periodSide_ = 0.0f;
    periodHasValue_ = false;
}

void Stereo::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count, int32_t channelCount) noexcept
{
    if (channelCount < 2)
        return; // one channel: no value at all
    periodHasValue_ = true;
    const float* left = ChannelAt(channels, 0, channelCount, offset);
    const float* right = ChannelAt(channels, 1, channelCount, offset);
    if (!left || !right)
        return; // silence
    const bool filter = filtersReady_ && GetPrefiltering();
    periodMid_ = std::max(periodMid_, PeakOf(left, right, 1.0f, sumStates_, count, filter));
    periodSide_ = std::max(periodSide_, PeakOf(left, right, -1.0f, differenceStates_, count, filter));
}

void Stereo::FinishPeriod(int32_t count) noexcept
{
    if (periodHasValue_)
        ProcessValue(ComputeWidth(periodMid_, periodSide_), count);
}

void Stereo::ProcessValue(double value, int32_t count) noexcept
{
    AccumulateSlidingWindowConstant(window_, float(value * value), count);
    main_.SetPower(std::max(0.0, window_.GetMean()));
    main_.RaiseMaximum(value);
    main_.Hold(value, count);
}

YString Stereo::FormatValue(double value) const
{
    if (value < 0.001)
        return "mono";
    if (value > 0.75)
        return "out";
    return FormatPercent(value * 1.3333333333333333);
}
