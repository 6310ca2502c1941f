// The memory of plain controls, 10,000 built under one parent: labels, each
// with its own short text as dialogs make them, and bare controls. Per
// control, the size of its object and the heap it holds (the allocator's
// count, blocks' overhead and the parent's child list included). Beside them,
// as many plain blocks of a label's size: the least a label can hold. The
// time to build them is measured too, and after the run each ratio to the
// blocks (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/framework/platform/HeapInUse.h"
#include "gui/control/YControl.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kControls = 10000;

void ReportPerControl(benchmark::State& state, size_t objectSize, double heapBytes)
{
    state.counters["sizeof"] = double(objectSize);
    state.counters["heap_bytes_each"] = heapBytes / double(state.iterations() * kControls);
}

template <class MakeChild>
void MeasureControls(benchmark::State& state, size_t objectSize, MakeChild makeChild)
{
    double heapBytes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto parent = std::make_unique<YControl>(nullptr, "Parent");
        const size_t before = HeapBytesInUse();
        state.ResumeTiming();
        for (int32_t i = 0; i < kControls; ++i)
            makeChild(*parent, i);
        state.PauseTiming();
        heapBytes += double(HeapBytesInUse() - before);
        parent.reset();
        state.ResumeTiming();
    }
    ReportPerControl(state, objectSize, heapBytes);
}

void BM_Labels(benchmark::State& state)
{
    MeasureControls(state, sizeof(YLabel),
                    [](YControl& parent, int32_t i)
                    { parent.Make<YLabel>(YString(), YContent::FromText(YString::FromInteger(i))); });
}
BENCHMARK(BM_Labels)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_BareControls(benchmark::State& state)
{
    MeasureControls(state, sizeof(YControl), [](YControl& parent, int32_t) { parent.Make<YControl>(YString()); });
}
BENCHMARK(BM_BareControls)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The floor: as many blocks of a label's size.
void BM_ReferenceBlocks(benchmark::State& state)
{
    double heapBytes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<char[]>> blocks(kControls);
        const size_t before = HeapBytesInUse();
        state.ResumeTiming();
        for (auto& block : blocks)
            block = std::make_unique<char[]>(sizeof(YLabel));
        benchmark::DoNotOptimize(blocks.data());
        state.PauseTiming();
        heapBytes += double(HeapBytesInUse() - before);
        blocks.clear();
        state.ResumeTiming();
    }
    ReportPerControl(state, sizeof(YLabel), heapBytes);
}
BENCHMARK(BM_ReferenceBlocks)->Repetitions(5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter(
        {{"labels", "BM_Labels", "BM_ReferenceBlocks"}, {"bare controls", "BM_BareControls", "BM_ReferenceBlocks"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "build / blocks");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
