// A further instance of the product as a VST 3 host adds one: the adapter
// created, initialised, set up for 512-sample blocks at 48 kHz and
// activated, while a first instance lives. Each repetition adds 20 instances
// and reports the time of one (min, median, max), the resident memory each
// added (as it is, and once the allocator gave its free memory back) and the
// heap each holds (the allocator's count, blocks' overhead included, touched
// or not); the instances are released between repetitions. The product's
// data folders live in a private temporary folder, removed at exit.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/framework/platform/HeapInUse.h"
#include "bench/plugin/BenchHome.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

namespace
{
constexpr int kInstances = 20;

YAudioPluginVST3Adapter* AddInstance()
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    if (!adapter)
        return nullptr;
    Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 512, 48000.0};
    adapter->initialize(nullptr);
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    return adapter;
}

void Release(YAudioPluginVST3Adapter* adapter)
{
    adapter->setActive(0);
    adapter->terminate();
    adapter->release();
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

void BM_FurtherInstance(benchmark::State& state)
{
    static const BenchHome home;
    static YAudioPluginVST3Adapter* const first = AddInstance();
    if (!first)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    std::vector<YAudioPluginVST3Adapter*> added;
    std::vector<double> milliseconds;
    double grown = 0.0;
    double trimmed = 0.0; // with the allocator's free memory given back
    double heapBytes = 0.0;
    for (auto _ : state)
    {
        malloc_trim(0);
        const double before = ResidentMegabytes();
        const size_t heapBefore = HeapBytesInUse();
        for (int i = 0; i < kInstances; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            added.push_back(AddInstance());
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            milliseconds.push_back(took.count());
        }
        grown += ResidentMegabytes() - before;
        heapBytes += double(HeapBytesInUse() - heapBefore);
        malloc_trim(0);
        trimmed += ResidentMegabytes() - before;
        state.PauseTiming();
        for (YAudioPluginVST3Adapter* adapter : added)
            if (adapter)
                Release(adapter);
        added.clear();
        state.ResumeTiming();
    }
    state.counters["ms_min"] = Percentile(milliseconds, 0.0);
    state.counters["ms_median"] = Percentile(milliseconds, 0.5);
    state.counters["ms_max"] = Percentile(milliseconds, 1.0);
    state.counters["MB_each"] = grown / double(state.iterations() * kInstances);
    state.counters["MB_each_trimmed"] = trimmed / double(state.iterations() * kInstances);
    state.counters["heap_KB_each"] = heapBytes / 1024.0 / double(state.iterations() * kInstances);
}
BENCHMARK(BM_FurtherInstance)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
