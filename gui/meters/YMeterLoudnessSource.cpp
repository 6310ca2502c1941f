/*
 * Turns runs of samples into one loudness position per period. BeginPeriod fixes the mode and the
 * pre-filter choice, AccumulateChunk feeds either that mode's per-channel windows or the gated
 * block computer, and FinishPeriod converts the resulting power into a position for ProcessValue.
 * Only the current mode is fed; the other measurements stand still meanwhile. Reset merely flags
 * the measurement, and the next AccumulateChunk clears it before feeding.
 */
#include "gui/meters/YMeterLoudnessSource.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSlidingWindowSum.h"
#include "sdk/signal/SigVector.h"

using Loudness = YMeters::YSourceLoudnessEBU;

namespace
{
inline constexpr const char* kLoudnessModeNames[] = {"Momentary", "ShortTerm", "Integrated"};

// Empties a window without giving up its storage.
void EmptyLoudnessWindow(YMovingAverage& window) noexcept
{
    // The sum is cleared together with the samples so that it still matches what the window holds.
    window.position = 0;
    window.sum = 0.0;
    sig::Zero(window.window.Items(), window.window.Count());
}
} // namespace

const YEnumNameTable& Loudness::ModeNames()
{
    return GetEnumNameTable<kLoudnessModeNames>();
}

bool Loudness::HasSettings(const YStoreContext& /*context*/) const
{
    return true;
}

void Loudness::StoreSettings(const YStoreContext& context)
{
    int32_t mode = int32_t(GetMode());
    ExchangeName(context, "Mode", mode, ModeNames(), int32_t(Mode::Momentary), YWriteRule::Always,
                 int32_t(Mode::Momentary), YMissingRule::KeepsValue);
    // The clamp keeps the number inside the enum: above 2 becomes Integrated, below 0 becomes
    // Momentary.
    SetMode(Mode(std::clamp(mode, 0, 2)));
    bool prefiltering = GetPrefiltering();
    ExchangeFlag(context, "Prefiltering", prefiltering, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    SetPrefiltering(prefiltering);
    bool detectMaximum = GetDetectMaximum();
    ExchangeFlag(context, "DetectMaximum", detectMaximum, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    SetDetectMaximum(detectMaximum);
}

void Loudness::RestartFilters()
{
    // The states lie channel by channel, one per stage, so channel 3 owns entries 6 and 7.
    for (int32_t c = 0; c < channels_; ++c)
        for (int32_t s = 0; s < kStages; ++s)
            sections_[s].RestartState(states_[size_t(c * kStages + s)]);
}

void Loudness::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValue::SetChannelsAndSampleRate(channels, rate);
    for (int32_t c = 0; c < channels_; ++c)
    {
        // At 48 kHz the lengths are 0.4 × 48000 = 19200 and 3 × 48000 = 144000.
        momentary_[size_t(c)].SetLength(0.4 * rate);
        shortTerm_[size_t(c)].SetLength(3.0 * rate);
    }
    // The integrated measurement goes on; only its block restarts.
    integrated_.channelCount = std::max(1, channels_);
    integrated_.sampleRate = rate;
    integrated_.Reset();
    // Without a positive rate the sections keep their earlier coefficients. The states restart
    // last, since each is restarted through its section.
    if (rate > 0.0)
        SetupKWeightingFilter(sections_, rate);
    RestartFilters();
}

void Loudness::Reset()
{
    YSourceSingleValue::Reset();
    RequestMeasurementReset();
}

void Loudness::RestartMeasurement() noexcept
{
    // Called from AccumulateChunk, so nothing is emptied in the middle of a run. The windows of
    // both modes are cleared, not just the current one's, so a later mode switch finds no samples
    // from before the reset.
    for (int32_t c = 0; c < channels_; ++c)
    {
        EmptyLoudnessWindow(momentary_[size_t(c)]);
        EmptyLoudnessWindow(shortTerm_[size_t(c)]);
        for (int32_t s = 0; s < kStages; ++s)
            sections_[s].RestartState(states_[size_t(c * kStages + s)]);
    }
    integrated_.ResetMeasurement();
}

void Loudness::BeginPeriod() noexcept
{
    // Copied once so that a switch from the GUI thread in mid-period cannot make AccumulateChunk
    // fill one set of windows and FinishPeriod read the other.
    periodMode_ = GetMode();
    periodPrefilter_ = GetPrefiltering();
}

void Loudness::FeedWindow(YMovingAverage& window, int32_t channel, const float* samples, int32_t count,
                          bool prefilter) noexcept
{
    if (!samples)
    {
        // Zeros are pushed rather than nothing, so older squares still leave the window. The
        // filter states stay as they were.
        AccumulateSlidingWindowConstant(window, 0.0f, count);
        return;
    }
    float* scratch = scratch_.data();
    YAudioFilters::FilterState* states = &states_[size_t(channel * kStages)];
    // The run is cut to fit the scratch buffer: 600 samples go as 256, 256 and 88. The filter
    // states carry over from piece to piece, so the cuts do not disturb the filtering.
    for (int32_t done = 0; done < count; done += kScratchLength)
    {
        const int32_t n = std::min(kScratchLength, count - done);
        if (prefilter)
        {
            sections_[0].Run(states[0], samples + done, scratch, n);
            // The second stage works in place on the output of the first; squaring has to wait
            // until both have run.
            sections_[1].Run(states[1], scratch, scratch, n);
            sig::Multiply(scratch, scratch, scratch, n);
        }
        else
            sig::Multiply(samples + done, samples + done, scratch, n);
        AccumulateSlidingWindow(window, scratch, n);
    }
}

void Loudness::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                               int32_t channelCount) noexcept
{
    if (TakeMeasurementReset())
        RestartMeasurement();
    if (periodMode_ == Mode::Integrated)
    {
        FeedBlocks(integrated_, channels, offset, count, channelCount);
        return;
    }
    // One set of filter states per channel is enough, because a run feeds only one of the two
    // window sets.
    auto& windows = periodMode_ == Mode::ShortTerm ? shortTerm_ : momentary_;
    for (int32_t c = 0; c < channels_; ++c)
        FeedWindow(windows[size_t(c)], c, ChannelAt(channels, c, channelCount, offset), count, periodPrefilter_);
}

