// Repainting a 600 x 300 graph editor (frame, labels, grid, zoomers) that
// shows an array graph of 4,096 points (a line over a light fill) with the
// headless window system and the software drawer, beside a fill of the same
// 600 x 300 area by the rasteriser, the floor of touching every pixel once.
// The array graph paints per visible column, so the cost follows the width,
// not the number of points. After the run, the ratio of the repaint to the
// fill (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/gui/window/HeadlessBenchWindow.h"
#include "gui/control/YPlainStyle.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 300;
constexpr int32_t kPoints = 4096;

struct GraphWindow
{
    HeadlessBenchWindow window{YPlainStyle::Get(), YSize{kWidth, kHeight}};
    YArrayGraph graph;
    YGraphEditor* editor = nullptr;

    GraphWindow()
    {
        editor = &window.root->Make<YGraphEditor>("Graph");
        editor->EditFlags().automaticSize = false;
        editor->EditFlags().autoDetectMinimalSize = false;
        editor->SetSizeValue(YSize{kWidth, kHeight});
        graph.SetDataRanges(YGraphRanges{0, kPoints - 1, -1, 1});
        graph.Values().SetCount(kPoints);
        for (int32_t i = 0; i < kPoints; ++i)
            graph.Values()[i] = float(std::sin(i * 0.01) * std::cos(i * 0.0031));
        graph.SetGraphStyle(YGraphStyle(YGraphStyleFlag::LineWidth1) | YGraphStyle(YGraphStyleFlag::FillLight));
        editor->AddGraph(graph, true);
        window.Show();
    }
    ~GraphWindow() { editor->RemoveAllGraphs(true); }
};

void BM_GraphEditorRepaint(benchmark::State& state)
{
    GraphWindow window;
    for (auto _ : state)
    {
        window.editor->Invalidate();
        window.window.Paint();
    }
    state.counters["points"] = double(kPoints);
}
BENCHMARK(BM_GraphEditorRepaint)->Unit(benchmark::kMicrosecond);

// The floor: the rasteriser fills the editor's area once.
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
    BenchmarkRatioReporter reporter({{"graph editor repaint", "BM_GraphEditorRepaint", "BM_ReferenceFill"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / fill");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
