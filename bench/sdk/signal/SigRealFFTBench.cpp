// The packed real FFT at 4096 points beside FFTW doing the same transforms.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include "sdk/signal/SigRealFFT.h"

namespace
{
constexpr int kOrder = 12;
constexpr int kSize = 1 << kOrder;

void FillSignal(std::vector<float>& signal)
{
    signal.resize(kSize);
    for (int i = 0; i < kSize; ++i)
        signal[size_t(i)] = float(std::sin(0.01 * i) + 0.25 * std::cos(0.37 * i));
}

std::vector<float> Signal()
{
    std::vector<float> signal;
    FillSignal(signal);
    return signal;
}

void RealFFTForward4096(benchmark::State& state)
{
    auto fft = sig::RealFFT::Create(kOrder, true);
    const std::vector<float> signal = Signal();
    std::vector<float> packed(kSize);
    for (auto _ : state)
    {
        fft->Forward(signal.data(), packed.data());
        benchmark::DoNotOptimize(packed.data());
    }
}
BENCHMARK(RealFFTForward4096);

void FFTWForward4096(benchmark::State& state)
{
    std::vector<float> signal(kSize);
    fftwf_complex* bins = fftwf_alloc_complex(kSize / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kSize, signal.data(), bins, FFTW_MEASURE);
    FillSignal(signal); // planning may overwrite the input; the plan keeps the buffer
    for (auto _ : state)
    {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(bins);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(bins);
}
BENCHMARK(FFTWForward4096);

void RealFFTRoundTrip4096(benchmark::State& state)
{
    auto fft = sig::RealFFT::Create(kOrder, true);
    std::vector<float> data = Signal();
    for (auto _ : state)
    {
        fft->ForwardInPlace(data.data());
        fft->InverseInPlace(data.data());
        benchmark::DoNotOptimize(data.data());
    }
}
BENCHMARK(RealFFTRoundTrip4096);

// The same round trip with FFTW, including the division by the size.
void FFTWRoundTrip4096(benchmark::State& state)
{
    std::vector<float> data(kSize);
    fftwf_complex* bins = fftwf_alloc_complex(kSize / 2 + 1);
    fftwf_plan forward = fftwf_plan_dft_r2c_1d(kSize, data.data(), bins, FFTW_MEASURE);
    fftwf_plan inverse = fftwf_plan_dft_c2r_1d(kSize, bins, data.data(), FFTW_MEASURE);
    FillSignal(data);
    const float scale = 1.0f / kSize;
    for (auto _ : state)
    {
        fftwf_execute(forward);
        fftwf_execute(inverse);
        for (float& sample : data)
            sample *= scale;
        benchmark::DoNotOptimize(data.data());
    }
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(inverse);
    fftwf_free(bins);
}
BENCHMARK(FFTWRoundTrip4096);
} // namespace
