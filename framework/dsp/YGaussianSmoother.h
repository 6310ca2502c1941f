#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/signal/SigRealFFT.h"

// Cyclic smoothing with a Gaussian kernel of 2R + 1 weights: directly for
// small radii, by FFT for larger ones. Reserve sizes everything for the
// largest radius and block in set-up; SetRadius and Process then allocate
// nothing within those limits. One thread at a time.
class YGaussianSmoother
{
public:
    // The largest radius direct convolution is used for.
    static constexpr int32_t kDirectRadius = 30;

    YGaussianSmoother();
    ~YGaussianSmoother();

    // Makes room for radii up to ceil(maxWidth) and blocks of maxCount samples.
    void Reserve(double maxWidth, int32_t maxCount);
    // R = ceil(width) (at least 0); weights e^(−(2k/width)²) for |k| ≤ R,
    // normalised to sum 1. Nothing happens when R is unchanged.
    void SetRadius(double width);
    int32_t GetRadius() const noexcept { return radius_; }
    const std::vector<double>& GetWeights() const noexcept { return weights_; }

    // out[k] = Σ weight[i]·in[(k − R + i) mod count]; out and in must differ.
    void Process(float* out, const float* in, int32_t count, bool allowFFT);

private:
    void ProcessDirect(float* out, const float* in, int32_t count) const noexcept;
    void ProcessFFT(float* out, const float* in, int32_t count);

    int32_t radius_ = -1;
    std::vector<double> weights_;
    std::unique_ptr<sig::RealFFT> fft_;
    int32_t kernelRadius_ = -1; // the radius the kernel spectrum was made for
    std::vector<float> kernelSpectrum_;
    std::vector<float> work_;
};
