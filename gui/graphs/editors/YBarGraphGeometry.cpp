/*
 * Converts between bar values and pixels, and uses that for both painting and mouse editing of bar
 * graphs. Each paint or mouse message builds a fresh geometry from the current graph area and zoom
 * window, so no layout is cached. Editing merely reports which bar should get which value; writing
 * it is left to the caller.
 */
#include "gui/graphs/editors/YBarGraphGeometry.h"

#include <algorithm>
#include <cmath>

#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YGraph.h"

namespace
{
// Truncation that stays far inside the int range: an empty value range or
// zoom window gives infinite or undefined positions, which must not reach a
// conversion to int.
int32_t TruncateBounded(double value) noexcept
{
    constexpr double kLimit = 1e9;
    // Tested first because clamping NaN returns NaN, which has no defined conversion to int.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, -kLimit, kLimit));
}

uint8_t ScaleAlpha(uint8_t alpha, uint32_t factor) noexcept
{
    // Adding 1 makes an opaque colour take the factor exactly: alpha 255 with factor 100 gives 256
    // * 100 / 256 = 100. Alpha 0 stays 0 for factors below 256.
    return uint8_t(((uint32_t(alpha) + 1) * factor) >> 8);
}

YColor StandardColor(YGraphHost& editor, YDrawer& drawer, YStdColor index)
{
    return editor.GetHostControl().GetStyleColor(drawer, index);
}
} // namespace

YBarGraphGeometry::YBarGraphGeometry(const YGraphHost& editor, const YBarGraphData& data) noexcept
    : area_(editor.GetGraphArea()), zoom_(editor.GetZoomWindow()), count_(data.count), minimum_(data.minimum),
      maximum_(data.maximum)
{
    // The area's edges are inclusive, hence the + 1. The division extends the visible part to the
    // whole range: 400 columns showing zoom 0.25 to 0.75 make a full width of 800.
    fullWidth_ = double(area_.right + 1 - area_.left) / (zoom_.x1 - zoom_.x0);
    barWidth_ = count_ > 0 ? fullWidth_ / count_ : 0.0;
    fullHeight_ = double(area_.bottom + 1 - area_.top) / (zoom_.y1 - zoom_.y0);
    perValue_ = fullHeight_ / (maximum_ - minimum_);
}

int32_t YBarGraphGeometry::BarLeft(int32_t i) const noexcept
{
    // With 400 columns, 8 bars and no zoom, bar 3 starts 150 columns from the left edge.
    return area_.left + TruncateBounded(i * barWidth_ - zoom_.x0 * fullWidth_);
}

int32_t YBarGraphGeometry::RowOf(double value) const noexcept
{
    // Rows grow downwards, so the value's height is subtracted from the bottom: unzoomed, the
    // minimum lands on the bottom row.
    return area_.bottom - TruncateBounded((value - minimum_) * perValue_ - zoom_.y0 * fullHeight_);
}

int32_t YBarGraphGeometry::BarAt(int32_t x) const noexcept
{
    // Truncation goes towards zero, so a column less than one bar width left of bar 0 still yields
    // 0.
    return TruncateBounded((x - area_.left + zoom_.x0 * fullWidth_) / barWidth_);
}

double YBarGraphGeometry::ValueAt(int32_t y) const noexcept
{
    const double value = maximum_ - ((y - area_.top) + zoom_.y0 * fullHeight_) / perValue_;
    if (std::isnan(value))
        return minimum_;
    // std::clamp needs ordered limits, so a range given with minimum above maximum is sorted here.
    return std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
}

double QuantizeBarValue(double value, double minimum, double maximum, int32_t levels) noexcept
{
    // One level would mean dividing by zero steps, and an empty range by zero width.
    if (levels < 2 || maximum == minimum)
        return value;
    const double steps = levels - 1;
    // With range 0 to 1 and 5 levels, 0.4 becomes t = 1.6, is rounded to level 2 and returns 0.5.
    const double t = (value - minimum) / (maximum - minimum) * steps;
    const double low = std::floor(t);
    const double level = low + (t - low >= 0.5 ? 1.0 : 0.0);
    return (maximum - minimum) * level / steps + minimum;
}

