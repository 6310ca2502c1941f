#pragma once

#include <cstdint>

#include "framework/core/YSampleArray.h"
#include "framework/dsp/YAudioDelay.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YMovingAverage.h"

// Keeps a plug-in's output as loud as its input: both are measured as
// K-weighted mean squares over a sliding window (0.4 s by default), and the
// output is scaled by the square root of their ratio (±40 dB at most),
// ramped across each block. For two seconds after Init the gain may only
// lower the level.
//
// Set-up (Init and the setters) runs under the plug-in's processing lock;
// MeasureInput and ProcessOutput run on the audio thread and allocate nothing
// for blocks up to the length given to Init.
class YAudioGainCompensation
{
public:
    // The most channels any channel mode routes through the effect.
    static constexpr int32_t kMaxChannels = 8;

    YAudioGainCompensation() = default;
    YAudioGainCompensation(const YAudioGainCompensation&) = delete;
    YAudioGainCompensation& operator=(const YAudioGainCompensation&) = delete;

    // Delay of the input measurement in samples, so that it lines up with
    // the output of an effect with that latency; takes effect at Init.
    void SetInputDelay(int32_t samples) noexcept { inputDelay_ = samples; }
    int32_t GetInputDelay() const noexcept { return inputDelay_; }
    // The measurement window in seconds; takes effect at Init.
    void SetWindowDuration(double seconds) noexcept { windowDuration_ = seconds; }
    double GetWindowDuration() const noexcept { return windowDuration_; }

    // Restarts everything: empty windows, silent filter histories and delay
    // lines, the two-second start period and a gain of 0, so that the first
    // block fades in. Sizes the work buffers for blocks of maxBlockLength.
    void Init(int32_t channels, double sampleRate, int32_t maxBlockLength);

    // Measures one block of the host's input (channels beyond 8 are ignored,
    // null channels count as silence).
    void MeasureInput(const float* const* inputs, int32_t count, int32_t channels);
    // Stands in for the input measurement when the plug-in has no input: the
    // input's mean square is taken to be meanSquare.
    void SetInputMeanSquare(double meanSquare) noexcept;
    // Measures the output block and scales it in place towards the input's
    // loudness.
    void ProcessOutput(float* const* outputs, int32_t count, int32_t channels);

    // The linear gain applied at the end of the last block.
    double GetGain() const noexcept { return gain_; }
    int32_t GetChannelCount() const noexcept { return channelCount_; }
    double GetSampleRate() const noexcept { return sampleRate_; }

private:
    // The K-weighting filter states of one channel, one per stage.
    struct ChannelFilters
    {
        YAudioFilters::FilterState stages[2];
    };

    // Feeds the mean square of the channels, K-weighted, into the window.
    void Measure(const float* const* channels, int32_t count, int32_t channelCount, ChannelFilters* filters,
                 bool delayed, YMovingAverage& window);
    double TargetGain(int32_t count);
    void ScaleChannel(float* samples, int32_t count, double target) const noexcept;

    YMovingAverage inputWindow_;
    YMovingAverage outputWindow_;
    YAudioFilters::Filter<double> kWeighting_[2];
    ChannelFilters inputFilters_[kMaxChannels];
    ChannelFilters outputFilters_[kMaxChannels];
    YSampleArray meanSquare_;
    YSampleArray filtered_;
    YAudioFilters::Delay<float> inputDelays_[kMaxChannels];
    int32_t startPeriod_ = 0; // samples left in which the gain may not rise above 1
    double sampleRate_ = 0.0;
    int32_t channelCount_ = 0;
    double gain_ = 0.0;
    int32_t inputDelay_ = 0;
    double windowDuration_ = 0.4;
};
