#pragma once

#include <cstdint>

#include "framework/core/YSampleArray.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YFIRConvolution.h"
#include "framework/dsp/YFIRKernel.h"

// Runs a plug-in at factor × the host rate: the interpolation and decimation
// filters of one plug-in, in two families. High quality: linear-phase FIR
// low-passes by FFT block convolution (513 taps, or 2049 above 200 kHz
// internal), with a fixed latency. Otherwise: a 20th-order Butterworth IIR
// cascade with no reported latency. One ChannelState per bus and channel
// keeps the histories and the buffers at the internal rate.
//
// Set-up (Configure, ResetChannel, ReserveChannel) runs under the plug-in's
// processing lock; Upsample, UpsampleSilence and Downsample run on the audio
// thread and allocate nothing for blocks up to the reserved length.
class YAudioOversampler
{
public:
    static constexpr int32_t kMaxFactor = 16;
    static constexpr int32_t kIIRSectionCount = 10;

    // The filter histories and internal-rate buffers of one bus channel.
    struct ChannelState
    {
        YFIRConvolutionState512 up513;
        YFIRConvolutionState512 down513;
        YFIRConvolutionState2048 up2049;
        YFIRConvolutionState2048 down2049;
        YAudioFilters::FilterState upIIR[kIIRSectionCount];
        YAudioFilters::FilterState downIIR[kIIRSectionCount];
        YSampleArray upsampledInput;  // the effect's input at the internal rate
        YSampleArray upsampledOutput; // the effect's output at the internal rate

        float* GetUpsampledInput() noexcept { return upsampledInput.Items(); }
        float* GetUpsampledOutput() noexcept { return upsampledOutput.Items(); }
    };

    YAudioOversampler() = default;
    YAudioOversampler(const YAudioOversampler&) = delete;
    YAudioOversampler& operator=(const YAudioOversampler&) = delete;

    // Takes the factor (clamped to 1-16), the family and the host rate and
    // redesigns the filters when any of them changed; true then, and every
    // channel state must be reset.
    bool Configure(int32_t factor, bool highQuality, double hostRate);

    int32_t GetFactor() const noexcept { return factor_; }
    bool IsHighQuality() const noexcept { return highQuality_; }
    bool UsesLargeKernel() const noexcept { return largeKernel_; }
    // Taps of the FIR kernel in use (0 until one is designed).
    int32_t GetKernelTaps() const noexcept { return largeKernel_ ? kernel2049_.length : kernel513_.length; }
    double GetHostRate() const noexcept { return hostRate_; }
    // The delay of a round trip in host samples: 6144 or 1536 internal
    // samples (large or small kernel) ÷ factor; 0 for the IIR family and
    // below factor 2.
    int32_t GetLatency() const noexcept;
    // How long the filters ring on after the input stops, in internal
    // samples: the two FIR halves (2048 or 512), 1024 for the IIR family,
    // 0 below factor 2.
    int32_t GetTailLength() const noexcept;

    // Clears one channel's histories for the current family (and preloads
    // the convolution's one block of latency). Nothing below factor 2.
    void ResetChannel(ChannelState& state) const;
    // Sizes the channel's buffers and queues for host blocks of up to
    // maxBlockLength samples, so that processing allocates nothing.
    void ReserveChannel(ChannelState& state, int32_t maxBlockLength) const;

    // Zero-stuffs count host samples into the state's upsampled input and
    // filters it; clears the upsampled output for the effect to write. NaN
    // and infinite samples enter as silence.
    void Upsample(ChannelState& state, const float* input, int32_t count);
    // For a plug-in without input: a cleared upsampled output of count × factor.
    void UpsampleSilence(ChannelState& state, int32_t count) const;
    // Filters the state's upsampled output (count × factor samples; NaN and
    // infinite samples count as silence) and takes every factor-th sample
    // into output, adding to it when add is set.
    void Downsample(ChannelState& state, float* output, int32_t count, bool add);

    // output[0 .. count·step − 1] = 0, then output[i·step] = input[i]·step.
    static void InsertZeros(const float* input, int32_t count, float* output, int32_t step) noexcept;

private:
    void DesignFilters();
    void RunIIR(YAudioFilters::FilterState* states, float* samples, int32_t count) const;
    void Filter(YFIRConvolutionState512& small, YFIRConvolutionState2048& large, YAudioFilters::FilterState* iir,
                float* samples, int32_t count);

    double hostRate_ = 30000.0;
    int32_t factor_ = 1;
    YFIRKernel513 kernel513_;
    YFIRKernel2049 kernel2049_;
    bool largeKernel_ = false;
    YAudioFilters::Filter<double> iirSections_[kIIRSectionCount];
    int32_t iirSectionCount_ = kIIRSectionCount;
    bool iirDownsampling_ = true;
    bool highQuality_ = true;
};
