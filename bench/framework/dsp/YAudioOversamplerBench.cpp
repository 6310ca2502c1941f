// The oversampler's round trip (upsample, an effect that passes its input
// through, downsample) on 512-sample stereo blocks at 48 kHz, ×4 with the FIR
// filters and ×2 with the IIR filters, beside a plain stereo copy of the
// same block. "ns_per_sample" counts host sample frames (both channels).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/dsp/YAudioOversampler.h"

namespace
{
// Sends two channels through one shared oversampler, each with its own state, and reports time per
// host frame. RoundTrip holds the common sequence: configure, then reset and reserve both states,
// then upsample, copy and downsample each block. The two oversampling benchmarks differ only in
// factor and filter choice, and the plain copy reports through the same function, so the figures
// compare directly.
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

struct StereoBuffers
{
    std::vector<float> in[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};

    StereoBuffers()
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            in[0][size_t(i)] = float(0.5 * std::sin(0.031 * i));
            in[1][size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
    }
};

void ReportPerSample(benchmark::State& state, std::chrono::steady_clock::duration elapsed)
{
    // An iteration is one block of both channels, and a stereo pair counts once: 1000 iterations
    // in 5.12 ms give 5120000 / 512000 = 10 ns.
    const double perSample =
        std::chrono::duration<double, std::nano>(elapsed).count() / (double(state.iterations()) * kBlock);
    state.counters["ns_per_sample"] = perSample;
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void RoundTrip(benchmark::State& state, int32_t factor, bool highQuality)
{
    YAudioOversampler oversampler;
    oversampler.Configure(factor, highQuality, kRate);
    std::unique_ptr<YAudioOversampler::ChannelState> channels[2];
    for (auto& channel : channels)
    {
        channel = std::make_unique<YAudioOversampler::ChannelState>();
        oversampler.ResetChannel(*channel);
        oversampler.ReserveChannel(*channel, kBlock);
    }
    StereoBuffers buffers;
    // The clock starts after configuration and allocation, so neither enters the reported figure.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            YAudioOversampler::ChannelState& channel = *channels[c];
            oversampler.Upsample(channel, buffers.in[c].data(), kBlock);
            // The copy takes the place of the effect. It covers the raised rate, 2048 samples at
            // factor 4 and 1024 at factor 2, and must come before Downsample, which turns that
            // output back into 512 samples.
            std::copy_n(channel.GetUpsampledInput(), kBlock * factor, channel.GetUpsampledOutput());
            oversampler.Downsample(channel, buffers.out[c].data(), kBlock, false);
        }
        benchmark::DoNotOptimize(buffers.out[0].data());
    }
    ReportPerSample(state, std::chrono::steady_clock::now() - start);
}

void FourTimesHighQuality(benchmark::State& state)
{
    RoundTrip(state, 4, true);
}
BENCHMARK(FourTimesHighQuality);

void TwiceIIR(benchmark::State& state)
{
    RoundTrip(state, 2, false);
}
BENCHMARK(TwiceIIR);

void PlainCopyReference(benchmark::State& state)
{
    StereoBuffers buffers;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            std::copy_n(buffers.in[c].data(), kBlock, buffers.out[c].data());
        benchmark::DoNotOptimize(buffers.out[0].data());
        // The input never changes, so without this barrier the compiler could treat the repeated
        // copies as redundant.
        benchmark::ClobberMemory();
    }
    ReportPerSample(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(PlainCopyReference);
} // namespace
