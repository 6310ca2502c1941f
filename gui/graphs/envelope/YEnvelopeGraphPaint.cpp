// The envelope graph's painting: the area under the curve, the curve a
// pixel column at a time, and for an editable graph the smoothing bars,
// points, curvature handles and the label that follows a drag.
#include <algorithm>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YEnvelope.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"

namespace
{
constexpr int32_t kPointRadius = 2;
constexpr int32_t kHandleRadius = 3;
constexpr int32_t kBarHalfWidth = 8;
constexpr int32_t kBarTickHeight = 5;
constexpr double kBoxTolerance = 1e-20;
constexpr YColor kSelectedPointColor(0, 255, 0, 255);
constexpr YColor kLockedPointColor(255, 0, 0, 255);

// Scales the alpha by factor/256 and keeps the colour channels. Adding 1 to the alpha first makes
// an opaque colour land exactly on the factor: (255 + 1) * 200 >> 8 = 200, while alpha 0 stays 0
// for any factor below 256.
YColor Faded(YColor color, int32_t factor) noexcept
{
    return ColorWithAlpha(color, uint8_t(((color.a + 1) * factor) >> 8));
}

// The selection box of a drag, ordered; empty (nothing inside) otherwise.
struct SelectionBox
{
    // While this is false Contains rejects every point, so callers can pass a default box when no
    // box drag is running.
    bool active = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The test is in envelope units, not pixels, and the edges count as inside.
    bool Contains(const YEnvelopePoint& p) const noexcept
    {
        return active && x0 <= p.x + kBoxTolerance && p.x <= x1 + kBoxTolerance && y0 <= p.y + kBoxTolerance &&
               p.y <= y1 + kBoxTolerance;
    }
};
} // namespace

// One paint of the graph over the working copy.
class YEnvelopeGraph::Painter
{
public:
    Painter(YEnvelopeGraph& graph, YGraphHost& editor, YDrawer& drawer)
        : g_(graph), editor_(editor), drawer_(drawer), envelope_(graph.work_.Get())
    {
    }

    // The order matters: the colour and column range are set first, RenderColumns fills the
    // samples that both PaintArea and PaintCurve index, and the editing marks come last so that
    // they lie over the curve.
    void Paint()
    {
        const YRect area = editor_.GetGraphArea();
        YDrawer::ClipRectGuard clip(drawer_);
        clip.IntersectClipRect(area);
        if (clip.IsEmpty())
            return;
        color_ = g_.GetColor(editor_, drawer_);
        curve_ = YPen{Faded(color_, 200), YColorOp::Alphablend, g_.HasFlag(YGraphFlag::Editable) ? 1 : 3};
        const YRect clipRect = drawer_.GetClipRect();
        // The range is narrowed to the columns that are both in the graph and in the current clip,
        // so a partial repaint samples just those columns. Both ends are inclusive.
        left_ = std::max(area.left, clipRect.left);
        right_ = std::min(area.right, clipRect.right);
        if (right_ < left_)
            return;
        RenderColumns();
        if (g_.HasGraphFlag(YEnvelopeGraphFlag::AreaFill))
            PaintArea(area);
        PaintCurve(area);
        if (g_.HasFlag(YGraphFlag::Editable) && !envelope_.DrawingMode)
            PaintEditing(area);
    }

private:
    double X(double x) const noexcept { return g_.PixelX(x); }
    double Y(double y) const noexcept { return g_.PixelY(y); }

    void RenderColumns()
    {
        // Both end columns count: left_ = 10 and right_ = 109 give 100 samples. Paint has already
        // returned when right_ < left_, so n is at least 1 and the division below cannot be by
        // zero.
        const int32_t n = right_ - left_ + 1;
        values_.resize(size_t(n));
        const double from = g_.ValueX(left_);
        g_.computer_.RenderBlock(values_.data(), n, from, (g_.ValueX(right_) - from) / n);
    }

    void PaintArea(const YRect& area)
    {
        YDrawer::ClipRectGuard clip(drawer_);
        clip.IntersectClipRect(YRect{left_, area.top, right_, area.bottom});
        if (clip.IsEmpty())
            return;
        // The array belongs to the graph and outlives this painter; its count is reset to the
        // sample count on each paint.
        YPointFArray& points = g_.fillPoints_;
        points.SetCount(int32_t(values_.size()));
        // Samples are limited to the envelope's range before they become pixels, so the fill stays
        // between MinY and MaxY even where a sample overshoots. PaintCurve draws the same samples
        // without this limit.
        for (int32_t k = 0; k < points.Count(); ++k)
            points[k] = YPointF{double(left_ + k), Y(std::clamp(values_[size_t(k)], envelope_.MinY, envelope_.MaxY))};
        drawer_.PaintHorizontalGraph(points, RoundPixel(Y(g_.fillBase_)), Faded(color_, 100), YColorOp::Alphablend,
                                     YPoint{});
    }

