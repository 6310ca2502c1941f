// Golden images of the tab sets, selectors and check grids in the shipped
// "Graphite" style: windows shown by the headless window system and painted
// by the software drawer, compared byte for byte with
// tests/data/golden/tabset-scene.png, selector-scene.png and
// checkgrid-scene.png. The fonts are DejaVu Sans from fonts-dejavu-core.
// tools/regenerate_container_golden.sh rewrites the images
// (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit that
// changes it.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YTabSet.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
class ContainerGoldenScene : public StyleSceneTest
{
protected:
    void SetUp() override
    {
        StyleSceneTest::SetUp();
        LoadShippedStyle("Graphite");
    }
    template <class Control>
    static Control& At(Control& control, YRect rect)
    {
        control.EditFlags().automaticSize = false;
        control.SetPosition(YPoint{rect.left, rect.top});
        control.SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return control;
    }
    // Shows and paints the window; what the test does once it is shown
    // (the focus) is painted too.
    void ExpectGolden(const char* relative, const std::function<void()>& whenShown = {})
    {
        ShowAndPaint();
        if (whenShown)
        {
            whenShown();
            window_->Invalidate();
            system_->PumpMessagesFor(*window_, 0);
        }
        YBitmap scene;
        ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
        EXPECT_MATCHES_GOLDEN_IMAGE(scene, relative);
    }
};

// A fitted tab set with the second tab selected, and a scrolling one whose
// last tab is selected, so it is scrolled with both arrows shown.
TEST_F(ContainerGoldenScene, TabSets)
{
    MakeWindow(YSize{360, 120}, "Tab sets");
    auto& fitted = At(window_->Make<YTabSet>("Fitted", true), YRect{10, 30, 349, 53});
    for (const char* caption : {"General", "Audio", "MIDI"})
        fitted.AddTab(YContent::FromText(caption), nullptr);
    fitted.SetSelected(YIntLink::Value(1), false);
    auto& scrolling = At(window_->Make<YTabSet>("Scrolling", false), YRect{10, 70, 249, 93});
    for (const char* caption : {"Oscillator", "Filter", "Envelope", "Modulation", "Effects", "Output"})
        scrolling.AddTab(YContent::FromText(caption), nullptr);
    scrolling.SetSelected(YIntLink::Value(5), false);
    ExpectGolden("golden/tabset-scene.png");
}

// A row of choices with the gradient highlight (focused, so its background
// shows), and a grid of two columns with flat fills.
TEST_F(ContainerGoldenScene, Selectors)
{
    MakeWindow(YSize{360, 120}, "Selectors");
    auto& row = At(window_->Make<YSelector>("Row", YValueBinding()), YRect{10, 30, 289, 53});
    for (const char* choice : {"Sine", "Square", "Saw", "Noise"})
        row.AddItem(YContent::FromText(choice));
    row.SetSelected(YIntLink::Value(2), false);
    auto& grid = At(window_->Make<YSelector>("Grid", YValueBinding()), YRect{10, 62, 209, 109});
    grid.Options() = YSelectorOption::Grid | YSelectorOption::BackgroundAlways;
    grid.Columns() = 2;
    for (const char* choice : {"Left", "Right", "Up", "Down", "Centre"})
        grid.AddItem(YContent::FromText(choice));
    grid.SetSelected(YIntLink::Value(3), false);
    ExpectGolden("golden/selector-scene.png", [&row] { row.SetFocus(); });
}

// A grid of square cells with row and column labels, an active range
// narrower than the grid and a highlighted column; beside it a compact grid
// of dots.
TEST_F(ContainerGoldenScene, CheckGrids)
{
    MakeWindow(YSize{360, 160}, "Check grids");
    static std::array<uint8_t, 32> steps{};
    static std::array<uint8_t, 12> dots{};
    steps.fill(0);
    dots.fill(0);
    auto& grid = At(window_->Make<YCheckGrid>("Steps", 8, 4, true), YRect{10, 30, 229, 139});
    const char* const rows[] = {"C", "D", "E", "F"};
    for (int32_t r = 0; r < 4; ++r)
    {
        grid.RowLabels()[size_t(r)] = rows[r];
        for (int32_t c = 0; c < 8; ++c)
            grid.Cell(c, r) = &steps[size_t(r * 8 + c)];
    }
    const char* const columns[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (int32_t c = 0; c < 8; ++c)
        grid.ColumnLabels()[size_t(c)] = columns[c];
    grid.ActiveRange() = YCheckGrid::Range{1, 0, 6, 3};
    grid.HighlightedColumns().push_back(3);
    for (auto [c, r] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 0}, {7, 2}})
        steps[size_t(r * 8 + c)] = 1;
    auto& compact = At(window_->Make<YCheckGrid>("Dots", 4, 3, true), YRect{240, 30, 349, 109});
    compact.Options() = YCheckGrid::kCanTurnOff | YCheckGrid::kCompact;
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 4; ++c)
            compact.Cell(c, r) = &dots[size_t(r * 4 + c)];
    compact.HighlightedRows().push_back(1);
    dots[0] = dots[5] = dots[10] = 1;
    ExpectGolden("golden/checkgrid-scene.png");
}
} // namespace
