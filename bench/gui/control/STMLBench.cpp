// A 200-paragraph help text in STML (the help tag sets, bold, italic and
// coloured runs, justified paragraphs wrapping over several lines) with the
// DejaVu standard fonts, into a 600-pixel-wide bitmap tall enough for all of
// it:
// - laying it out and painting it (what showing the help costs);
// - laying it out alone (measuring its height for the width);
// - parsing the markup;
// beside the reference: the same words as plain text, each paragraph drawn
// justified by the drawer's aligned text output, stacked, in the same fonts.
// After the run, the ratio of each to the reference (fastest repetitions) is
// printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/control/stml/YSTML.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YTextLayout.h"
#include "tests/support/FixedStyledDrawer.h"

namespace
{
constexpr int kParagraphs = 200;
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 12000;

const char* const kHelpTagSets =
    "<tagset name=\"name\"><b><cred></tagset><tagset name=\"shortcut\"><p><cgreen></tagset>"
    "<tagset name=\"control\"><cgreen></tagset><tagset name=\"example\"><i></tagset>";

std::string Words(int n)
{
    return "sets how far the side signal of band " + std::to_string(n) +
           " spreads; drag it to change the amount, or type a value in the box. Larger values widen the image "
           "further, and the comb adds its delays to the spectral bands.";
}

std::string HelpMarkup()
{
    std::string markup = kHelpTagSets;
    for (int i = 0; i < kParagraphs; ++i)
        markup += "<justify><name>Width " + std::to_string(i) + "</name> <b>" + Words(i) +
                  "</b> <example>For example</example> <control>Ctrl</control> gives fine steps.</justify>";
    return markup;
}

std::vector<YString> PlainParagraphs()
{
    std::vector<YString> paragraphs;
    for (int i = 0; i < kParagraphs; ++i)
        paragraphs.push_back(YString::CopyText(
            ("Width " + std::to_string(i) + " " + Words(i) + " For example Ctrl gives fine steps.").c_str()));
    return paragraphs;
}

struct Canvas
{
    YBitmap bitmap{kWidth, kHeight};
    YDrawerToYBitmap inner{&bitmap};
    FixedStyledDrawer drawer{&inner, DejaVuStdFonts::Get().Pointers()};
};

void BM_STMLLayoutAndPaint(benchmark::State& state)
{
    Canvas canvas;
    YSTML document{YString::CopyText(HelpMarkup().c_str())};
    for (auto _ : state)
    {
        document.PaintInRect(canvas.drawer, YPoint{0, 0}, YPoint{kWidth - 1, kHeight - 1}, YStdFont::ControlFont,
                             YColor());
        benchmark::DoNotOptimize(canvas.bitmap.GetPixels());
    }
}
BENCHMARK(BM_STMLLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_STMLLayout(benchmark::State& state)
{
    Canvas canvas;
    YSTML document{YString::CopyText(HelpMarkup().c_str())};
    for (auto _ : state)
        benchmark::DoNotOptimize(document.GetHeightForWidth(canvas.drawer, kWidth, nullptr, YStdFont::ControlFont));
}
BENCHMARK(BM_STMLLayout)->Unit(benchmark::kMillisecond);

void BM_STMLParse(benchmark::State& state)
{
    const YString markup = YString::CopyText(HelpMarkup().c_str());
    for (auto _ : state)
    {
        YSTML document{markup};
        benchmark::DoNotOptimize(document.Items().Count());
    }
}
BENCHMARK(BM_STMLParse)->Unit(benchmark::kMillisecond);

void BM_ReferencePlainTextPaint(benchmark::State& state)
{
    Canvas canvas;
    const std::vector<YString> paragraphs = PlainParagraphs();
    YFont& font = canvas.drawer.GetStdFont(YStdFont::Bold);
    const int32_t lineHeight = FontLineHeight(font);
    for (auto _ : state)
    {
        int32_t top = 0;
        for (const YString& text : paragraphs)
        {
            // The drawer lays the paragraph out once to place it and once to draw it.
            YTextLayout layout;
            YTextCursor cursor{text, &font, 0};
            BreakTextIntoLines(layout, YPoint{0, top}, YPoint{kWidth - 1, kHeight - 1}, &cursor, YAlignment::Justify);
            AlignedTextOut(canvas.drawer, font, YRect{0, top, kWidth - 1, top + layout.totalHeight - 1}, text,
                           uint8_t(YAlignment::Justify), FixedStyledDrawer::kText);
            top += layout.totalHeight + lineHeight;
        }
        benchmark::DoNotOptimize(canvas.bitmap.GetPixels());
    }
}
BENCHMARK(BM_ReferencePlainTextPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"layout and paint", "BM_STMLLayoutAndPaint", "BM_ReferencePlainTextPaint"},
                                     {"layout", "BM_STMLLayout", "BM_ReferencePlainTextPaint"},
                                     {"parse", "BM_STMLParse", "BM_ReferencePlainTextPaint"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / plain aligned text");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
