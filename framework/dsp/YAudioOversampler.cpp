#include "framework/dsp/YAudioOversampler.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
// Internal rates above this use the 2049-tap kernel.
constexpr double kLargeKernelRate = 200000.0;
// FIR cut-off as a fraction of the host rate.
constexpr double kFIRCutoff = 0.49;
// IIR cut-off: 20 kHz at 44.1 kHz, scaled with the host rate.
constexpr double kIIRCutoff = 0.45351473922902497;
// The ten second-order sections of a 20th-order Butterworth low-pass.
constexpr double kButterworthQ[YAudioOversampler::kIIRSectionCount] = {
    6.372747, 2.141829, 1.306563, 0.956940, 0.769885, 0.657543, 0.586414, 0.541196, 0.514208, 0.501546};
// The filters depend on the host rate only through the choice of kernel; an
// unusable rate designs them as at this one.
constexpr double kFallbackRate = 44100.0;
// How long the IIR cascade rings on, in internal samples.
constexpr int32_t kIIRTail = 1024;

// One direction of the FIR family delays by a block plus the kernel's half
// length; a round trip goes through two.
template <class Kernel>
constexpr int32_t RoundTripDelay()
{
    return 2 * (Kernel::kBlockLength + Kernel::kMaxTaps / 2);
}

template <class State>
void ResetConvolution(State& state)
{
    state.inputQueue.Drop(state.inputQueue.GetCount());
    state.outputQueue.Drop(state.outputQueue.GetCount());
    state.outputQueue.Push(0.0f, State::kBlockLength);
    sig::Zero(state.overlap, State::kBlockLength);
}

// Between calls the two queues hold one block together; during a call of n
// samples either may hold up to a block plus n.
template <class State>
void ReserveConvolution(State& state, int32_t count)
{
    state.inputQueue.Reserve(State::kBlockLength + count);
    state.outputQueue.Reserve(State::kBlockLength + count);
}
} // namespace

bool YAudioOversampler::Configure(int32_t factor, bool highQuality, double hostRate)
{
    factor = std::clamp(factor, 1, kMaxFactor);
    if (std::fabs(hostRate - hostRate_) < kEpsilon && factor == factor_ && highQuality == highQuality_)
        return false;
    hostRate_ = hostRate;
    factor_ = factor;
    highQuality_ = highQuality;
    DesignFilters();
    return true;
}

void YAudioOversampler::DesignFilters()
{
    if (factor_ < 2)
        return;
    const double hostRate = hostRate_ > 0.0 && std::isfinite(hostRate_) ? hostRate_ : kFallbackRate;
    const double internalRate = factor_ * hostRate;
    if (highQuality_)
    {
        largeKernel_ = internalRate > kLargeKernelRate;
        const double cutoff = kFIRCutoff * hostRate;
        if (largeKernel_)
        {
            DesignSincLowpass(kernel2049_, YFIRKernel2049::kMaxTaps, true, cutoff, internalRate, 0.0);
            PrepareFIRKernel2049(kernel2049_);
        }
        else
        {
            DesignLowPassFIR(kernel513_, YFIRKernel513::kMaxTaps, true, cutoff, internalRate, 0.0);
            PrepareFIRKernel513(kernel513_);
        }
        return;
    }
    const double cutoff = kIIRCutoff * hostRate;
    for (int32_t i = 0; i < iirSectionCount_; ++i)
        iirSections_[i].Setup(YAudioFilters::LowPass, cutoff, kButterworthQ[i], 0.0, internalRate, 1.0);
}

int32_t YAudioOversampler::GetLatency() const noexcept
{
    if (factor_ < 2 || !highQuality_)
        return 0;
    return (largeKernel_ ? RoundTripDelay<YFIRKernel2049>() : RoundTripDelay<YFIRKernel513>()) / factor_;
}

int32_t YAudioOversampler::GetTailLength() const noexcept
{
    if (factor_ < 2)
        return 0;
    if (!highQuality_)
        return kIIRTail;
    // Each of the two linear-phase filters rings for half its length past its centre.
    return largeKernel_ ? YFIRKernel2049::kMaxTaps - 1 : YFIRKernel513::kMaxTaps - 1;
}

