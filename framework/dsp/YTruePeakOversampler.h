#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/dsp/YFIRConvolution.h"
#include "framework/dsp/YFIRKernel.h"

// Reconstructs up to 8 channels at F times the rate (at least 192 kHz) with
// a 513-tap windowed-sinc low-pass and reports the largest magnitude, for
// true-peak meters. Non-finite samples count as silence, so they never reach
// the filter history.
// Threads: Setup in set-up (allocates); Peak on the audio thread (allocates
// nothing).
class YTruePeakOversampler
{
public:
    static constexpr int32_t kMaxChannels = 8;

    // The smallest F with F × rate ≥ 192000 (rate rounded half up), at least 1.
    static int32_t FactorFor(double rate) noexcept;

    // Designs the kernel for the rate and restarts every channel's filter.
    void Setup(double rate);
    // The largest |x| of the channel's count samples at the high rate;
    // 0 without samples or for a channel outside 0..7.
    float Peak(int32_t channel, const float* samples, int32_t count) noexcept;

    int32_t GetFactor() const noexcept { return factor_; }

private:
    // Oversampled samples per step: 256 input samples at F = 5.
    static constexpr int32_t kBufferLength = 1280;

    int32_t factor_ = 1;
    std::unique_ptr<YFIRKernel513> kernel_ = std::make_unique<YFIRKernel513>();
    std::array<YFIRConvolutionState512, kMaxChannels> states_;
    std::array<float, kBufferLength> upsampled_{};
};