    // Draws one separate strip for each pair of neighbouring points, so an envelope with a single
    // point gets no curve.
    void PaintCurve(const YRect& area)
    {
        const bool editable = g_.HasFlag(YGraphFlag::Editable);
        const YEnvelopePointList& points = envelope_.points;
        for (int32_t i = 0; i + 1 < points.Count(); ++i)
        {
            const int32_t xs = RoundPixel(X(points[i].x));
            const int32_t xe = RoundPixel(X(points[i + 1].x));
            if (xe < 0 || xs >= area.right)
                continue;
            // Clamping keeps every index into values_ valid. With left_ = 10 and right_ = 109, a
            // segment from pixel -5 to 50 is drawn from column 10 to 50, which reads samples 0 to
            // 40.
            const int32_t a = std::clamp(xs, left_, right_);
            const int32_t e = std::clamp(xe, left_, right_);
            // When the segment's start is within the painted columns, an editable graph begins at
            // the point's own y instead of the sample, so the curve meets the point's marker even
            // if smoothing or a jump makes the sample differ.
            if (editable && xs == a)
                drawer_.LineToF(YPointF{double(xs), Y(points[i].y)}, curve_);
            else
                drawer_.LineToF(YPointF{double(a), Y(values_[size_t(a - left_)])}, curve_);
            for (int32_t k = a + 1; k <= e; ++k)
                drawer_.LineToF(YPointF{double(k), Y(values_[size_t(k - left_)])}, curve_);
            // The strip likewise ends on the exact point, at its unrounded x. This also happens
            // when the point lies right of the last painted column; the clip cuts off the excess.
            if (editable)
                drawer_.LineToF(YPointF{X(points[i + 1].x), Y(points[i + 1].y)}, curve_);
            // Ends the strip, so that the next segment starts afresh instead of being joined to
            // this one.
            drawer_.LineToF();
        }
    }

    void PaintEditing(const YRect& area)
    {
        SelectionBox box;
        const bool dragging = g_.HasGraphFlag(YEnvelopeGraphFlag::Dragging);
        // A drag can run in any direction, so the corners are sorted: from (0.8, 0.2) to (0.3,
        // 0.6) the box becomes x 0.3 to 0.8 and y 0.2 to 0.6.
        if (dragging && g_.dragMode_ == YEnvelopeDragMode::BoxSelect)
            box = SelectionBox{true, std::min(g_.boxStart_.x, g_.boxEnd_.x), std::min(g_.boxStart_.y, g_.boxEnd_.y),
                               std::max(g_.boxStart_.x, g_.boxEnd_.x), std::max(g_.boxStart_.y, g_.boxEnd_.y)};
        {
            YDrawer::ClipRectGuard clip(drawer_);
            // The points on the edges show beyond the graph area, up to the editor's frame.
            const YRect frame{area.left - 2, area.top - 2, area.right + 2, area.bottom + 2};
            clip.IntersectClipRect(frame, false);
            PaintPointsAndBars(box);
        }
        // The handles are painted outside the guard's scope above, so the wider frame clip applies
        // to the points and bars alone.
        PaintHandles();
        if (dragging)
            SetDragLabel();
    }

    void PaintPointsAndBars(const SelectionBox& box)
    {
        const YEnvelopePointList& points = envelope_.points;
        const YColor normal = Faded(color_, 200);
        for (int32_t i = 0; i < points.Count(); ++i)
        {
            const YEnvelopePoint& p = points[i];
            const int32_t px = RoundPixel(X(p.x));
            const int32_t py = RoundPixel(Y(p.y));
            // A lone point has no neighbour to smooth towards, so it gets its circle without a
            // bar.
            if (points.Count() > 1)
            {
                const YEnvelope::Span bar = envelope_.GetPointSmoothing(i);
                // The bar reaches at least kBarHalfWidth pixels to each side, so it stays visible
                // with little or no smoothing. For px = 100 and a smoothing span of 97 to 130, it
                // runs from 92 to 130.
                const int32_t lo = std::min(px - kBarHalfWidth, RoundPixel(X(bar.left)));
                const int32_t hi = std::max(px + kBarHalfWidth, RoundPixel(X(bar.right)));
                drawer_.FillRectangle(YRect{lo, py - 1, hi, py + 1}, normal, YColorOp::Alphablend);
                drawer_.FillRectangle(YRect{lo - 1, py - kBarTickHeight, lo + 1, py + kBarTickHeight}, normal,
                                      YColorOp::Alphablend);
                drawer_.FillRectangle(YRect{hi - 1, py - kBarTickHeight, hi + 1, py + kBarTickHeight}, normal,
                                      YColorOp::Alphablend);
            }
            YColor color = normal;
            // Selection wins over the locked colour. Points inside a running box drag are shown as
            // selected although their flag is not changed here.
            if ((p.Flags & YEnvelopePointFlags::Selected) || box.Contains(p))
                color = kSelectedPointColor;
            else if (p.Flags & YEnvelopePointFlags::Locked)
                color = kLockedPointColor;
            drawer_.FillCircle(YPoint{px, py}, kPointRadius, color, YColorOp::Alphablend);
        }
    }