void YAudioOversampler::ResetChannel(ChannelState& state) const
{
    if (factor_ < 2)
        return;
    if (highQuality_)
    {
        if (largeKernel_)
        {
            ResetConvolution(state.up2049);
            ResetConvolution(state.down2049);
        }
        else
        {
            ResetConvolution(state.up513);
            ResetConvolution(state.down513);
        }
        return;
    }
    // Restarted rather than freed, so that the next block allocates nothing.
    for (int32_t i = 0; i < iirSectionCount_; ++i)
    {
        iirSections_[i].RestartState(state.upIIR[i]);
        iirSections_[i].RestartState(state.downIIR[i]);
    }
}

void YAudioOversampler::ReserveChannel(ChannelState& state, int32_t maxBlockLength) const
{
    if (factor_ < 2 || maxBlockLength <= 0)
        return;
    const int32_t count = maxBlockLength * factor_;
    state.upsampledInput.ReserveCount(count);
    state.upsampledOutput.ReserveCount(count);
    if (!highQuality_)
        return;
    if (largeKernel_)
    {
        ReserveConvolution(state.up2049, count);
        ReserveConvolution(state.down2049, count);
    }
    else
    {
        ReserveConvolution(state.up513, count);
        ReserveConvolution(state.down513, count);
    }
}

void YAudioOversampler::InsertZeros(const float* input, int32_t count, float* output, int32_t step) noexcept
{
    sig::Zero(output, count * step);
    const float gain = float(step);
    for (int32_t i = 0; i < count; ++i)
        output[i * step] = input[i] * gain;
}

void YAudioOversampler::RunIIR(YAudioFilters::FilterState* states, float* samples, int32_t count) const
{
    for (int32_t i = 0; i < iirSectionCount_; ++i)
        iirSections_[i].Run(states[i], samples, samples, count);
}

void YAudioOversampler::Filter(YFIRConvolutionState512& small, YFIRConvolutionState2048& large,
                               YAudioFilters::FilterState* iir, float* samples, int32_t count)
{
    if (!highQuality_)
    {
        if (iir)
            RunIIR(iir, samples, count);
        return;
    }
    if (largeKernel_)
        ConvolveFIRBlocks2048(kernel2049_, large, samples, samples, count);
    else
        ConvolveFIRBlocks(kernel513_, small, samples, samples, count);
}

void YAudioOversampler::Upsample(ChannelState& state, const float* input, int32_t count)
{
    const int32_t internalCount = count * factor_;
    state.upsampledInput.SetSize(internalCount);
    state.upsampledOutput.SetSize(internalCount);
    float* upsampled = state.upsampledInput.Items();
    InsertZeros(input, count, upsampled, factor_);
    // A NaN would otherwise stay in the convolution's queues and overlap.
    sig::ZeroNonFinite(upsampled, internalCount);
    if (factor_ >= 2)
        Filter(state.up513, state.up2049, state.upIIR, upsampled, internalCount);
    sig::Zero(state.upsampledOutput.Items(), internalCount);
}

void YAudioOversampler::UpsampleSilence(ChannelState& state, int32_t count) const
{
    const int32_t internalCount = count * factor_;
    state.upsampledOutput.SetSize(internalCount);
    sig::Zero(state.upsampledOutput.Items(), internalCount);
}

void YAudioOversampler::Downsample(ChannelState& state, float* output, int32_t count, bool add)
{
    // Never read beyond what the effect was given.
    count = std::min(count, state.upsampledOutput.Count() / factor_);
    const int32_t internalCount = count * factor_;
    float* processed = state.upsampledOutput.Items();
    sig::ZeroNonFinite(processed, internalCount);
    if (factor_ >= 2)
        Filter(state.down513, state.down2049, iirDownsampling_ ? state.downIIR : nullptr, processed, internalCount);
    if (add)
    {
        for (int32_t i = 0; i < count; ++i)
            output[i] += processed[i * factor_];
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            output[i] = processed[i * factor_];
    }
}
