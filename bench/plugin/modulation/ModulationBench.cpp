// The effect adapter around the widener at its defaults, 512-sample stereo
// blocks at 48 kHz through the full processing entry: with 0 (the
// reference), 1 and 4 running LFOs (each on its own parameter: Widening,
// Panorama, Gain and Widening again). Running modulation also cuts the blocks
// into pieces of at most 32 samples, which is part of what an LFO costs.
// "ns_per_sample" counts host sample frames (both channels).
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/plugin/modulation/ProductRig.h"

namespace
{
using namespace ProductRig;

void BM_AdapterWithLFOs(benchmark::State& state)
{
    YModulationFactory factory;
    auto plugin = MakePlugin(factory, int32_t(state.range(0)));
    Block block;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        block.Process(*plugin);
        benchmark::DoNotOptimize(block.out[0].data());
    }
    const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_sample"] = elapsed / (double(state.iterations()) * kBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
    plugin.reset();
    YDestroyModuleInstance();
}
BENCHMARK(BM_AdapterWithLFOs)->Arg(0)->Arg(1)->Arg(4)->ArgName("lfos");
} // namespace
