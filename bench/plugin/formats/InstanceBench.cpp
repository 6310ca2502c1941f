// A further instance of the product as a VST 3 host adds one: the adapter
// created, initialised, set up for 512-sample blocks at 48 kHz and
// activated, while a first instance lives; beside it a further instance of a
// minimal plug-in with one parameter on the same interface layer
// (OneParameterPlugin.h). Each repetition adds 20 instances and reports the
// time of one (min, median, max), the resident memory each added (as it is,
// and once the allocator gave its free memory back) and the heap each holds
// (the allocator's count, blocks' overhead included, touched or not); the
// instances are released between repetitions. After the run it prints the
// product's heap per instance over the peer's, from the same run. The
// product's data folders live in a private temporary folder, removed at exit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/framework/platform/HeapInUse.h"
#include "bench/plugin/BenchHome.h"
#include "bench/plugin/formats/OneParameterPlugin.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

namespace
{
using namespace Steinberg;

constexpr int kInstances = 20;
constexpr const char* kHeapCounter = "heap_KB_each";

Vst::IComponent* AddProduct()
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

Vst::IComponent* AddPeer()
{
    auto* peer = new state_bench::OneParameterPlugin;
    peer->initialize(nullptr);
    peer->setActive(1);
    return peer;
}

void Release(Vst::IComponent* component)
{
    component->setActive(0);
    component->terminate();
    component->release();
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

// Adds kInstances instances per iteration beside the first, which lives on.
void FurtherInstances(benchmark::State& state, Vst::IComponent* first, Vst::IComponent* (*add)())
{
    if (!first)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    std::vector<Vst::IComponent*> added;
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
            added.push_back(add());
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            milliseconds.push_back(took.count());
        }
        grown += ResidentMegabytes() - before;
        heapBytes += double(HeapBytesInUse() - heapBefore);
        malloc_trim(0);
        trimmed += ResidentMegabytes() - before;
        state.PauseTiming();
        for (Vst::IComponent* component : added)
            if (component)
                Release(component);
        added.clear();
        state.ResumeTiming();
    }
    state.counters["ms_min"] = Percentile(milliseconds, 0.0);
    state.counters["ms_median"] = Percentile(milliseconds, 0.5);
    state.counters["ms_max"] = Percentile(milliseconds, 1.0);
    state.counters["MB_each"] = grown / double(state.iterations() * kInstances);
    state.counters["MB_each_trimmed"] = trimmed / double(state.iterations() * kInstances);
    state.counters[kHeapCounter] = heapBytes / 1024.0 / double(state.iterations() * kInstances);
}

void BM_FurtherInstance(benchmark::State& state)
{
    static const BenchHome home;
    static Vst::IComponent* const first = AddProduct();
    FurtherInstances(state, first, AddProduct);
}
BENCHMARK(BM_FurtherInstance)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_PeerFurtherInstance(benchmark::State& state)
{
    static Vst::IComponent* const first = AddPeer();
    FurtherInstances(state, first, AddPeer);
}
BENCHMARK(BM_PeerFurtherInstance)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Prints the runs as usual, then the product's least heap per further
// instance over the peer's.
class HeapRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto counter = run.counters.find(kHeapCounter);
            if (run.run_type != Run::RT_Iteration || counter == run.counters.end())
                continue;
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            const auto found = leastHeap_.find(name.str());
            if (found == leastHeap_.end() || counter->second.value < found->second)
                leastHeap_[name.str()] = counter->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ours = leastHeap_.find("BM_FurtherInstance/iterations:1");
        const auto peer = leastHeap_.find("BM_PeerFurtherInstance/iterations:1");
        if (ours != leastHeap_.end() && peer != leastHeap_.end() && peer->second > 0)
            std::printf("heap per further instance: ours %.1f KiB, one-parameter plug-in %.1f KiB, ratio %.1f\n",
                        ours->second, peer->second, ours->second / peer->second);
    }

private:
    std::map<std::string, double> leastHeap_;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    HeapRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
