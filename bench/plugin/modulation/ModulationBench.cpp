// The effect adapter around the widener at its defaults, 512-sample stereo
// blocks at 48 kHz through the full processing entry: with 0, 1 and 4 running
// LFOs (each on its own parameter: Widening, Panorama, Gain and Widening
// again), beside the bare widener on the same blocks. Running modulation also
// cuts the blocks into pieces of at most 32 samples, which is part of what an
// LFO costs. "ns_per_sample" counts host sample frames (both channels);
// "ratio" is the adapter's time over the bare widener's on whole blocks, and
// "ratio_pieces" over the bare widener fed the same blocks in 32-sample
// pieces (what the effect itself pays for modulation's pieces).
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/plugin/modulation/ProductRig.h"

namespace
{
using namespace ProductRig;
using Clock = std::chrono::steady_clock;

// The longest piece running modulation lets through.
constexpr int32_t kModulationPiece = YAudioEffectPluginToAudioPluginAdapter::kMaxLFOBlockSize;

double NanosecondsPerSample(Clock::duration elapsed, int64_t blocks)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / (double(blocks) * kBlock);
}

// The bare widener on the rig's blocks, fed in pieces of the given length.
void RunBareEffect(SolvimbraAudioEffectPlugin& effect, Block& block, int32_t piece)
{
    for (int32_t first = 0; first < kBlock; first += piece)
    {
        const float* inputs[2] = {block.in[0].data() + first, block.in[1].data() + first};
        float* outputs[2] = {block.out[0].data() + first, block.out[1].data() + first};
        effect.Process(nullptr, inputs, outputs, std::min(piece, kBlock - first));
    }
}

// The bare widener's time per sample frame, measured once per piece length.
double BareNanosecondsPerSample(int32_t piece)
{
    auto measure = [](int32_t length)
    {
        SolvimbraAudioEffectPlugin effect;
        effect.SetUpProcessing(2, kRate);
        Block block;
        for (int i = 0; i < 1000; ++i) // warm the caches and the filters
            RunBareEffect(effect, block, length);
        constexpr int64_t kBlocks = 20000;
        const Clock::time_point start = Clock::now();
        for (int64_t b = 0; b < kBlocks; ++b)
        {
            RunBareEffect(effect, block, length);
            benchmark::DoNotOptimize(block.out[0].data());
            benchmark::ClobberMemory();
        }
        return NanosecondsPerSample(Clock::now() - start, kBlocks);
    };
    static const double whole = measure(kBlock);
    static const double pieces = measure(kModulationPiece);
    return piece == kBlock ? whole : pieces;
}

void BM_AdapterWithLFOs(benchmark::State& state)
{
    const int32_t lfos = int32_t(state.range(0));
    YModulationFactory factory;
    auto plugin = MakePlugin(factory, lfos);
    Block block;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        block.Process(*plugin);
        benchmark::DoNotOptimize(block.out[0].data());
    }
    const double perSample = NanosecondsPerSample(Clock::now() - start, state.iterations());
    state.counters["ns_per_sample"] = perSample;
    state.counters["ratio"] = perSample / BareNanosecondsPerSample(kBlock);
    if (lfos > 0)
        state.counters["ratio_pieces"] = perSample / BareNanosecondsPerSample(kModulationPiece);
    state.SetItemsProcessed(state.iterations() * kBlock);
    plugin.reset();
    YDestroyModuleInstance();
}
BENCHMARK(BM_AdapterWithLFOs)->Arg(0)->Arg(1)->Arg(4)->ArgName("lfos");

// The reference on its own: the bare widener on whole blocks and in pieces.
void BM_BareEffect(benchmark::State& state)
{
    const int32_t piece = int32_t(state.range(0));
    SolvimbraAudioEffectPlugin effect;
    effect.SetUpProcessing(2, kRate);
    Block block;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        RunBareEffect(effect, block, piece);
        benchmark::DoNotOptimize(block.out[0].data());
    }
    state.counters["ns_per_sample"] = NanosecondsPerSample(Clock::now() - start, state.iterations());
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_BareEffect)->Arg(kBlock)->Arg(kModulationPiece)->ArgName("piece");
} // namespace
