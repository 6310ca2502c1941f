// The signal generator's 8192-point table built from 256 harmonics, beside the
// same sum by a plain FFTW inverse transform: the same spectrum filled from
// magnitudes and phases, transformed and normalised to a peak of 1.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "framework/dsp/YSignalGenerator.h"

namespace
{
// Builds a table from one set of harmonics in two ways and times both. The generator is asked for
// a rebuild in each pass, while the reference fills a spectrum, transforms it and scales it. The
// reporter in main then divides the fastest time of one by that of the other.
constexpr int kSize = YSignalGenerator::kTableSize;
constexpr int kHarmonics = YSignalGenerator::kMaxHarmonics;

// Fixed pseudo-random harmonics, the same for both sides.
void FillHarmonics(float* magnitudes, float* phases)
{
    uint32_t x = 1;
    for (int j = 0; j < kHarmonics; ++j)
    {
        // Unsigned wrap-around is well defined, so each call yields the same sequence. Fifteen
        // bits are kept: the first x is 2745024, which gives 41 / 32767, about 0.00125. Magnitudes
        // also shrink with j, to at most 0.25 at j = 3.
        x = x * 214013u + 2531011u;
        magnitudes[j] = float((x >> 16) & 0x7FFF) / 32767.0f / float(j + 1);
        x = x * 214013u + 2531011u;
        phases[j] = float((x >> 16) & 0x7FFF) / 32767.0f;
    }
}

void BM_SignalGeneratorHarmonicsTable(benchmark::State& state)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->Mode = YSignalGeneratorMode::Harmonics;
    generator->Count = kHarmonics;
    FillHarmonics(generator->Magnitudes, generator->Phases);
    generator->UpdateTable();
    for (auto _ : state)
    {
        generator->RequestUpdate(false);
        generator->ProcessDeferredUpdate();
        benchmark::DoNotOptimize(generator->GetTable());
    }
}
BENCHMARK(BM_SignalGeneratorHarmonicsTable)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFFTWHarmonicsTable(benchmark::State& state)
{
    float magnitudes[kHarmonics];
    float phases[kHarmonics];
    FillHarmonics(magnitudes, phases);
    fftwf_complex* bins = fftwf_alloc_complex(kSize / 2 + 1);
    std::vector<float> table(kSize);
    // FFTW_MEASURE overwrites both arrays while planning, so the bins are filled only afterwards.
    const fftwf_plan plan = fftwf_plan_dft_c2r_1d(kSize, bins, table.data(), FFTW_MEASURE);
    for (auto _ : state)
    {
        // The inverse transform may destroy its input, so all 4097 bins, 8194 floats, are cleared
        // in every pass.
        std::fill(bins[0], bins[0] + 2 * (kSize / 2 + 1), 0.0f);
        for (int j = 0; j < kHarmonics; ++j)
        {
            const double amplitude = double(magnitudes[j]) * magnitudes[j];
            const double phi = 2.0 * std::numbers::pi * phases[j];
            // Bin 0 is the constant part, so harmonics start at bin 1. With its mirrored
            // conjugate, this bin yields 2 * amplitude * sin(angle + phi); the peak division below
            // removes the common factor 2.
            bins[j + 1][0] = float(amplitude * std::sin(phi));
            bins[j + 1][1] = float(-amplitude * std::cos(phi));
        }
        fftwf_execute(plan);
        float peak = 0.0f;
        for (const float v : table)
            peak = std::max(peak, std::fabs(v));
        for (float& v : table)
            v /= peak;
        benchmark::DoNotOptimize(table.data());
    }
    fftwf_destroy_plan(plan);
    fftwf_free(bins);
}
BENCHMARK(BM_ReferenceFFTWHarmonicsTable)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Times are looked up by benchmark name, so these strings must match the registered functions
    // or no ratio is printed.
    BenchmarkRatioReporter reporter(
        {{"8192-point table from 256 harmonics", "BM_SignalGeneratorHarmonicsTable", "BM_ReferenceFFTWHarmonicsTable"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "YSignalGenerator / FFTW");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
