// A VST 3 host's state round trip on an activated instance of the product:
// getState into a memory stream, then setState from it, with the default
// allocator. Reports the chunk's size and, as x_JUCE, the mean time of one
// round trip over the JUCE plug-in's (a constant from an earlier run of the
// test host on this machine: no JUCE plug-in is built here).
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/plugin/BenchHome.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/MemoryStream.h"

namespace
{
using namespace Steinberg;

// The JUCE plug-in's getState → setState, in microseconds.
constexpr double kJuceMicroseconds = 9.7;

YAudioPluginVST3Adapter* MakeInstance()
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    if (!adapter)
        return nullptr;
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 512, 48000.0};
    adapter->initialize(nullptr);
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    return adapter;
}

void BM_StateRoundTrip(benchmark::State& state)
{
    static const BenchHome home;
    static YAudioPluginVST3Adapter* const adapter = MakeInstance();
    if (!adapter)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    size_t size = 0;
    std::chrono::duration<double, std::micro> took{};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        MemoryStream stream;
        if (adapter->getState(&stream) != kResultOk || adapter->setState(&stream) != kResultOk)
        {
            state.SkipWithError("the round trip failed");
            return;
        }
        size = stream.bytes.size();
        took += std::chrono::steady_clock::now() - start;
    }
    state.counters["bytes"] = double(size);
    state.counters["x_JUCE"] = took.count() / double(state.iterations()) / kJuceMicroseconds;
}
BENCHMARK(BM_StateRoundTrip)->Repetitions(5)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
