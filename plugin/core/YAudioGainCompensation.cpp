/*
 * Matches output loudness to input loudness block by block. MeasureInput and ProcessOutput feed
 * their own sliding windows through the shared Measure, TargetGain turns the two means into one
 * gain, and ScaleChannel ramps each channel towards it. Init has to run first, since it sizes the
 * windows and work buffers; within a block the input is measured before the output, so that the
 * gain rests on both.
 */
#include "plugin/core/YAudioGainCompensation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YSlidingWindowSum.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr double kStartPeriodSeconds = 2.0;
constexpr double kSilentMeanSquare = 1e-10;
constexpr double kMinGain = 0.01;  // −40 dB
constexpr double kMaxGain = 100.0; // +40 dB

// The reciprocal is taken from the length the window reports after SetLength, not from the length
// asked for. Setting it here also undoes the value of 1 that SetInputMeanSquare leaves behind.
void RestartWindow(YMovingAverage& window, double length)
{
    window.SetLength(length);
    window.position = 0;
    window.sum = 0.0;
    window.reciprocalLength = 1.0 / double(window.GetLength());
    sig::Zero(window.window.Items(), window.GetLength());
}

int32_t SamplesIn(double seconds, double sampleRate) noexcept
{
    const double samples = std::floor(seconds * sampleRate);
    // Written as a negation so that NaN gives 0 too. Two seconds at 44100 Hz give 88200 samples.
    if (!(samples > 0.0))
        return 0;
    return samples < double(INT32_MAX) ? int32_t(samples) : INT32_MAX;
}
} // namespace

void YAudioGainCompensation::Init(int32_t channels, double sampleRate, int32_t maxBlockLength)
{
    sampleRate_ = sampleRate;
    channelCount_ = std::clamp(channels, 0, kMaxChannels);
    const double windowLength = windowDuration_ * sampleRate;
    RestartWindow(inputWindow_, std::isfinite(windowLength) ? windowLength : 1.0);
    RestartWindow(outputWindow_, std::isfinite(windowLength) ? windowLength : 1.0);
    SetupKWeightingFilter(kWeighting_, sampleRate);
    // Goes over all eight channels, not just channelCount_, because the measuring calls bring
    // their own channel count.
    for (int32_t c = 0; c < kMaxChannels; ++c)
    {
        for (int32_t stage = 0; stage < 2; ++stage)
        {
            kWeighting_[stage].RestartState(inputFilters_[c].stages[stage]);
            kWeighting_[stage].RestartState(outputFilters_[c].stages[stage]);
        }
        // With no delay the lines are left alone: MeasureInput then bypasses them.
        if (inputDelay_ > 0)
        {
            // Cleared first: a new measurement starts from silence, not from
            // the old history stretched to the new length.
            inputDelays_[c].Clear();
            inputDelays_[c].SetDelay(inputDelay_);
        }
    }
    meanSquare_.ReserveCount(maxBlockLength);
    filtered_.ReserveCount(maxBlockLength);
    gain_ = 0.0;
    startPeriod_ = SamplesIn(kStartPeriodSeconds, sampleRate);
}

void YAudioGainCompensation::Measure(const float* const* channels, int32_t count, int32_t channelCount,
                                     ChannelFilters* filters, bool delayed, YMovingAverage& window)
{
    meanSquare_.SetSize(count);
    filtered_.SetSize(count);
    float* meanSquare = meanSquare_.Items();
    float* filtered = filtered_.Items();
    sig::Zero(meanSquare, count);
    for (int32_t c = 0; c < channelCount; ++c)
    {
        const float* source = channels[c];
        if (!source)
            continue;
        if (delayed)
        {
            inputDelays_[c].Process(source, filtered, count);
            source = filtered;
        }
        kWeighting_[0].Run(filters[c].stages[0], source, filtered, count);
        kWeighting_[1].Run(filters[c].stages[1], filtered, filtered, count);
        for (int32_t i = 0; i < count; ++i)
            meanSquare[i] += filtered[i] * filtered[i];
    }
    // Null channels were skipped above but still count in the divisor: one channel at a square of
    // 0.5 beside a null one gives 0.25.
    sig::MultiplyConstantInPlace(1.0f / float(channelCount), meanSquare, count);
    // A NaN or infinity would stay in the window for its whole length.
    sig::ZeroNonFinite(meanSquare, count);
    AccumulateSlidingWindow(window, meanSquare, count);
}

void YAudioGainCompensation::MeasureInput(const float* const* inputs, int32_t count, int32_t channels)
{
    channels = std::min(channels, kMaxChannels);
    if (count <= 0 || channels <= 0 || !inputs)
        return;
    Measure(inputs, count, channels, inputFilters_, inputDelay_ > 0, inputWindow_);
}

void YAudioGainCompensation::SetInputMeanSquare(double meanSquare) noexcept
{
    // Init overwrites both fields, so the value has to be set after it.
    inputWindow_.sum = meanSquare;
    inputWindow_.reciprocalLength = 1.0;
}

double YAudioGainCompensation::TargetGain(int32_t count)
{
    const double output = std::max(0.0, outputWindow_.GetMean());
    const double input = std::max(0.0, inputWindow_.GetMean());
    // Power goes to amplitude by the root: an input of 0.04 over an output of 0.01 gives 2. A
    // silent output gives 1, which avoids a division by almost zero.
    double target = output < kSilentMeanSquare ? 1.0 : std::sqrt(input / output);
    if (!std::isfinite(target))
        target = std::isfinite(gain_) ? gain_ : 1.0;
    target = std::clamp(target, kMinGain, kMaxGain);
    if (startPeriod_ > 0)
    {
        // The cap holds for a whole block even when only one sample of the start period is left.
        target = std::min(target, 1.0);
        startPeriod_ = std::max(0, startPeriod_ - count);
    }
    return target;
}

void YAudioGainCompensation::ScaleChannel(float* samples, int32_t count, double target) const noexcept
{
    // The ramp starts at the old gain and stops one step short of the target: from 0 to 1 over 4
    // samples the factors are 0, 0.25, 0.5 and 0.75. The next block starts at exactly 1. The
    // division needs count above 0, which ProcessOutput ensures.
    const double step = (target - gain_) / count;
    if (std::fabs(step) < kEpsilon)
    {
        if (std::fabs(target - 1.0) >= kEpsilon)
            sig::MultiplyConstantInPlace(float(target), samples, count);
        return;
    }
    double factor = gain_;
    for (int32_t i = 0; i < count; ++i)
    {
        samples[i] *= float(factor);
        factor += step;
    }
}

void YAudioGainCompensation::ProcessOutput(float* const* outputs, int32_t count, int32_t channels)
{
    channels = std::min(channels, kMaxChannels);
    if (count <= 0 || channels <= 0 || !outputs)
        return;
    // Measured before scaling, so that the applied gain does not feed back into its own
    // measurement.
    Measure(outputs, count, channels, outputFilters_, false, outputWindow_);
    const double target = TargetGain(count);
    for (int32_t c = 0; c < channels; ++c)
    {
        if (outputs[c])
            ScaleChannel(outputs[c], count, target);
    }
    // Stored only after the last channel, because ScaleChannel starts every channel's ramp from
    // the old value.
    gain_ = target;
}
