/*
 * Reduces the samples of a period to values and stores them in the channel states. BeginPeriod
 * clears the period's fields, AccumulateChunk folds in each run, and FinishPeriod passes the
 * results on through ProcessChannelValue and ProcessValue, so the three must run in that order.
 * The multi-channel sources keep one state per channel in states_ beside main_, and set-up and
 * reset calls go to the base class before the channels. The minimising source stores reciprocals
 * and turns them back in its getters.
 */
#include "gui/meters/YMeterSourceKinds.h"

#include <algorithm>
#include <cmath>

#include "gui/meters/YMeterPeaks.h"
#include "sdk/signal/SigVector.h"

namespace
{
double Reciprocal01(double value) noexcept
{
    // A stored 4 reads as 0.25; anything from 0 up to 1 gives 1, as a division by zero yields
    // infinity, which the clamp catches.
    return std::clamp(1.0 / value, 0.0, 1.0);
}
} // namespace

// --- Maximize -------------------------------------------------------------------

float YMeters::YSourceSingleValueMaximize::ComputeChannelValue(int32_t /*channel*/, const float* samples,
                                                               int32_t count) const noexcept
{
    if (!samples)
        return floor_;
    if (count < 1)
        return 0.0f;
    return sig::Max(samples, count);
}

void YMeters::YSourceSingleValueMaximize::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                                                          int32_t channelCount) noexcept
{
    // The period starts at 0, so samples of -0.5 and -0.2 leave 0. A NaN value also leaves the
    // peak, because it is the second argument of std::max.
    for (int32_t c = 0; c < channelCount; ++c)
        periodValue_ =
            std::max(periodValue_, ComputeChannelValue(c, ChannelAt(channels, c, channelCount, offset), count));
}

// --- Multi-channel ----------------------------------------------------------------

using MultiChannel = YMeters::YSourceSingleValueMultiChannel;

void MultiChannel::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValue::SetChannelsAndSampleRate(channels, rate);
    for (int32_t c = 0; c < channels_; ++c)
        states_[size_t(c)].SetSampleRate(rate);
}

void MultiChannel::Reset()
{
    YSourceSingleValue::Reset();
    // The floor goes in unconverted even where the states hold reciprocals: the minimising floor
    // of 1 is its own reciprocal.
    for (int32_t c = 0; c < channels_; ++c)
        states_[size_t(c)].Reset(floor_);
}

void MultiChannel::ClearHistory()
{
    YSourceSingleValue::ClearHistory();
    for (int32_t c = 0; c < channels_; ++c)
        states_[size_t(c)].FillHistory(floor_);
}

void MultiChannel::SetStaticPosition(int32_t position)
{
    YSourceSingleValue::SetStaticPosition(position);
    for (int32_t c = 0; c < channels_; ++c)
        states_[size_t(c)].SetStaticPosition(position);
}

const YMeters::YChannel* MultiChannel::ChannelState(int32_t channel) const noexcept
{
    // The test is against the eight states, not channels_, so a bar beyond the fed channels reads
    // its state instead of -1.
    return channel >= 0 && channel < kMaxShownChannels ? &states_[size_t(channel)] : nullptr;
}

double MultiChannel::GetChannelValue(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    // The state holds the square: 0.5 is stored as 0.25 and comes back as 0.5.
    return state ? std::sqrt(state->GetPower()) : -1.0;
}

double MultiChannel::GetChannelSecondValue(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    return state ? state->GetHeld() : -1.0;
}

double MultiChannel::GetChannelMaximum(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    return state ? state->GetMaximum() : -1.0;
}

float MultiChannel::ComputeChannelValue(int32_t /*channel*/, const float* samples, int32_t count) const noexcept
{
    if (!samples)
        return floor_;
    if (count < 1)
        return 0.0f;
    return YMeterPeaks::LargestMagnitude(samples, count);
}

void MultiChannel::ProcessChannelValue(int32_t channel, double value, int32_t /*count*/) noexcept
{
    states_[size_t(channel)].SetPower(value * value);
    main_.RaiseMaximum(value);
}

void MultiChannel::BeginPeriod() noexcept
{
    // periodValues_ needs no clearing, since a false flag makes the first run overwrite the old
    // value.
    periodHasValue_.fill(false);
    periodChannels_ = 0;
}