void Loudness::FinishPeriod(int32_t count) noexcept
{
    double power = 0.0;
    if (periodMode_ == Mode::Integrated)
        power = integrated_.GetGatedPower();
    else
    {
        const auto& windows = periodMode_ == Mode::ShortTerm ? shortTerm_ : momentary_;
        // A mean of squares cannot be negative, but rounding in a running sum can leave it
        // slightly so; the clamp stops such a channel from lowering the total.
        for (int32_t c = 0; c < channels_; ++c)
            power += YLoudnessScale::ChannelWeight(c) * std::max(0.0, windows[size_t(c)].GetMean());
    }
    // 0 LU gives 36/54 = 0.667; −40 LU would give −0.074 and is placed at 0.
    const double loudness = YLoudnessScale::PowerToRelativeLoudness(power) + kOffset;
    // A damaged sample still in a window gives no reading rather than a wrong one.
    const double position = std::isfinite(loudness) ? std::max(0.0, ToPosition(loudness)) : 0.0;
    ProcessValue(position, count);
}

void Loudness::ProcessValue(double value, int32_t count) noexcept
{
    // The square is stored because GetValue returns the root of the power, which gives the
    // position back.
    main_.SetPower(value * value);
    main_.Hold(value, count);
    // When detecting, the maximum only rises until a reset; otherwise each period overwrites it,
    // so it equals the current value.
    if (GetDetectMaximum())
        main_.RaiseMaximum(value);
    else
        main_.SetMaximum(value);
}

YString Loudness::FormatValue(double value) const
{
    // Clamping puts everything at or below −36 LU at position 0, so all of that reads as silence.
    // Position 0.5 gives 0.5 × 54 − 36 = −9.0.
    if (value <= 1e-20)
        return YString("silence");
    return YString::FromDouble(FromPosition(value), 1);
}
