/*
 * Turns the equaliser's current bands into a decibel curve. Paint clips first, takes a new
 * snapshot, then maps each pixel column to a log frequency, evaluates the snapshot there and maps
 * the level back to a row; the fill and the line share these points. ComputeResponse reads only
 * the snapshot, so it answers for the last design that succeeded, whatever has been edited since.
 */
#include "gui/equalizer/YEqualizerShapeGraph.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/dsp/YEqualizerBase.h"
#include "framework/dsp/YEqualizerResponse.h"
#include "gui/drawing/YDrawer.h"

YEqualizerShapeGraph::YEqualizerShapeGraph(YEqualizerBase& equalizer)
    : equalizer_(equalizer), snapshot_(std::make_unique<YEqualizerSections>())
{
    SetGraphStyle(YGraphStyleFlag::LineWidth2 | YGraphStyleFlag::FillCustom);
    SetFillAlpha(100);
}

YGraphRanges YEqualizerShapeGraph::GetRanges() const
{
    return YGraphRanges{YEqualizerBase::kMinX, YEqualizerBase::kMaxX, -kLevelRange, kLevelRange};
}

void YEqualizerShapeGraph::TakeSnapshot()
{
    // A failed design keeps the previous snapshot.
    try
    {
        // The design goes into a local first, so an exception from it leaves the old sections and
        // their sample rate as they were.
        YEqualizerSections fresh;
        equalizer_.DesignInto(fresh);
        *snapshot_ = fresh;
        sampleRate_ = equalizer_.GetSampleRate();
    }
    catch (const YException&)
    {
    }
}

double YEqualizerShapeGraph::ComputeResponse(double log10Hz) const
{
    return EqualizerResponseDecibels(*snapshot_, sampleRate_, log10Hz);
}

void YEqualizerShapeGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    const YRect area = editor.GetGraphArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;
    TakeSnapshot();
    const int32_t zeroRow = RoundPixel(PixelY(0.0));
    const YColor color = GetColor(editor, drawer);

    // The area includes both edges, so columns 0 to 99 need 100 points.
    points_.SetCount(area.right - area.left + 1);
    for (int32_t i = 0; i < points_.Count(); ++i)
    {
        const double x = area.left + i;
        const double v = std::clamp(ComputeResponse(ValueX(x)), -kLevelRange, kLevelRange);
        // std::clamp lets a NaN through, as its comparisons are all false, so it is caught here
        // and drawn at 0 dB.
        points_[i] = YPointF{x, PixelY(std::isnan(v) ? 0.0 : v)};
    }
    const YGraphStyle style = GetGraphStyle();
    // An opaque colour keeps the fill factor as its alpha: with a factor of 100, (255 + 1) * 100 /
    // 256 is 100.
    if (const int32_t fill = style.FillFactor(GetFillAlpha()); fill > 0)
        drawer.PaintHorizontalGraph(points_, zeroRow,
                                    YColor(color.r, color.g, color.b, uint8_t((uint32_t(color.a) + 1) * fill / 256)),
                                    YColorOp::Alphablend, YPoint{});
    if (const int32_t width = style.LineWidth(); width > 0)
        drawer.PaintHorizontalPolyLine(points_, YPen{color, YColorOp::Alphablend, width}, YPoint{});
}
