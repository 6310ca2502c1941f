// The packed real FFT beside FFTW doing the same transforms, forward and
// inverse, at 256, 1024, 4096 and 16384 points. Each FFTW plan is measured
// (FFTW_MEASURE) in the same run. Both sides leave their input untouched:
// FFTW's inverse is planned with FFTW_PRESERVE_INPUT, as ours keeps the
// spectrum it is given, and both divide nothing (FFTW cannot).
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include "sdk/signal/SigRealFFT.h"

namespace
{
// Times forward and inverse real transforms by two libraries on the same two-tone test signal.
// Plans, buffers and, for the inverse runs, the starting spectrum are prepared before the timed
// loop, which then repeats one transform on unchanged input. One shared size list registers all
// four benchmarks, so their results pair up by size.
std::vector<float> Signal(int size)
{
    std::vector<float> signal(size_t(size), 0.0f);
    for (int i = 0; i < size; ++i)
        signal[size_t(i)] = float(std::sin(0.01 * i) + 0.25 * std::cos(0.37 * i));
    return signal;
}

// Returns the smallest order whose power of two reaches size: 1024 gives 10. A size between powers
// rounds up, so callers must pass exact powers of two for the transform to match their buffers.
int OrderOf(int size)
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

void RealFFTForward(benchmark::State& state)
{
    const int size = int(state.range(0));
    auto fft = sig::RealFFT::Create(OrderOf(size), false);
    const std::vector<float> signal = Signal(size);
    std::vector<float> packed(static_cast<size_t>(size));
    for (auto _ : state)
    {
        fft->Forward(signal.data(), packed.data());
        benchmark::DoNotOptimize(packed.data());
        // Makes the compiler treat the output as read, so the transform's writes cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void FFTWForward(benchmark::State& state)
{
    const int size = int(state.range(0));
    float* signal = fftwf_alloc_real(size_t(size));
    // A real input of n points has n / 2 + 1 distinct bins, 513 for 1024.
    fftwf_complex* bins = fftwf_alloc_complex(size_t(size / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(size, signal, bins, FFTW_MEASURE);
    const std::vector<float> source = Signal(size); // planning overwrites the arrays
    std::copy(source.begin(), source.end(), signal);
    for (auto _ : state)
    {
        // The plan is bound to the arrays it was made with, which is why the signal was copied
        // into them.
        fftwf_execute(plan);
        benchmark::DoNotOptimize(bins);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(bins);
    fftwf_free(signal);
}

void RealFFTInverse(benchmark::State& state)
{
    const int size = int(state.range(0));
    auto fft = sig::RealFFT::Create(OrderOf(size), false);
    std::vector<float> packed(static_cast<size_t>(size)), signal(static_cast<size_t>(size));
    fft->Forward(Signal(size).data(), packed.data());
    for (auto _ : state)
    {
        fft->Inverse(packed.data(), signal.data());
        benchmark::DoNotOptimize(signal.data());
        benchmark::ClobberMemory();
    }
}

void FFTWInverse(benchmark::State& state)
{
    const int size = int(state.range(0));
    float* signal = fftwf_alloc_real(size_t(size));
    fftwf_complex* bins = fftwf_alloc_complex(size_t(size / 2 + 1));
    fftwf_plan forward = fftwf_plan_dft_r2c_1d(size, signal, bins, FFTW_MEASURE);
    // FFTW's complex-to-real transform may destroy its input by default; later iterations would
    // then start from a ruined spectrum. Both plans are made before the signal is written, since
    // measuring overwrites the arrays.
    fftwf_plan inverse = fftwf_plan_dft_c2r_1d(size, bins, signal, FFTW_MEASURE | FFTW_PRESERVE_INPUT);
    const std::vector<float> source = Signal(size);
    std::copy(source.begin(), source.end(), signal);
    // Fills the bins once, untimed, for every inverse run.
    fftwf_execute(forward);
    for (auto _ : state)
    {
        fftwf_execute(inverse);
        benchmark::DoNotOptimize(signal);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(inverse);
    fftwf_free(bins);
    fftwf_free(signal);
}

// Powers of two only, as the order computed from each size requires.
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int size : {256, 1024, 4096, 16384})
        benchmark->Arg(size);
}

BENCHMARK(RealFFTForward)->Apply(Sizes);
BENCHMARK(FFTWForward)->Apply(Sizes);
BENCHMARK(RealFFTInverse)->Apply(Sizes);
BENCHMARK(FFTWInverse)->Apply(Sizes);
} // namespace
