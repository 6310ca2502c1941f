// The section cascade of the widener's all-pass bands on 512-sample blocks
// at 48 kHz, run whole and in pieces (what running modulation feeds the
// effect), both in the same loop so that the ratio holds on a loaded machine.
// "ns_per_sample" is the pieces' cost; "ratio" is the pieces' time over the
// whole blocks'.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/WholeAndPiecesTimer.h"
#include "framework/dsp/YSectionCascade.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;
constexpr int32_t kMaxSections = 100;

struct Bands
{
    std::array<YAudioFilters::Filter<double>, kMaxSections> sections;

    // All-pass bands spread logarithmically from 50 Hz to 15 kHz, as the
    // widener's spectral generator lays them out.
    explicit Bands(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const double position = double(i) / count;
            sections[size_t(i)].Setup(YAudioFilters::AllPass, std::pow(10.0, 1.699 + position * 2.477), 0.5, 0.0, kRate,
                                      1.0);
        }
    }
};

struct Signal
{
    alignas(64) std::array<float, kBlock> input{}, samples{};

    Signal()
    {
        for (int32_t i = 0; i < kBlock; ++i)
            input[size_t(i)] = float(0.5 * std::sin(0.031 * i));
    }
};

void BM_CascadeInPieces(benchmark::State& state)
{
    const int32_t sectionCount = int32_t(state.range(0));
    const int32_t piece = int32_t(state.range(1));
    const Bands bands(sectionCount);
    auto whole = std::make_unique<YSectionCascade<kMaxSections>>();
    auto pieces = std::make_unique<YSectionCascade<kMaxSections>>();
    whole->LoadTaps(bands.sections.data(), sectionCount);
    pieces->LoadTaps(bands.sections.data(), sectionCount);
    Signal wholeSignal, pieceSignal;
    WholeAndPiecesTimer timer;
    for (auto _ : state)
    {
        wholeSignal.samples = wholeSignal.input;
        pieceSignal.samples = pieceSignal.input;
        timer.Time(
            [&]
            {
                whole->Run(sectionCount, wholeSignal.samples.data(), kBlock);
                benchmark::DoNotOptimize(wholeSignal.samples.data());
                benchmark::ClobberMemory();
            },
            [&]
            {
                for (int32_t first = 0; first < kBlock; first += piece)
                    pieces->Run(sectionCount, pieceSignal.samples.data() + first, std::min(piece, kBlock - first));
                benchmark::DoNotOptimize(pieceSignal.samples.data());
                benchmark::ClobberMemory();
            });
    }
    timer.Report(state, kBlock);
}
BENCHMARK(BM_CascadeInPieces)->ArgsProduct({{20, 100}, {32, 100}})->ArgNames({"sections", "piece"});
} // namespace
