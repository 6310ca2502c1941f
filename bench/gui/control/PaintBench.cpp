// Painting an 800 x 600 window of 300 controls (a 20 x 15 grid of 40 x 40
// controls, each a filled frame with a disc, over a window background) with
// the headless window system and the software drawer:
// - a full repaint (the whole window invalidated, flushed and painted);
// - a one-control repaint (one control invalidated, flushed and painted);
// beside a plain fill of the window's 800 x 600 back bitmap, the floor of
// touching every pixel once. After the run, the ratio of each to the fill
// (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/gui/window/HeadlessBenchWindow.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayout.h"
#include "gui/drawing/YDrawer.h"
#include "gui/window/YWindowSystemHeadless.h"

namespace
{
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kColumns = 20;
constexpr int32_t kRows = 15;

// No borders; every element a fill with a frame.
class BenchStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize) override { return 0; }
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        controlRect = YRect{0, 0, size.width - 1, size.height - 1};
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl&) override { return YSize{}; }
    YSize GetDefaultSize(const YControl&) override { return YSize{}; }
    YSize GetCollapsedSize(const YControl&) override { return YSize{}; }
    YSize ClientToControlSize(const YControl&, YSize client, YBorderKind) override { return client; }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YSize size = control.GetDisplayedSize();
        const YRect rect{0, 0, size.width - 1, size.height - 1};
        const bool window = control.IsRoot();
        drawer.FillRectangle(rect, window ? YColor(40, 44, 52, 255) : YColor(90, 120, 160, 255), YColorOp::Copy);
        if (!window)
            drawer.Rectangle(rect, YColor(220, 220, 230, 255), YColorOp::Copy);
        return true;
    }
};

class Cell final : public YControl
{
public:
    Cell(YControl* parent, YPoint position) : YControl(parent, "Cell")
    {
        EditFlags().automaticSize = false;
        SetPosition(position);
        SetSizeValue(YSize{kWidth / kColumns, kHeight / kRows});
    }
    void Paint(YDrawer& drawer) override
    {
        drawer.FillCircle(YPoint{20, 20}, 12, YColor(230, 150, 60, 255), YColorOp::Alphablend);
    }
};

// The window of 300 cells over the background.
struct PaintedWindow
{
    BenchStyle style;
    HeadlessBenchWindow window{style, YSize{kWidth, kHeight}};
    YControl* someCell = nullptr;

    PaintedWindow()
    {
        for (int32_t row = 0; row < kRows; ++row)
            for (int32_t column = 0; column < kColumns; ++column)
                someCell = &window.root->Make<Cell>(YPoint{column * kWidth / kColumns, row * kHeight / kRows});
        window.Show();
    }
};

PaintedWindow& Window()
{
    static PaintedWindow window;
    return window;
}

void BM_FullRepaint(benchmark::State& state)
{
    PaintedWindow& window = Window();
    for (auto _ : state)
    {
        window.window.root->Invalidate();
        window.window.Paint();
    }
    state.counters["controls"] = double(window.window.root->GetChildCount());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_OneControlRepaint(benchmark::State& state)
{
    PaintedWindow& window = Window();
    for (auto _ : state)
    {
        window.someCell->Invalidate();
        window.window.Paint();
    }
}
BENCHMARK(BM_OneControlRepaint)->Unit(benchmark::kMicrosecond);

// The floor: one fill of the window's back bitmap.
void BM_ReferenceFill(benchmark::State& state)
{
    YBitmap bitmap(kWidth, kHeight);
    uint8_t shade = 0;
    for (auto _ : state)
    {
        bitmap.Fill(YColor(shade++, 44, 52, 255));
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}
BENCHMARK(BM_ReferenceFill)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"full repaint", "BM_FullRepaint", "BM_ReferenceFill"},
                                     {"one-control repaint", "BM_OneControlRepaint", "BM_ReferenceFill"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / fill");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
