// Painting an array graph (a filled level history with its line, the meters'
// default style) with the software drawer into a 600 x 300 area, from 4,096
// and from 65,536 values, and into a 300-pixel-wide area from 4,096 values,
// beside a plain fill of the 600 x 300 area, the floor of touching every
// pixel once. A paint draws one value per pixel column, so its cost follows
// the area's width, not the number of values. After the run, the ratio of
// each to the fill (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "gui/control/YControl.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphHost.h"
#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 300;

class BenchHost final : public YGraphHost
{
public:
    explicit BenchHost(int32_t width) : area_{0, 0, width - 1, kHeight - 1} {}
    YControl& GetHostControl() noexcept override { return control_; }
    YRect GetGraphArea() const override { return area_; }
    YGraphZoomWindow GetZoomWindow() const override { return YGraphZoomWindow{}; }
    void RemoveGraph(YGraph& graph) override { graph.SetEditor(nullptr); }

private:
    YControl control_{nullptr, YString("bench")};
    YRect area_;
};

void PaintGraph(benchmark::State& state, int32_t width, int32_t count)
{
    YBitmap bitmap(kWidth, kHeight);
    YDrawerToYBitmap drawer(&bitmap);
    BenchHost host(width);
    YArrayGraph graph;
    graph.SetOwnColor(YColor(90, 200, 120, 255));
    YArray<float> ring;
    for (int32_t i = 0; i < count; ++i)
        ring.Add(0.5f + 0.45f * std::sin(float(i) * 0.05f));
    graph.SetSource(&ring, count / 3);
    graph.CopyFromSources();
    graph.SetEditor(&host);
    graph.UpdateRanges(host);
    for (auto _ : state)
    {
        graph.Paint(host, drawer);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
    state.counters["values"] = double(count);
}

void BM_ArrayGraph600x4096(benchmark::State& state)
{
    PaintGraph(state, kWidth, 4096);
}
BENCHMARK(BM_ArrayGraph600x4096)->Unit(benchmark::kMicrosecond);

void BM_ArrayGraph600x65536(benchmark::State& state)
{
    PaintGraph(state, kWidth, 65536);
}
BENCHMARK(BM_ArrayGraph600x65536)->Unit(benchmark::kMicrosecond);

void BM_ArrayGraph300x4096(benchmark::State& state)
{
    PaintGraph(state, kWidth / 2, 4096);
}
BENCHMARK(BM_ArrayGraph300x4096)->Unit(benchmark::kMicrosecond);

// The floor: one fill of the area.
void BM_ReferenceFill(benchmark::State& state)
{
    YBitmap bitmap(kWidth, kHeight);
    YDrawerToYBitmap drawer(&bitmap);
    uint8_t shade = 0;
    for (auto _ : state)
    {
        drawer.FillRectangle(YRect{0, 0, kWidth - 1, kHeight - 1}, YColor(shade++, 44, 52, 255), YColorOp::Copy);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}
BENCHMARK(BM_ReferenceFill)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"600 columns, 4,096 values", "BM_ArrayGraph600x4096", "BM_ReferenceFill"},
                                     {"600 columns, 65,536 values", "BM_ArrayGraph600x65536", "BM_ReferenceFill"},
                                     {"300 columns, 4,096 values", "BM_ArrayGraph300x4096", "BM_ReferenceFill"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "graph / fill");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