void MultiChannel::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                                   int32_t channelCount) noexcept
{
    periodChannels_ = std::max(periodChannels_, channelCount);
    for (int32_t c = 0; c < channelCount; ++c)
        AccumulateChannel(c, ChannelAt(channels, c, channelCount, offset), count);
}

void MultiChannel::AccumulateChannel(int32_t channel, const float* samples, int32_t count) noexcept
{
    const float value = ComputeChannelValue(channel, samples, count);
    const size_t i = size_t(channel);
    // The first run is taken as it is; combining it with a preset 0 would pin a minimum at 0. Runs
    // of 0.2 and 0.6 give 0.6 here, and 0.2 with the minimising Combine.
    periodValues_[i] = periodHasValue_[i] ? Combine(periodValues_[i], value) : value;
    periodHasValue_[i] = true;
}

float MultiChannel::FinishChannel(int32_t channel, int32_t /*count*/) noexcept
{
    const size_t i = size_t(channel);
    return periodHasValue_[i] ? periodValues_[i] : floor_;
}

void MultiChannel::FinishPeriod(int32_t count) noexcept
{
    // Channel 0 always takes a value, the floor when nothing was fed.
    const int32_t n = std::max(1, periodChannels_);
    float overall = 0.0f;
    for (int32_t c = 0; c < n; ++c)
    {
        const float value = FinishChannel(c, count);
        // Channel 0 seeds the result for the same reason: minimising 0.9 and 0.4 must give 0.4,
        // not the initial 0.
        overall = c == 0 ? value : Combine(overall, value);
        ProcessChannelValue(c, value, count);
    }
    ProcessValue(overall, count);
}

// --- Maximize per channel -----------------------------------------------------------

void YMeters::YSourceSingleValueMultiChannelMaximize::ProcessChannelValue(int32_t channel, double value,
                                                                          int32_t count) noexcept
{
    // Replaces the inherited step without calling it, so main_ is not touched here and gets only
    // the overall value, through ProcessValue.
    YChannel& state = states_[size_t(channel)];
    state.RaiseMaximum(value);
    state.Release(value, count);
    state.Hold(value, count);
}

// --- Minimize -------------------------------------------------------------------------

using Minimize = YMeters::YSourceSingleValueMultiChannelMinimize;

double Minimize::Invert(double value) noexcept
{
    // A gain of 0.5 becomes 2, and 0 becomes infinity, capped at 100000. The argument order
    // matters: a NaN also ends as 100000.
    return std::max(1.0, std::min(100000.0, 1.0 / value));
}

void Minimize::ProcessValue(double value, int32_t /*count*/) noexcept
{
    const double inverted = Invert(value);
    main_.SetPower(inverted * inverted);
    main_.RaiseMaximum(inverted);
}

void Minimize::ProcessChannelValue(int32_t channel, double value, int32_t count) noexcept
{
    // Inverting makes the smallest gain the largest number: after gains of 0.5 and 0.25 the
    // maximum is 4, which reads back as 0.25.
    const double inverted = Invert(value);
    YChannel& state = states_[size_t(channel)];
    state.Release(inverted, count);
    state.Hold(inverted, count);
    state.RaiseMaximum(inverted);
}

double Minimize::GetValue() const
{
    return Reciprocal01(std::sqrt(main_.GetPower()));
}

double Minimize::GetSecondValue() const
{
    return Reciprocal01(main_.GetHeld());
}

double Minimize::GetMaximum() const
{
    return Reciprocal01(main_.GetMaximum());
}

double Minimize::GetChannelValue(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    // The -1 stays outside Reciprocal01, which would clamp it to 0 and hide that the channel does
    // not exist.
    return state ? Reciprocal01(std::sqrt(state->GetPower())) : -1.0;
}

double Minimize::GetChannelSecondValue(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    return state ? Reciprocal01(state->GetHeld()) : -1.0;
}

double Minimize::GetChannelMaximum(int32_t channel) const
{
    const YChannel* state = ChannelState(channel);
    return state ? Reciprocal01(state->GetMaximum()) : -1.0;
}
