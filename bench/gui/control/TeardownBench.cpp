// Destroying a control of many sibling children (a long list built of
// controls), per child, at 1,000, 10,000 and 100,000 children: teardown is
// linear, so the time per child stays flat as the count grows. Beside it,
// destroying as many plain heap objects of a control's size, the floor of
// freeing them. After the run, the ratio of each count to the floor (fastest
// repetitions) is printed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "gui/control/YControl.h"

namespace
{
void BM_ControlTeardown(benchmark::State& state)
{
    const auto children = int32_t(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto parent = std::make_unique<YControl>(nullptr, "Parent");
        for (int32_t i = 0; i < children; ++i)
            parent->Make<YControl>("Child");
        state.ResumeTiming();
        parent.reset();
    }
    state.counters["ns/child"] = benchmark::Counter(double(children), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_ControlTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: freeing as many blocks of a control's size.
void BM_ReferenceFree(benchmark::State& state)
{
    const auto children = size_t(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<char[]>> blocks(children);
        for (auto& block : blocks)
            block = std::make_unique<char[]>(sizeof(YControl));
        state.ResumeTiming();
        blocks.clear();
    }
    state.counters["ns/child"] = benchmark::Counter(double(children), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReferenceFree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"1,000 children", "BM_ControlTeardown/1000", "BM_ReferenceFree/1000"},
                                     {"10,000 children", "BM_ControlTeardown/10000", "BM_ReferenceFree/10000"},
                                     {"100,000 children", "BM_ControlTeardown/100000", "BM_ReferenceFree/100000"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "teardown / free");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