YColor BarFillColor(YColor graphColor, int32_t index, bool octave) noexcept
{
    const bool even = index % 2 == 0;
    // Neighbouring bars alternate in strength so that they can be told apart; octave bars use the
    // stronger pair.
    const uint32_t factor = octave ? (even ? 180 : 150) : (even ? 100 : 80);
    return ColorWithAlpha(graphColor, ScaleAlpha(graphColor.a, factor));
}

void PaintBarGraph(YGraph& graph, YGraphHost& editor, YDrawer& drawer, const YBarGraphData& data)
{
    if (!data.values)
        return;
    const YBarGraphGeometry geometry(editor, data);
    if (!geometry.HasBars())
        return;
    const YRect& area = geometry.GetArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;

    const YColor color = graph.GetColor(editor, drawer);
    const YColor blue = StandardColor(editor, drawer, YStdColor::Blue);
    const YColor column = ColorWithAlpha(blue, ScaleAlpha(blue.a, 50));
    const bool editable = graph.HasFlag(YGraphFlag::Editable);
    const int32_t baseRow = geometry.RowOf(data.base);
    for (int32_t i = 0; i < data.count; ++i)
    {
        const int32_t x0 = geometry.BarLeft(i);
        const int32_t x1 = geometry.BarRight(i);
        // A zoomed view can leave a bar without columns: offsets -0.5 and 0.5 both truncate to 0,
        // so the bar would end before it starts.
        if (x1 < x0)
            continue;
        const int32_t row = geometry.RowOf(double(data.values[i]));
        // The bar spans from the base row to the value row in either direction, so values below
        // the base hang down. If both rows lie beyond the same edge, top exceeds bottom and
        // nothing is filled.
        const YRect bar{x0, std::max(area.top, std::min(baseRow, row)), x1,
                        std::min(area.bottom, std::max(baseRow, row))};
        const bool octave = data.highlightOctaves && IsOctaveBar(i);
        const YColor fill = BarFillColor(color, i, octave);
        if (bar.top <= bar.bottom)
        {
            // Below three columns an outline would leave no interior, so a narrow editable bar is
            // filled with the full graph colour instead.
            if (x1 + 1 - x0 < 3)
                drawer.FillRectangle(bar, editable ? color : fill, YColorOp::Alphablend);
            else
            {
                drawer.FillRectangle(bar, fill, YColorOp::Alphablend);
                if (editable)
                    drawer.Rectangle(bar, color, YColorOp::Alphablend);
            }
        }
        // Drawn over the bar and at full height, even when the bar itself is out of view.
        if (octave)
            drawer.FillRectangle(YRect{x0, area.top, x1, area.bottom}, column, YColorOp::Alphablend);
    }
}

YBarGraphEdit EditBarGraph(YGraphHost& editor, const YControlMessage& message, const YBarGraphData& data)
{
    YBarGraphEdit edit;
    if (data.count <= 0 || !data.values)
        return edit;
    const bool leftHeld = (message.modifiers & YModifier::LeftButton) != 0;
    const bool rightHeld = (message.modifiers & YModifier::RightButton) != 0;
    bool set = false;
    switch (message.kind)
    {
    case YMessageKind::RightDown:
        break;
    case YMessageKind::LeftDown:
        set = leftHeld;
        break;
    case YMessageKind::MouseMove:
        // A move without a button stays unhandled; with both buttons held, the left one wins.
        if (!leftHeld && !rightHeld)
            return edit;
        set = leftHeld;
        break;
    default:
        return edit;
    }
    const YBarGraphGeometry geometry(editor, data);
    if (!geometry.HasBars())
        return edit;
    const YPoint mouse = editor.GetHostControl().GetLocalPoint(message);
    // Set before the hit test, so a press beside the bars is consumed although index stays -1 and
    // no value changes.
    edit.handled = true;
    const int32_t bar = geometry.BarAt(mouse.x);
    if (bar < 0 || bar >= data.count)
        return edit;
    edit.index = bar;
    // Drawn values are quantized, but the base is passed on as it is, even if it lies between two
    // levels.
    edit.value =
        set ? QuantizeBarValue(geometry.ValueAt(mouse.y), data.minimum, data.maximum, data.quantization) : data.base;
    return edit;
}
