/*
 * Measures each channel's RMS-to-peak ratio with an analyzer and hands it to a base that follows
 * the minimum. Within a period, BeginPeriod clears the way, AccumulateChannel feeds the chunks and
 * FinishChannel fetches the ratio; ProcessValue then also holds the inverted value for the text.
 * Settings reach the analyzer by two ways: prefiltering with each call, the RMS length only at
 * set-up.
 */
#include "gui/meters/YMeterCrestSource.h"

#include <algorithm>

#include "framework/dsp/YSettingsAttributes.h"

using Crest = YMeters::YSourceCrest;

bool Crest::HasSettings(const YStoreContext& /*context*/) const
{
    return true;
}

void Crest::StoreSettings(const YStoreContext& context)
{
    // The local starts with the current value, so one exchange call can serve both writing and
    // reading.
    bool prefiltering = GetPrefiltering();
    ExchangeFlag(context, "Prefiltering", prefiltering, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    SetPrefiltering(prefiltering);
    double length = GetRMSLength();
    ExchangeDouble(context, "RMSLength", length, kDefaultRMSLength, YWriteRule::UnlessDefault,
                   YMissingRule::GivesDefault);
    SetRMSLength(length);
}

void Crest::SetRMSLength(double seconds) noexcept
{
    // Written as a negation so that NaN, which fails every comparison, also gives the default.
    if (!(seconds > 0.0))
        seconds = kDefaultRMSLength;
    rmsLength_.store(std::min(seconds, kMaxRMSLength), std::memory_order_relaxed);
}

void Crest::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValueMultiChannelMinimize::SetChannelsAndSampleRate(channels, rate);
    // Follows the base call because it uses channels_ as that call leaves it.
    analyzer_->Setup(channels_, rate, GetRMSLength());
}

float Crest::ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept
{
    return float(analyzer_->Ratio(channel, samples, count, GetPrefiltering()));
}

void Crest::BeginPeriod() noexcept
{
    YSourceSingleValueMultiChannelMinimize::BeginPeriod();
    analyzer_->BeginPeriod();
}

void Crest::AccumulateChannel(int32_t channel, const float* samples, int32_t count) noexcept
{
    analyzer_->Accumulate(channel, samples, count, GetPrefiltering());
}

float Crest::FinishChannel(int32_t channel, int32_t /*count*/) noexcept
{
    return float(analyzer_->Finish(channel));
}

void Crest::ProcessValue(double value, int32_t count) noexcept
{
    YSourceSingleValueMultiChannelMinimize::ProcessValue(value, count);
    // Hold keeps the larger value, but a larger crest is a smaller ratio, hence the inversion.
    main_.Hold(Invert(value), count);
}
