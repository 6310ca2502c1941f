// The widener on 512-sample stereo blocks at 48 kHz, with its defaults and
// with 100 bands plus the comb, beside a plain mid/side widening loop over
// the same buffers. Each effect run also reports its cost relative to that
// loop ("ratio").
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "effect/SolvimbraAudioEffectPlugin.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

// A stereo input block and the output block it is processed into. The four
// channels sit at fixed, cache-line aligned offsets from each other, so that
// the reference loop's speed does not depend on where the heap placed them.
struct StereoBuffers
{
    alignas(64) std::array<float, kBlock> inLeft{}, inRight{}, outLeft{}, outRight{};
    const float* inputs[2] = {inLeft.data(), inRight.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};

    StereoBuffers()
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            inLeft[size_t(i)] = float(0.5 * std::sin(0.031 * i));
            inRight[size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
    }
};

// The side signal times 1.5, the mid kept. The loop is a few instructions, so
// its speed depends on where it lies against the instruction fetch blocks:
// the function starts on a 64-byte boundary, wherever the rest of the program
// puts it.
[[gnu::aligned(64), gnu::noinline]] void PlainMidSideWidening(StereoBuffers& buffers) noexcept
{
    for (int32_t i = 0; i < kBlock; ++i)
    {
        const float left = buffers.inputs[0][i], right = buffers.inputs[1][i];
        const float mid = 0.5f * (left + right);
        const float side = 0.75f * (left - right);
        buffers.outputs[0][i] = mid + side;
        buffers.outputs[1][i] = mid - side;
    }
}

double NanosecondsPerSample(std::chrono::steady_clock::duration elapsed, int64_t blocks)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / (double(blocks) * kBlock);
}

double ReferenceNanosecondsPerSample()
{
    static const double measured = []
    {
        StereoBuffers buffers;
        constexpr int64_t kBlocks = 200000;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t b = 0; b < kBlocks; ++b)
        {
            PlainMidSideWidening(buffers);
            benchmark::DoNotOptimize(buffers.outLeft.data());
            benchmark::ClobberMemory();
        }
        return NanosecondsPerSample(std::chrono::steady_clock::now() - start, kBlocks);
    }();
    return measured;
}

void ReportPerSample(benchmark::State& state, std::chrono::steady_clock::duration elapsed, bool withRatio)
{
    const double perSample = NanosecondsPerSample(elapsed, state.iterations());
    state.counters["ns_per_sample"] = perSample;
    if (withRatio)
        state.counters["ratio"] = perSample / ReferenceNanosecondsPerSample();
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void RunEffect(benchmark::State& state, SolvimbraAudioEffectPlugin& effect)
{
    effect.SetUpProcessing(2, kRate);
    StereoBuffers buffers;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        effect.Process(nullptr, buffers.inputs, buffers.outputs, kBlock);
        benchmark::DoNotOptimize(buffers.outLeft.data());
    }
    ReportPerSample(state, std::chrono::steady_clock::now() - start, true);
}

void WidenerDefaults(benchmark::State& state)
{
    auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
    RunEffect(state, *effect);
}
BENCHMARK(WidenerDefaults);

void WidenerHundredBandsAndComb(benchmark::State& state)
{
    using namespace SolvimbraParameter;
    auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
    effect->Parameter(SpectralBands).SetIntValue(100);
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    RunEffect(state, *effect);
}
BENCHMARK(WidenerHundredBandsAndComb);

void PlainMidSideReference(benchmark::State& state)
{
    StereoBuffers buffers;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        PlainMidSideWidening(buffers);
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    ReportPerSample(state, std::chrono::steady_clock::now() - start, false);
}
BENCHMARK(PlainMidSideReference);
} // namespace
