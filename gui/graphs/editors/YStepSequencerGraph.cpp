/*
 * Paints a step sequence in one of two ways: as the base class's bars, or, with a generator, as a
 * filled curve. For the curve the generator renders its steps into a sample table, which is
 * reduced to one point for each visible pixel column, and the points are mapped through the
 * editor's zoom to rows. The table and the point list are members, reused from one paint to the
 * next.
 */
#include "gui/graphs/editors/YStepSequencerGraph.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YSignalGenerator.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YGraphMapping.h"

namespace
{
constexpr int32_t kWaveOrder = YSignalGeneratorSettings::kTableOrder;
constexpr int32_t kWaveLength = YSignalGeneratorSettings::kTableSize;

// The row of a fraction of the full Y range in the zoom window.
double RowOfFraction(const YRect& area, const YGraphZoomWindow& zoom, double fraction) noexcept
{
    // With rows 0 to 100 and a zoom of 0 to 1, fraction 0.25 lands on row 75. A zoom window of no
    // height divides by zero and falls back to the bottom row; the clamp keeps far-off rows within
    // what an int32_t can hold.
    const double row = area.bottom - (area.bottom - area.top) * (fraction - zoom.y0) / (zoom.y1 - zoom.y0);
    return std::isfinite(row) ? std::clamp(row, -1e9, 1e9) : double(area.bottom);
}
} // namespace

void YStepSequencerGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    if (GetGenerator())
        PaintSteps(editor, drawer);
    else
        YBarGraph::Paint(editor, drawer);
}

void YStepSequencerGraph::PaintSteps(YGraphHost& editor, YDrawer& drawer)
{
    const YRect area = editor.GetGraphArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;
    wave_.resize(size_t(kWaveLength));
    GetGenerator()->RenderStepSequence(wave_.data(), 1.0);

    // Each column shows the highest sample since the previous column, so
    // narrow pulses stay visible.
    const YGraphZoomWindow zoom = editor.GetZoomWindow();
    const YRect visible = drawer.GetClipRect();
    const int64_t width = int64_t(area.right) - area.left + 1;
    points_.SetCount(0);
    int32_t previous = -1;
    for (int32_t x = area.left; x <= area.right; ++x)
    {
        // Spreads the table evenly over the whole area, not just the clipped part: with order 4
        // and 4 columns the indexes are 0, 4, 8 and 12. The 64-bit operand keeps the shift from
        // overflowing.
        const int32_t index = int32_t(((int64_t(x) - area.left) << kWaveOrder) / width);
        float u = wave_[size_t(index)];
        // After index 4, a column at index 8 takes the highest of samples 5 to 8.
        if (previous >= 0 && index > previous + 1)
            u = *std::max_element(wave_.begin() + previous + 1, wave_.begin() + index + 1);
        // Must come before the clip test, or the first visible column would take the peak of all
        // the hidden ones to its left.
        previous = index;
        if (x < visible.left || x > visible.right)
            continue;
        u = std::min(u, 1.0f);
        // Maps a level of -1 .. 1 to a fraction of 0 .. 1, so 0.5 gives 0.75; levels outside end
        // up at 0 or 1.
        const double value = u < -1.0f ? 0.0 : (double(u) + 1.0) / 2.0;
        points_.Add(YPointF{double(x), RowOfFraction(area, zoom, value)});
    }
    if (points_.Count() == 0)
        return;
    const YColor color = GetColor(editor, drawer);
    const int32_t baseRow = RoundPixel(RowOfFraction(area, zoom, GetBase()));
    // Scales the alpha by about 100/256: 255 becomes 100, 128 becomes 50.
    const YColor fill = ColorWithAlpha(color, uint8_t(((uint32_t(color.a) + 1) * 100) >> 8));
    drawer.PaintHorizontalGraph(points_, baseRow, fill, YColorOp::Alphablend, YPoint{0, 0});
    drawer.PaintHorizontalPolyLine(points_, YPen{color, YColorOp::Alphablend, 1}, YPoint{0, 0});
}
