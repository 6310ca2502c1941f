/*
 * Supplies the fixed look the list benchmark is measured with: a row height, a scroll bar width,
 * three colours, one font and a style that answers from them. ListBench.cpp lays out and paints
 * its list box through the style, while its reference screen draws with the same constants
 * directly. A change to one of these values can therefore move both sides of the printed ratio.
 */
#pragma once

#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/drawing/YDrawer.h"
#include "tests/support/FixedStyledDrawer.h"

// The style of the list benchmarks: no borders; rows 16 pixels high; a
// plain background and a filled highlight; texts in DejaVu Sans.
namespace ListBenchStyle
{
// In the 600-pixel-high window this gives 37 whole rows and half of a 38th, so the reference draws
// 600 / 16 + 1 = 38 texts.
inline constexpr int32_t kRowHeight = 16;
inline constexpr int32_t kScrollBarWidth = 12;
inline const YColor kBackground(30, 32, 36, 255);
inline const YColor kHighlight(60, 90, 140, 255);
inline const YColor kText(230, 230, 230, 255);

inline YFont& RowFont()
{
    return *DejaVuStdFonts::Get().Pointers()[0];
}

class BenchStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize metric) override
    {
        return metric == YStdSize::DefaultListBoxItemHeight ? kRowHeight : 0;
    }
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &RowFont(); }
    YColor GetStdColor(YStdColor, YControl*, uint8_t) override { return kText; }
    // Without borders, control and client sizes are equal, so this must keep agreeing with
    // RemoveBorder, GetClientRect and ClientToControlSize.
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        // Edges are inclusive: a 400 x 600 control gives right 399 and bottom 599.
        controlRect = YRect{0, 0, size.width - 1, size.height - 1};
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl& control) override { return GetDefaultSize(control); }
    YSize GetDefaultSize(const YControl& control) override
    {
        return control.GetControlType() == YControlType::VScrollBar ? YSize{kScrollBarWidth, 10} : YSize{};
    }
    YSize GetCollapsedSize(const YControl&) override { return YSize{}; }
    YSize ClientToControlSize(const YControl&, YSize client, YBorderKind) override { return client; }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YSize size = control.GetDisplayedSize();
        drawer.FillRectangle(YRect{0, 0, size.width - 1, size.height - 1}, kBackground, YColorOp::Copy);
        return true;
    }
    bool PaintListItem(YControl&, YDrawer& drawer, const YRect& rect, YListItemFlag flags, bool) override
    {
        if (HasAnyFlag(flags, YListItemFlag::Selected))
            drawer.FillRectangle(rect, kHighlight, YColorOp::Copy);
        return false;
    }
};
} // namespace ListBenchStyle
