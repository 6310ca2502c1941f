/*
 * Finds peaks between samples: each chunk is spread out with zeros, low-pass filtered in place and
 * scanned for its largest magnitude. Setup picks the factor and resets the filters; until it runs,
 * the factor is 1 and Peak reports plain sample peaks. Filter state is kept per channel across
 * calls, but the work buffer is shared, so calls for different channels must not overlap.
 */
#include "framework/dsp/YTruePeakOversampler.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YAudioOversampler.h"
#include "framework/dsp/YMeterSampleMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t kTrueRate = 192000;
constexpr int32_t kTaps = 513;
// 20 kHz at 44.1 kHz, scaled with the rate.
constexpr double kCutoffPerRate = 0.45351473922902497;
} // namespace

int32_t YTruePeakOversampler::FactorFor(double rate) noexcept
{
    // Written as a negation so that NaN also ends here.
    if (!(rate >= 1.0) || !std::isfinite(rate))
        return 1;
    const int64_t rounded = int64_t(std::floor(rate + 0.5));
    // Division rounded up: 44100 gives 236099 / 44100 = 5, 48000 gives 4, and 192000 gives 1.
    return int32_t(std::max<int64_t>(1, (rounded + kTrueRate - 1) / rounded));
}

void YTruePeakOversampler::Setup(double rate)
{
    // The cap keeps Peak's chunk at one sample or more; with a chunk of 0 its loop would not
    // advance.
    factor_ = std::min(FactorFor(rate), kBufferLength);
    if (factor_ > 1)
    {
        DesignLowPassFIR(*kernel_, kTaps, true, double(float(kCutoffPerRate * rate)), double(float(factor_ * rate)),
                         0.0);
        PrepareFIRKernel513(*kernel_);
    }
    for (YFIRConvolutionState512& state : states_)
    {
        state.inputQueue.Drop(state.inputQueue.GetCount());
        state.outputQueue.Drop(state.outputQueue.GetCount());
        // These zeros leave the queue first, so the filtered signal lags by one block and a late
        // peak may show only in a later Peak call.
        state.outputQueue.Push(0.0f, YFIRConvolutionState512::kBlockLength);
        sig::Zero(state.overlap, YFIRConvolutionState512::kBlockLength);
        // Between calls the queues hold one block; during one, up to a chunk more.
        state.inputQueue.Reserve(YFIRConvolutionState512::kBlockLength + kBufferLength);
        state.outputQueue.Reserve(2 * YFIRConvolutionState512::kBlockLength + kBufferLength);
    }
}

float YTruePeakOversampler::Peak(int32_t channel, const float* samples, int32_t count) noexcept
{
    if (!samples || count <= 0 || channel < 0 || channel >= kMaxChannels)
        return 0.0f;
    if (factor_ <= 1)
        return LargestFiniteMagnitude(samples, count);
    float largest = 0.0f;
    float* upsampled = upsampled_.data();
    // 256 input samples at factor 5 and 320 at factor 4, so a chunk's output fits the buffer.
    const int32_t chunk = kBufferLength / factor_;
    for (int32_t done = 0; done < count; done += chunk)
    {
        const int32_t n = std::min(chunk, count - done);
        const int32_t high = n * factor_;
        YAudioOversampler::InsertZeros(samples + done, n, upsampled, factor_);
        sig::ZeroNonFinite(upsampled, high);
        ConvolveFIRBlocks(*kernel_, states_[size_t(channel)], upsampled, upsampled, high);
        largest = std::max(largest, LargestFiniteMagnitude(upsampled, high));
    }
    return largest;
}
