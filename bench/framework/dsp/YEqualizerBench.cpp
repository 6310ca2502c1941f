// The side-chain equaliser on stereo 512-frame blocks at 48 kHz: six bands,
// and one harmonic band of 17 sections. Each run reports its nanoseconds per
// frame and, per section, its cost relative to the section cascade running
// sixteen of the effect's all-pass sections over the same buffers
// ("ratio_per_section") and beside a plain direct-form biquad cascade with the
// same coefficients, sample by sample in double ("ratio_to_plain_cascade").
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/dsp/YFilterDesign.h"
#include "framework/dsp/YSectionCascade.h"

namespace
{
// Times an equaliser on two channels and sets the result against two reference loops run in the
// same process. RunEqualizer initialises the processor, reads its designed sections, times the
// blocks and only then asks for the references, so their loops stay out of its own timing. The
// all-pass cascade is measured once and kept, as it doesn't depend on the equaliser's settings;
// the plain cascade is rebuilt from the designed coefficients at every call.
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

struct StereoBuffers
{
    alignas(64) std::array<float, kBlock> inLeft{}, inRight{}, outLeft{}, outRight{};

    StereoBuffers()
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            inLeft[size_t(i)] = float(0.5 * std::sin(0.031 * i));
            inRight[size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
    }
};

double NanosecondsPerFrame(std::chrono::steady_clock::duration elapsed, int64_t blocks)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / (double(blocks) * kBlock);
}

// The section cascade of all-pass sections over both channels, per section.
double CascadeNanosecondsPerSectionFrame()
{
    // The static initialiser runs the 20000 blocks on the first call only. Later calls, including
    // those the benchmark library makes while settling its iteration count, get the stored number.
    static const double measured = []
    {
        constexpr int32_t kSections = 16;
        std::array<YAudioFilters::Filter<double>, kSections> sections;
        for (int32_t i = 0; i < kSections; ++i)
            YAudioFilters::DesignFilterSection(sections[size_t(i)], YAudioFilters::AllPass, 0.0, 100.0 * (i + 1), kRate,
                                               0.7);
        auto left = std::make_unique<YSectionCascade<kSections>>();
        auto right = std::make_unique<YSectionCascade<kSections>>();
        left->LoadTaps(sections.data(), kSections);
        right->LoadTaps(sections.data(), kSections);
        StereoBuffers buffers;
        constexpr int64_t kBlocks = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t b = 0; b < kBlocks; ++b)
        {
            left->Run(kSections, buffers.outLeft.data(), kBlock);
            right->Run(kSections, buffers.outRight.data(), kBlock);
            benchmark::DoNotOptimize(buffers.outLeft.data());
            benchmark::ClobberMemory();
        }
        // Gives the cost of one section for a stereo frame: 80 ns per frame over 16 sections would
        // be 5 ns.
        return NanosecondsPerFrame(std::chrono::steady_clock::now() - start, kBlocks) / kSections;
    }();
    return measured;
}

// The textbook cascade: each sample through every section in double, one
// history per section, no rounding between sections.
double PlainCascadeNanosecondsPerFrame(const YEqualizerSections& designed)
{
    // x1 and x2 hold the section's last two inputs, y1 and y2 its last two outputs. The feedback
    // terms f1 and f2 are added in the loop below, so they must already carry their sign.
    struct Section
    {
        double b0, b1, b2, f1, f2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Section> left, right;
    for (int32_t i = 0; i < designed.count; ++i)
    {
        const YAudioFilters::Filter<double>& f = designed.bands[i];
        // The initialiser follows field order, so the five coefficients must stay first in
        // Section; the histories keep their zero defaults.
        left.push_back({f.b0, f.b1, f.b2, f.feedback1, f.feedback2});
    }
    // Copied once the coefficients are in and before anything runs, so both channels start with
    // equal filters and separate, zeroed histories.
    right = left;
    const auto run = [](std::vector<Section>& sections, const float* input, float* output)
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            double x = input[i];
            for (Section& s : sections)
            {
                const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 + s.f1 * s.y1 + s.f2 * s.y2;
                // The older history is written first; with x1 or y1 updated before x2 and y2, the
                // previous sample would be lost. Then y becomes the next section's input.
                s.x2 = s.x1;
                s.x1 = x;
                s.y2 = s.y1;
                s.y1 = y;
                x = y;
            }
            output[i] = float(x);
        }
    };
    StereoBuffers buffers;
    constexpr int64_t kBlocks = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int64_t b = 0; b < kBlocks; ++b)
    {
        run(left, buffers.inLeft.data(), buffers.outLeft.data());
        run(right, buffers.inRight.data(), buffers.outRight.data());
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    return NanosecondsPerFrame(std::chrono::steady_clock::now() - start, kBlocks);
}

void RunEqualizer(benchmark::State& state, YEqualizerProcessor& eq)
{
    eq.InitProcessing(kRate, 1.0);
    // The callers set up their bands before this point. The count must be above zero, since it
    // divides the frame time below.
    const int32_t sections = eq.GetDesignedSections().count;
    auto left = std::make_unique<YEqualizerChannelState>();
    auto right = std::make_unique<YEqualizerChannelState>();
    StereoBuffers buffers;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        eq.Process(*left, buffers.inLeft.data(), buffers.outLeft.data(), kBlock);
        eq.Process(*right, buffers.inRight.data(), buffers.outRight.data(), kBlock);
        benchmark::DoNotOptimize(buffers.outLeft.data());
    }
    const double perFrame = NanosecondsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    state.counters["ns_per_frame"] = perFrame;
    state.counters["sections"] = sections;
    // With 17 sections, 170 ns per frame is 10 ns per section; against a reference of 5 ns the
    // ratio is 2.
    state.counters["ratio_per_section"] = perFrame / sections / CascadeNanosecondsPerSectionFrame();
    // Not divided by sections, because the plain cascade runs the same number of them over both
    // channels.
    state.counters["ratio_to_plain_cascade"] = perFrame / PlainCascadeNanosecondsPerFrame(eq.GetDesignedSections());
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void EqualizerSixBands(benchmark::State& state)
{
    auto eq = std::make_unique<YEqualizerProcessor>();
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        eq->GetBand(i).Enabled = true;
        // Neighbouring bands get opposite values: -6 for bands 0, 2 and 4, 6 for bands 1, 3 and 5.
        eq->GetBand(i).Y = i % 2 ? 6.0 : -6.0;
    }
    RunEqualizer(state, *eq);
}
BENCHMARK(EqualizerSixBands);

void EqualizerHarmonicBand(benchmark::State& state)
{
    auto eq = std::make_unique<YEqualizerProcessor>();
    YEqualizerBase::BandPoint& band = eq->GetBand(3);
    band.X = 2.0;
    band.Y = 6.0;
    band.harmonics.Depth = 1.0;
    band.harmonics.Linear = true;
    RunEqualizer(state, *eq);
}
BENCHMARK(EqualizerHarmonicBand);
} // namespace
