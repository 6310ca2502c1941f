/*
 * Measures an interval per display period: each run goes into a block computer, and the end of the
 * period turns its two percentiles into scale positions for the lower and upper value states.
 * Reset only raises a flag for the computer, which the next AccumulateChunk takes, so its
 * measurement restarts where it is fed.
 */
#include "gui/meters/YMeterLoudnessRangeSource.h"

#include <algorithm>

using Range = YMeters::YSourceLoudnessRangeEBU;

void Range::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValueInterval::SetChannelsAndSampleRate(channels, rate);
    // The collected blocks stay; only the block in progress restarts.
    computer_.channelCount = std::max(1, channels_);
    computer_.sampleRate = rate;
    computer_.Reset();
}

void Range::Reset()
{
    YSourceSingleValueInterval::Reset();
    RequestMeasurementReset();
}

void Range::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count, int32_t channelCount) noexcept
{
    if (TakeMeasurementReset())
        computer_.ResetMeasurement();
    FeedBlocks(computer_, channels, offset, count, channelCount);
}

void Range::FinishPeriod(int32_t count) noexcept
{
    const double low = YLoudnessScale::PowerToRelativeLoudness(computer_.GetLowPercentile()) + kOffset;
    const double high = YLoudnessScale::PowerToRelativeLoudness(computer_.GetHighPercentile()) + kOffset;
    // The text keeps the raw difference while both bounds are clamped: −45 and −18 LU give 27 as
    // text, but 0 and 18/54 = 0.333 as positions.
    SetMaximum(high - low);
    ProcessValue(std::max(0.0, ToPosition(low)), count);
    ProcessSecondValue(std::max(0.0, ToPosition(high)));
}

YString Range::FormatValue(double value) const
{
    if (value <= 1e-20)
        return YString("silence");
    return YString::FromDouble(value, 1);
}
