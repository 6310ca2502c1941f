#include "sdk/signal/SigRealFFT.h"

#include <cstdlib>
#include <new>

#include <kiss_fftr.h>

#include "sdk/signal/SigVector.h"

namespace sig
{
// kissfft works on N/2 + 1 complex bins; the scratch holds them between the
// engine and the packed order.
struct RealFFT::Engine
{
    struct ConfigFree
    {
        void operator()(kiss_fftr_state* config) const noexcept { std::free(config); }
    };
    std::unique_ptr<kiss_fftr_state, ConfigFree> forward;
    std::unique_ptr<kiss_fftr_state, ConfigFree> inverse;
    mutable std::vector<kiss_fft_cpx> bins;
};

namespace
{
kiss_fftr_cfg AllocateConfig(int32_t size, bool inverse)
{
    kiss_fftr_cfg config = kiss_fftr_alloc(size, inverse ? 1 : 0, nullptr, nullptr);
    if (!config)
        throw std::bad_alloc();
    return config;
}
} // namespace

std::unique_ptr<RealFFT> RealFFT::Create(int order, bool divideInverseBySize)
{
    if (order < 0 || order > kMaxOrder)
        return nullptr;
    return std::unique_ptr<RealFFT>(new RealFFT(order, divideInverseBySize));
}

RealFFT::RealFFT(int order, bool divideInverseBySize)
    : order_(order), size_(int32_t(1) << order), divideInverse_(divideInverseBySize), engine_(new Engine)
{
    // Sizes 1 and 2 are done by hand; kissfft's real transform needs N/2 >= 2.
    if (size_ >= 4)
    {
        engine_->forward.reset(AllocateConfig(size_, false));
        engine_->inverse.reset(AllocateConfig(size_, true));
        engine_->bins.resize(size_t(size_ / 2 + 1));
    }
}

RealFFT::~RealFFT() = default;

void RealFFT::Forward(const float* input, float* packed) const noexcept
{
    if (size_ == 1)
    {
        packed[0] = input[0];
        return;
    }
    if (size_ == 2)
    {
        const float a = input[0], b = input[1];
        packed[0] = a + b;
        packed[1] = a - b;
        return;
    }
    kiss_fft_cpx* bins = engine_->bins.data();
    kiss_fftr(engine_->forward.get(), input, bins);
    const int32_t half = size_ / 2;
    packed[0] = bins[0].r;
    packed[1] = bins[half].r;
    Copy(&bins[1].r, packed + 2, size_ - 2);
}

void RealFFT::Inverse(const float* packed, float* output) const noexcept
{
    if (size_ == 1)
    {
        output[0] = packed[0];
        return;
    }
    if (size_ == 2)
    {
        const float sum = packed[0], difference = packed[1];
        output[0] = sum + difference;
        output[1] = sum - difference;
    }
    else
    {
        kiss_fft_cpx* bins = engine_->bins.data();
        const int32_t half = size_ / 2;
        bins[0] = {packed[0], 0.0f};
        bins[half] = {packed[1], 0.0f};
        Copy(packed + 2, &bins[1].r, size_ - 2);
        kiss_fftri(engine_->inverse.get(), bins, output);
    }
    if (divideInverse_)
        MultiplyConstantInPlace(1.0f / float(size_), output, size_);
}
} // namespace sig