    void PaintHandles()
    {
        const YEnvelopePointList& points = envelope_.points;
        const YColor inside = NormalizeColorBrightness(Faded(color_, 200));
        // The loop stops before the last point, because a point's Type and handle belong to the
        // segment that starts at it.
        for (int32_t i = 0; i + 1 < points.Count(); ++i)
        {
            if (!HasCurvatureHandle(points[i].Type))
                continue;
            const YPointF h = g_.CurvatureHandleOf(i);
            const YPoint centre{TruncatePixel(X(h.x)), TruncatePixel(Y(h.y))};
            drawer_.FillCircle(centre, kHandleRadius, inside, YColorOp::Alphablend);
            drawer_.Circle(centre, kHandleRadius, curve_.color, YColorOp::Alphablend);
        }
    }

    // The index is not checked here, so callers must pass a valid one. A label function set on the
    // graph replaces the default text.
    YString PointText(int32_t index)
    {
        const YEnvelopePoint& p = envelope_.points[index];
        if (g_.pointLabel_)
            return g_.pointLabel_(g_, p, index);
        // The editor's axis texts of the point's pixel.
        const YPointF value = editor_.ValueAt(YPoint{RoundPixel(X(p.x)), RoundPixel(Y(p.y))});
        return FormatValueLabels(editor_, value.x, value.y);
    }

    // Builds the hint for the current drag mode. A box drag also gets its rectangle painted here,
    // since that needs the same two pixel corners.
    void SetDragLabel()
    {
        const int32_t current = g_.currentPoint_;
        const int32_t count = envelope_.points.Count();
        // The current point may be negative or past the end of the list; the modes that need it
        // then leave the text empty.
        const bool hasCurrent = current >= 0 && current < count;
        YString text;
        switch (g_.dragMode_)
        {
        case YEnvelopeDragMode::BoxSelect:
        {
            const YPoint a{RoundPixel(X(g_.boxStart_.x)), RoundPixel(Y(g_.boxStart_.y))};
            const YPoint b{RoundPixel(X(g_.boxEnd_.x)), RoundPixel(Y(g_.boxEnd_.y))};
            PaintSelectionRectangle(drawer_, a, b, YStdColor::Green);
            const YPointF va = editor_.ValueAt(a);
            const YPointF vb = editor_.ValueAt(b);
            // The corners are listed in drag order, start first, unlike the sorted box used to
            // test the points.
            text = YFormat("{0}, {1}\n{2}, {3}", editor_.XLabelText(va.x), editor_.YLabelText(va.y),
                           editor_.XLabelText(vb.x), editor_.YLabelText(vb.y));
            break;
        }
        case YEnvelopeDragMode::MovePoint:
        case YEnvelopeDragMode::MoveSelection:
            if (hasCurrent)
                text = PointText(current);
            break;
        case YEnvelopeDragMode::Curvature:
            if (hasCurrent)
                text = YEnvelope::GetPointCurveText(envelope_.points[current]);
            break;
        case YEnvelopeDragMode::Segment:
            if (g_.segmentStart_ >= 0 && g_.segmentEnd_ >= 0 && g_.segmentEnd_ < count)
                text = YFormat("A = {0}\nB = {1}", PointText(g_.segmentStart_), PointText(g_.segmentEnd_));
            break;
        case YEnvelopeDragMode::SmoothLeft:
            if (hasCurrent)
                text = FormatPercent(envelope_.points[current].SmoothX1);
            break;
        case YEnvelopeDragMode::SmoothRight:
            if (hasCurrent)
                text = FormatPercent(envelope_.points[current].SmoothX2);
            break;
        }
        // With no text the editor's hint is left as it is, not cleared.
        if (!text.IsEmpty())
            editor_.SetHint(text, curve_.color);
    }

    YEnvelopeGraph& g_;
    YGraphHost& editor_;
    YDrawer& drawer_;
    // Refers to the graph's working copy, so the painter must not outlive the graph.
    const YEnvelope& envelope_;
    YColor color_;
    YPen curve_;
    int32_t left_ = 0;
    int32_t right_ = 0;
    // One sample per column: values_[k - left_] belongs to pixel column k, for k from left_ to
    // right_.
    std::vector<double> values_;
};

void YEnvelopeGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    const YEnvelope* envelope = GetEnvelope();
    // Refresh runs only once an envelope is known to exist, and before the Painter is built, which
    // takes its reference to the working copy in its constructor. An envelope without points
    // paints nothing.
    if (!envelope || Refresh().points.IsEmpty())
        return;
    Painter(*this, editor, drawer).Paint();
}
