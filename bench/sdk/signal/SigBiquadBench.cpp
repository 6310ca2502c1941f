// A cascade of 100 biquads over a 512-sample block beside a plain
// direct-form loop doing the same filtering.
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "sdk/signal/SigBiquad.h"

namespace
{
// Runs one 512-sample sine through the same 100 filter sections twice, by library objects and by a
// hand-written loop. Both sides take coefficients and input from shared helpers outside the timed
// loop. Each section filters the whole block in place before the next starts, and block and filter
// state carry over between iterations.
constexpr int kSections = 100;
constexpr int kBlock = 512;

// All-pass sections spread over the spectrum, as a widening cascade uses them.
std::vector<std::vector<double>> CascadeTaps()
{
    std::vector<std::vector<double>> taps;
    for (int s = 0; s < kSections; ++s)
    {
        // Frequencies climb 6 % per section from 40 Hz to about 12.8 kHz (40 * 1.06^99), below the
        // 24 kHz Nyquist limit.
        const double omega = 2.0 * std::numbers::pi * (40.0 * std::pow(1.06, s)) / 48000.0;
        const double alpha = std::sin(omega) / 1.4;
        const double c = std::cos(omega);
        // Order is b0, b1, b2, a0, a1, a2. The numerator mirrors the denominator, so gain is one
        // and repeated filtering keeps the level.
        taps.push_back({1 - alpha, -2 * c, 1 + alpha, 1 + alpha, -2 * c, 1 - alpha});
    }
    return taps;
}

std::vector<float> Block()
{
    std::vector<float> block(kBlock);
    for (int i = 0; i < kBlock; ++i)
        block[size_t(i)] = float(std::sin(0.05 * i));
    return block;
}

void BiquadCascade(benchmark::State& state)
{
    std::vector<sig::Biquad64f32f> sections(kSections);
    const auto taps = CascadeTaps();
    for (int s = 0; s < kSections; ++s)
        sections[size_t(s)].SetTaps(taps[size_t(s)].data());
    std::vector<float> block = Block();
    for (auto _ : state)
    {
        for (sig::Biquad64f32f& section : sections)
            section.Filter(block.data(), block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BiquadCascade);

struct PlainSection
{
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

void PlainDirectFormCascade(benchmark::State& state)
{
    std::vector<PlainSection> sections;
    // The difference equation below has no a0 term, so it is divided out here; the delays start at
    // zero.
    for (const auto& t : CascadeTaps())
        sections.push_back({t[0] / t[3], t[1] / t[3], t[2] / t[3], t[4] / t[3], t[5] / t[3]});
    std::vector<float> block = Block();
    for (auto _ : state)
    {
        for (PlainSection& s : sections)
        {
            for (float& sample : block)
            {
                const double x = sample;
                const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
                // Older delays must be shifted before the newer ones are overwritten.
                s.x2 = s.x1;
                s.x1 = x;
                s.y2 = s.y1;
                s.y1 = y;
                sample = float(y);
            }
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(PlainDirectFormCascade);
} // namespace
