/*
 * Carries a lower and an upper bound through the steps of a single-value source. The base handles
 * the lower one in main_, and the overrides repeat each step for upper_, so that both rings share
 * size, mode and write position.
 */
#include "gui/meters/YMeterIntervalSource.h"

#include <cmath>

using Interval = YMeters::YSourceSingleValueInterval;

void Interval::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValue::SetChannelsAndSampleRate(channels, rate);
    upper_.SetSampleRate(rate);
}

void Interval::Reset()
{
    YSourceSingleValue::Reset();
    upper_.Reset(floor_);
}

void Interval::ClearHistory()
{
    YSourceSingleValue::ClearHistory();
    upper_.FillHistory(floor_);
}

void Interval::SetStaticPosition(int32_t position)
{
    YSourceSingleValue::SetStaticPosition(position);
    upper_.SetStaticPosition(position);
}

void Interval::SetHistorySize(int32_t size)
{
    YSourceSingleValue::SetHistorySize(size);
    // Without a block the ring is treated as scrolling.
    upper_.ResizeHistory(size, block_ && block_->IsTimeGraphStatic(), floor_);
}

double Interval::GetSecondValue() const
{
    return std::sqrt(upper_.GetPower());
}

void Interval::ProcessValue(double value, int32_t /*count*/) noexcept
{
    // Stored as a square without release, so the bound follows at once in both directions; reading
    // takes the root.
    main_.SetPower(value * value);
}

void Interval::ProcessSecondValue(double value) noexcept
{
    upper_.SetPower(value * value);
}

void Interval::EmitValue() noexcept
{
    YSourceSingleValue::EmitValue();
    // Emit indexes the ring directly and must not meet an empty one.
    if (upper_.HasHistory())
        upper_.Emit(float(ToTimeGraph(GetSecondValue())));
}

void Interval::CopySecondHistory(int32_t which, std::vector<float>& out, int32_t& position) const
{
    // 0 selects the lower bound, any other number the upper.
    CopyRing(which == 0 ? main_ : upper_, out, position);
}
