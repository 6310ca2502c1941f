// Laying out an editor-like tree of 2,000 controls (a realistic editor has a
// few hundred): a toolbar strip, a side list and a stack of panels holding
// grids of labelled value controls. Timed per control:
// - the whole layout pass and placement (what a relayout of the window costs);
// - the placement alone (what a resize costs);
// beside a plain walk of the same tree that reads each control's sizes, the
// floor that any layout over this tree pays.
// After the run, the ratio of each to the walk (fastest repetitions) is printed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"

namespace
{
constexpr int32_t kControls = 2000;

// Borders, captions and spacing of an ordinary style.
class BenchStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize metric) override
    {
        return metric == YStdSize::DefLayoutSpace || metric == YStdSize::DefGridLayoutSpace ? 4 : 0;
    }
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size + 4; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size - 4; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        controlRect = YRect{2, 2, size.width - 3, size.height - 3};
        if (control.GetCaptionType() != YCaptionType::None)
            controlRect.top = 16;
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl&) override { return YSize{}; }
    YSize GetDefaultSize(const YControl&) override { return YSize{}; }
    YSize GetCollapsedSize(const YControl&) override { return YSize{0, 16}; }
    YSize ClientToControlSize(const YControl& control, YSize client, YBorderKind) override
    {
        const int32_t caption = control.GetCaptionType() != YCaptionType::None ? 14 : 2;
        return YSize{client.width + 4, client.height + 2 + caption};
    }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}
};

// A widget that needs a fixed room for its content.
class Widget final : public YControl
{
public:
    Widget(YControl* parent, YSize content, YPoint ratio) : YControl(parent, "Widget"), content_(content)
    {
        SetLayoutRatio(ratio);
    }
    void GetMinimalSize(int32_t& width, int32_t& height) override
    {
        width = content_.width;
        height = content_.height;
    }
    YGrowFlag GetLayoutFlags() override { return GetLayoutRatio().x ? YGrowFlag::Both : YGrowFlag::Vertical; }

private:
    YSize content_;
};

struct EditorTree
{
    BenchStyle style;
    std::unique_ptr<YControl> root = std::make_unique<YControl>(nullptr, "Editor");
    int32_t count = 1;

    EditorTree()
    {
        root->SetStyle(&style);
        YLayout* toolbar = &root->MakeLayout<YLayoutTop>();
        for (int32_t i = 0; i < 20; ++i)
            Add(toolbar, *root, YSize{24, 20}, YPoint{0, 0});
        YLayout* side = &root->MakeLayout<YLayoutLeft>();
        for (int32_t i = 0; i < 20; ++i)
            Add(side, *root, YSize{120, 18}, YPoint{100, 0});
        YLayout* panels = &root->MakeLayout<YLayoutVertical>();
        while (count < kControls)
        {
            YControl* panel = &root->Make<YControl>("Panel");
            panel->SetCaption("Panel", YCaptionType::Small);
            ++count;
            panels->Add(*panel);
            YLayoutGrid* grid = &panel->MakeLayout<YLayoutGrid>(2, 0);
            for (int32_t row = 0; row < 16 && count + 2 <= kControls; ++row)
            {
                Add(grid, *panel, YSize{60 + row % 3 * 10, 16}, YPoint{0, 0});
                Add(grid, *panel, YSize{80, 16}, YPoint{100, 0});
            }
        }
        root->PerformLayout();
        root->EditFlags().realized = true;
    }

    void Add(YLayout* layout, YControl& parent, YSize content, YPoint ratio)
    {
        layout->Add(parent.Make<Widget>(content, ratio));
        ++count;
    }
};

EditorTree& Tree()
{
    static EditorTree tree;
    return tree;
}

void BM_LayoutPassAndPlacement(benchmark::State& state)
{
    EditorTree& tree = Tree();
    for (auto _ : state)
    {
        tree.root->ResetAutoSizes();
        tree.root->PerformLayout();
        tree.root->UpdatePositions();
    }
    state.counters["ns/control"] = benchmark::Counter(
        double(tree.count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutPassAndPlacement)->Unit(benchmark::kMicrosecond);

void BM_Placement(benchmark::State& state)
{
    EditorTree& tree = Tree();
    for (auto _ : state)
        tree.root->UpdatePositions();
    state.counters["ns/control"] = benchmark::Counter(
        double(tree.count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Placement)->Unit(benchmark::kMicrosecond);

// The floor: visiting every control of the tree and reading its sizes.
int64_t Walk(const YControl& control)
{
    int64_t sum = int64_t(control.GetSize().width) + control.GetMinimalSize().height;
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        sum += Walk(*control.GetChild(i));
    return sum;
}

void BM_ReferenceTreeWalk(benchmark::State& state)
{
    EditorTree& tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(Walk(*tree.root));
    state.counters["ns/control"] = benchmark::Counter(
        double(tree.count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReferenceTreeWalk)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"layout pass and placement", "BM_LayoutPassAndPlacement", "BM_ReferenceTreeWalk"},
                                     {"placement", "BM_Placement", "BM_ReferenceTreeWalk"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / tree walk");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
