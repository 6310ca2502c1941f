// A list box of 1,000, 10,000 and 100,000 fixed-height rows filling a
// 400 x 600 headless window (37 whole rows of "Row n" in DejaVu Sans, one
// row highlighted): each iteration scrolls the list by a page and repaints
// the screen. Only the rows on the screen are laid out and painted, so the
// time does not depend on the number of rows. The reference paints the same
// screen straight into a bitmap: a background fill, the highlight and the
// 38 texts. After the run, our time over the reference's (fastest
// repetitions) is printed for each row count.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/gui/lists/ListBenchStyle.h"
#include "bench/gui/window/HeadlessBenchWindow.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/lists/YListBox.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/window/YWindowSystemHeadless.h"

namespace
{
using namespace ListBenchStyle;

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 600;

// The headless window system with one window: the list box fills it.
struct ListWindow
{
    HeadlessBenchWindow window;
    YListBox* list = nullptr;

    ListWindow(BenchStyle& style, int32_t rows) : window(style, YSize{kWidth, kHeight})
    {
        list = &window.root->Make<YListBox>("List");
        list->EditFlags().automaticSize = false;
        list->EditFlags().autoDetectMinimalSize = false;
        list->SetSizeValue(YSize{kWidth, kHeight});
        list->CreateItemList();
        for (int32_t i = 0; i < rows; ++i)
            list->GetItemList()->Add(std::make_unique<YListBoxItem>(
                YContent::FromText(YString::CopyText(("Row " + std::to_string(i)).c_str()))));
        window.Show();
    }
    void Paint() { window.Paint(); }
};

void BM_ListScrollAndRepaint(benchmark::State& state)
{
    static BenchStyle style;
    const int32_t rows = int32_t(state.range(0));
    ListWindow window(style, rows);
    YListBox& list = *window.list;
    const int32_t page = list.GetVisibleCount();
    list.SetSelection(rows / 2, false);
    int32_t first = 0;
    for (auto _ : state)
    {
        first = first + page < rows - page ? first + page : 0;
        list.SetFirstVisible(first);
        window.Paint();
    }
    state.counters["rows on screen"] = double(list.GetTouchingCount());
}
BENCHMARK(BM_ListScrollAndRepaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: the same screen painted straight into a bitmap.
void BM_ReferenceScreen(benchmark::State& state)
{
    YBitmap bitmap(kWidth, kHeight);
    YDrawerToYBitmap drawer(&bitmap);
    const int32_t right = kWidth - kScrollBarWidth - 1;
    const int32_t screenRows = kHeight / kRowHeight + 1;
    int32_t first = 0;
    for (auto _ : state)
    {
        drawer.FillRectangle(YRect{0, 0, kWidth - 1, kHeight - 1}, kBackground, YColorOp::Copy);
        drawer.FillRectangle(YRect{0, 5 * kRowHeight, right, 6 * kRowHeight - 1}, kHighlight, YColorOp::Copy);
        for (int32_t row = 0; row < screenRows; ++row)
        {
            const YRect rect{2, row * kRowHeight, right - 2, (row + 1) * kRowHeight - 1};
            AlignedTextOut(drawer, RowFont(), rect, YString::CopyText(("Row " + std::to_string(first + row)).c_str()),
                           uint8_t(YAlignment::VCenter | YAlignment::SingleLine), kText);
        }
        first += screenRows;
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}
BENCHMARK(BM_ReferenceScreen)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"1,000 rows", "BM_ListScrollAndRepaint/1000", "BM_ReferenceScreen"},
                                     {"10,000 rows", "BM_ListScrollAndRepaint/10000", "BM_ReferenceScreen"},
                                     {"100,000 rows", "BM_ListScrollAndRepaint/100000", "BM_ReferenceScreen"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / plain screen");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
