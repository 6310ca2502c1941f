// The graph editor's paint: frame, labels and grid of the three axes, the
// diagonals, the graphs in their order, the crosshair, the hint box or the
// coordinate read-out, and the zoom rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/drawing/YFont.h"
#include "gui/graphs/YAxisLabelRoom.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphEditor.h"

namespace
{
// The factor is the alpha an opaque colour ends up with: 255 with 150 gives 256 * 150 / 256 = 150,
// and 127 with 100 gives 50. Factors below 256 keep the result within a byte.
uint8_t ScaledAlpha(uint8_t alpha, int32_t factor) noexcept
{
    return uint8_t(((alpha + 1) * factor) >> 8);
}

YColor WithAlpha(YColor color, uint8_t alpha) noexcept
{
    color.a = alpha;
    return color;
}

// Halves go to the larger number on both sides of zero, 2.5 to 3 and -2.5 to -2, where a plain
// cast would cut towards zero.
int32_t RoundHalfUp(double value) noexcept
{
    return int32_t(std::floor(value + 0.5));
}

void VerticalLine(YDrawer& drawer, int32_t x, int32_t top, int32_t bottom, YColor color)
{
    drawer.FillRectangle(YRect{x, top, x, bottom}, color, YColorOp::Alphablend);
}

void HorizontalLine(YDrawer& drawer, int32_t y, int32_t left, int32_t right, YColor color)
{
    drawer.FillRectangle(YRect{left, y, right, y}, color, YColorOp::Alphablend);
}

constexpr YAlignment kLine = YAlignment::SingleLine | YAlignment::VCenter;
} // namespace

// Worked out once per Paint and shared by the axes and the overlays. With a null font the built-in
// labels are left out while their grid lines are still drawn.
struct YGraphEditor::PaintColors
{
    YColor text;
    YColor major;
    YColor minor;
    uint8_t alpha = 0; // of the shape colour
    YFont* font = nullptr;
};

void PaintSelectionRectangle(YDrawer& drawer, YPoint p1, YPoint p2, YStdColor index)
{
    const YRect rect{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
    const YColor k = drawer.FindStdColor(index).value_or(YColor(0, 0, 255, 255));
    drawer.FillRectangle(rect, WithAlpha(k, ScaledAlpha(k.a, 50)), YColorOp::Alphablend);
    drawer.Rectangle(rect, WithAlpha(k, 255), YColorOp::Alphablend);
}

void DrawHintBox(YDrawer& drawer, const YString& text, YColor textColor, YColor boxColor, YFont& font,
                 const YRect& rect)
{
    drawer.Rectangle(rect, boxColor, YColorOp::Alphablend);
    // The fill starts inside the outline so that the two do not blend on the same pixels, and the
    // text starts one pixel further in. The 4 pixels DrawHint adds to the text size are this
    // margin of 2 on both sides.
    const YRect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    drawer.FillRectangle(inner, WithAlpha(boxColor, ScaledAlpha(boxColor.a, 100)), YColorOp::Alphablend);
    const YRect textRect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    drawer.DrawAlignedText(font, textRect, text, YAlignment::Left, textColor, YColorOp::Alphablend);
}

void YGraphEditor::DrawHint(YDrawer& drawer, const YString& text, YColor& color, YPoint position)
{
    YFont* font = GetStyleFont();
    if (!font)
        return;
    const YTextSize size = font->GetTextSize(text);
    const int32_t w = size.width + 4;
    const int32_t h = size.height + 4;
    const bool following = position.x == INT_MAX;
    const YPoint anchor = following ? GetMousePositionInControl() : position;
    const int32_t L = graphArea_.left, T = graphArea_.top, R = graphArea_.right, B = graphArea_.bottom;

    // A box that follows the mouse is centred on it vertically, while a fixed point gives the
    // box's top edge.
    int32_t top = following ? anchor.y - h / 2 : anchor.y;
    if (top <= T)
        top = T + 1;
    YRect box;
    // A box that would end too low is pushed up: with B = 200, h = 16 and a top of 190, 206 is
    // past 200, so it spans 182 to 199. In a very low area the top stays at T + 1 and the box gets
    // shorter.
    if (top + h > B)
    {
        box.top = std::max(B - h - 2, T + 1);
        box.bottom = B - 1;
    }
    else
    {
        box.top = top;
        box.bottom = top + h - 1;
    }
    // The 20 pixels keep the box clear of the pointer. Past the right edge it changes sides: with
    // anchor.x = 290, R = 300 and w = 64, 310 + 64 is too far, so it spans 205 to 270.
    const int32_t left = std::max(anchor.x, L) + (following ? 20 : 0);
    if (left + w > R)
    {
        box.right = std::min(anchor.x, R) - (following ? 20 : 0);
        box.left = box.right - w - 1;
    }
    else
    {
        box.left = left;
        box.right = left + w - 1;
    }

    if (color.a == 0)
    {
        color = NormalizeColorBrightness(GetStyleColor(drawer, YStdColor::Shape));
    }
    const YColor normalized = NormalizeColorBrightness(color);
    // A weighted grey in 16-bit fixed point. The weights add up to 65535, so the result fits a
    // byte: red 255 alone gives 76, white gives 254.
    const uint8_t l = uint8_t((19595 * normalized.r + 38469 * normalized.g + 7471 * normalized.b) >> 16);
    DrawHintBox(drawer, text, color, YColor(l, l, l, normalized.a), *font, box);
}

// Paints one axis of the built-in labelling: labels along a strip, grid
// lines across the graph area, no grid positions recorded.
class YGraphEditor::AxisPainter
{
public:
    AxisPainter(YGraphEditor& editor, YDrawer& drawer, const PaintColors& colors)
        : e_(editor), d_(drawer), styled_(drawer.GetStyledDrawer()), c_(colors), client_(editor.GetClientRect()),
          a_(editor.graphArea_)
    {
    }

    // An override wins over the owner's renderer. Either needs a styled drawer and more than a
    // tenth of the full range in view; otherwise the built-in labels and grid below take over and
    // gridX_ stays empty.
    void Bottom()
    {
        YAxisRenderer* renderer = e_.bottomOverride_ ? e_.bottomOverride_ : e_.bottomRenderer_;
        if (renderer && styled_ && e_.zoomX1_ - e_.zoomX0_ > 0.1)
        {
            // The window goes in as references to the zoom members, so a renderer that adjusts it
            // changes the editor's zoom, and graphs asking for the zoom window later in this paint
            // get the new one.
            Rendered rendered{*renderer, YRect{a_.left, a_.bottom + 1, a_.right, client_.bottom},
                              YAxisOrientation::Horizontal, e_.zoomX0_, e_.zoomX1_};
            rendered.clip = YRect{a_.left, a_.top, a_.right, client_.bottom};
            // With the labels off the renderer still runs, because the grid lines and snap
            // positions come from its result.
            rendered.labels = e_.options_.labelsBottom;
            rendered.placement = YPlacement::CenterCenter;
            rendered.grid = &e_.gridX_;
            rendered.subdivisions = e_.xSubdivisions_;
            Render(rendered);
            return;
        }
        if (e_.options_.labelsBottom && c_.font)
        {
            const double va = e_.minX_ + (e_.maxX_ - e_.minX_) * e_.zoomX0_;
            const double vb = e_.minX_ + (e_.maxX_ - e_.minX_) * e_.zoomX1_;
            const YRect strip{a_.left, a_.bottom + 1, a_.right, client_.bottom};
            // In order along the axis: the two ends, the divisions between them.
            std::vector<RowLabel> row;
            row.push_back(RowLabel{strip, e_.XLabelText(va), YAlignment::Left});
            const int32_t width = a_.right - a_.left + 1;
            // One division for each full label spacing: 300 pixels at 60 give n = 5, with inner
            // labels 60, 120, 180 and 240 pixels in. Between end values of 50 and 150 they read
            // 70, 90, 110 and 130.
            const int32_t n = width / e_.xLabelSpacing_;
            for (int32_t i = 1; n > 1 && i < n; ++i)
            {
                const int32_t x = a_.left + (i * width) / n;
                // The box reaches one spacing to each side so that the text is centred on x.
                // Neighbouring boxes overlap, which is why PaintRow compares the extents of the
                // texts instead.
                row.push_back(RowLabel{YRect{x - e_.xLabelSpacing_, strip.top, x + e_.xLabelSpacing_, strip.bottom},
                                       e_.XLabelText(va + i * (vb - va) / n), YAlignment::HCenter});
            }
            row.push_back(RowLabel{strip, e_.XLabelText(vb), YAlignment::Right});
            PaintRow(row);
        }
        const int32_t width = a_.right - a_.left + 1;
        // With the default settings 300 pixels give 5 * 4 * 2 = 40 steps of 7.5 pixels, and each
        // fourth line is major. Zero subdivisions make n zero, so no line is drawn.
        const int32_t n =
            (width / e_.xLabelSpacing_) * e_.xSubdivisions_ * std::max(1, e_.xLabelSpacing_ / e_.yLabelSpacing_);
        for (int32_t j = 1; n >= 2 && j < n; ++j)
            VerticalLine(d_, a_.left + (j * width) / n, a_.top, a_.bottom, GridColor(j, e_.xSubdivisions_));
    }

    // Works like Bottom on the Y zoom window. It runs before Right, which shares that window and
    // so sees an adjustment made here.
    void Left()
    {
        YAxisRenderer* renderer = e_.leftOverride_ ? e_.leftOverride_ : e_.leftRenderer_;
        if (renderer && styled_ && e_.zoomY1_ - e_.zoomY0_ > 0.1)
        {
            Rendered rendered{*renderer, YRect{client_.left, a_.top, a_.left - 4, a_.bottom},
                              YAxisOrientation::Vertical, e_.zoomY0_, e_.zoomY1_};
            rendered.clip = YRect{client_.left, a_.top, a_.right, a_.bottom};
            rendered.placement = YPlacement::Right;
            rendered.grid = &e_.gridY_;
            rendered.subdivisions = e_.ySubdivisions_;
            Render(rendered);
            return;
        }
        if (e_.options_.labelsLeft && c_.font)
            SideLabels(YRect{client_.left, a_.top, a_.left - 4, a_.bottom}, e_.yLabelText_, e_.minY_, e_.maxY_,
                       YAlignment::Right);
        const int32_t height = a_.bottom - a_.top + 1;
        const int32_t n =
            (height / e_.yLabelSpacing_) * e_.ySubdivisions_ * std::max(1, e_.yLabelSpacing_ / e_.xLabelSpacing_);
        for (int32_t j = 1; n >= 2 && j < n; ++j)
            HorizontalLine(d_, a_.bottom - (j * height) / n, a_.left, a_.right, GridColor(j, e_.ySubdivisions_));
    }

    // This axis has labels but no grid. The horizontal lines and the Y snap positions come from
    // the left axis, so grid stays null and Render returns after the labels.
    void Right()
    {
        YAxisRenderer* renderer = e_.rightOverride_ ? e_.rightOverride_ : e_.rightRenderer_;
        if (renderer && styled_ && e_.zoomY1_ - e_.zoomY0_ > 0.1)
        {
            Rendered rendered{*renderer, YRect{a_.right + 4, a_.top, client_.right, a_.bottom},
                              YAxisOrientation::Vertical, e_.zoomY0_, e_.zoomY1_};
            rendered.clip = YRect{a_.right, a_.top, client_.right, a_.bottom};
            rendered.placement = YPlacement::Left;
            Render(rendered);
            return;
        }
        if (e_.options_.labelsRight && c_.font)
            SideLabels(YRect{a_.right + 4, a_.top, client_.right, a_.bottom}, e_.rightLabelText_, e_.rightMin_,
                       e_.rightMax_, YAlignment::Left);
    }

private:
    // One axis laid out by a renderer: the labels in their rectangles, grid
    // lines at the inner labels and at the ticks (or subdivisions between
    // labels), their positions kept for snapping.
    struct Rendered
    {
        YAxisRenderer& renderer;
        YRect strip;
        YAxisOrientation orientation;
        double& start; // the visible window, which the renderer may adjust
        double& end;
        YRect clip = kEmptyRect;
        bool labels = true;
        uint8_t placement = YPlacement::CenterCenter;
        YGraphSnapGrid* grid = nullptr; // null: no grid lines
        int32_t subdivisions = 0;
    };

    void Render(Rendered& r)
    {
        AxisRenderResult result;
        AxisVisibleRange visible{r.start, r.end};
        r.renderer.Render(*styled_, r.strip, r.orientation, result, AxisParams{}, visible);
        // Written back before the clip test, so the renderer's adjustment holds even when nothing
        // is drawn.
        r.start = visible.start;
        r.end = visible.end;
        YDrawer::ClipRectGuard clip(d_);
        clip.IntersectClipRect(r.clip);
        if (clip.IsEmpty())
            return;
        if (r.labels)
            for (AxisShownLabel& label : result.Shown)
            {
                YContent content = label.content;
                YContentData& data = YContentData::ForChange(content);
                data.font = YStdFont::Small;
                data.textColorIndex = YContentData::kOwnTextColor;
                data.textColor = c_.text;
                if (r.placement != YPlacement::CenterCenter)
                    data.alignment = r.placement;
                YContentData::Of(content).Paint(content, *styled_, label.rect);
            }
        if (!r.grid)
            return;
        const bool horizontal = r.orientation == YAxisOrientation::Horizontal;
        auto line = [&](int32_t pixel, YColor color)
        {
            if (horizontal)
                VerticalLine(d_, pixel, a_.top, a_.bottom, color);
            else
                HorizontalLine(d_, pixel, a_.left, a_.right, color);
        };
        // The first and last labels get neither a line nor a snap position. Comparing i + 1 with
        // the size, instead of i with size - 1, keeps an empty result from wrapping the unsigned
        // count.
        for (size_t i = 1; i + 1 < result.Shown.size(); ++i)
        {
            line(int32_t(result.Shown[i].pixel), c_.major);
            r.grid->Add(result.Shown[i].position);
        }
        if (result.OwnTicks)
        {
            for (const AxisTick& tick : result.Ticks)
            {
                line(int32_t(tick.pixel), c_.minor);
                r.grid->Add(tick.position);
            }
            return;
        }
        if (r.subdivisions <= 1)
            return;
        // The gaps next to the end labels are divided too. Pixels 100 and 160 with 4 subdivisions
        // give lines at 115, 130 and 145; positions 0.2 and 0.4 give 0.25, 0.30 and 0.35, computed
        // apart from the pixels so that snapping does not inherit their rounding.
        for (size_t i = 1; i < result.Shown.size(); ++i)
        {
            const int32_t p0 = int32_t(result.Shown[i - 1].pixel);
            const int32_t p1 = int32_t(result.Shown[i].pixel);
            const double va = result.Shown[i - 1].position;
            const double vb = result.Shown[i].position;
            for (int32_t j = 1; j < r.subdivisions; ++j)
            {
                line(p0 + (j * (p1 - p0)) / r.subdivisions, c_.minor);
                r.grid->Add(va + j * (vb - va) / r.subdivisions);
            }
        }
    }

    // A label of the built-in labelling: its box and how its text sits in it.
    struct RowLabel
    {
        YRect box;
        YString text;
        YAlignment alignment;
    };

    // Where a single line of text lands in its box along x, as the text layout places it.
    AxisLabelSpan HorizontalSpan(const RowLabel& label) const
    {
        const int64_t width = c_.font->GetTextWidth(label.text);
        // Box edges are inclusive, hence the + 1. In a box from 0 to 119 a text of 30 pixels
        // leaves a slack of 90: right aligned it covers 90 to 119, centred 45 to 74.
        const int64_t slack = int64_t(label.box.right) + 1 - label.box.left - width;
        int64_t from = label.box.left;
        if (label.alignment == YAlignment::Right)
            from += slack;
        else if (label.alignment == YAlignment::HCenter)
            from += (slack + 1) >> 1;
        return AxisLabelSpan{from, from + width - 1};
    }

    // Paints the labels of a row that do not crowd each other, the ends first.
    void PaintRow(const std::vector<RowLabel>& row)
    {
        std::vector<AxisLabelSpan> spans;
        for (const RowLabel& label : row)
            spans.push_back(HorizontalSpan(label));
        const std::vector<bool> shown = SelectLabelsWithRoom(spans, AxisParams{}.Spacing);
        // The row must not be empty, or this would wrap; Bottom pushes both ends every time. The
        // spans and flags share the row's indexes.
        const size_t last = row.size() - 1;
        for (size_t i : {size_t(0), last})
            if (shown[i])
                Text(row[i].box, row[i].text, row[i].alignment);
        for (size_t i = 1; i < last; ++i)
            if (shown[i])
                Text(row[i].box, row[i].text, row[i].alignment);
    }

    YColor GridColor(int32_t j, int32_t subdivisions) const noexcept
    {
        return subdivisions > 0 && j % subdivisions == 0 ? c_.major : c_.minor;
    }
    void Text(const YRect& rect, const YString& text, YAlignment alignment)
    {
        d_.DrawAlignedText(*c_.font, rect, text, alignment | kLine, c_.text, YColorOp::Alphablend);
    }
    // The labels of a vertical strip: the window's ends at the bottom and
    // top, the labels between them centred on their pixels.
    void SideLabels(const YRect& strip, YGraphLabelText label, double minimum, double maximum, YAlignment side)
    {
        // Both sides share the Y zoom window but bring their own range: 0 to 10 seen from 0.5 to 1
        // is labelled from 5 to 10.
        const double va = minimum + (maximum - minimum) * e_.zoomY0_;
        const double vb = minimum + (maximum - minimum) * e_.zoomY1_;
        d_.DrawAlignedText(*c_.font, strip, label(e_, va), side | YAlignment::Bottom | YAlignment::SingleLine, c_.text,
                           YColorOp::Alphablend);
        d_.DrawAlignedText(*c_.font, strip, label(e_, vb), side | YAlignment::SingleLine, c_.text,
                           YColorOp::Alphablend);
        const int32_t height = a_.bottom - a_.top + 1;
        const int32_t n = height / e_.yLabelSpacing_;
        for (int32_t i = 1; n > 1 && i < n; ++i)
        {
            const int32_t y = a_.bottom - (i * height) / n;
            Text(YRect{strip.left, y - 10, strip.right, y + 10}, label(e_, va + i * (vb - va) / n), side);
        }
    }

    YGraphEditor& e_;
    YDrawer& d_;
    YStyledDrawer* styled_;
    const PaintColors& c_;
    const YRect client_;
    const YRect a_;
};

// The axes come before the graphs because a renderer may adjust the zoom window, and the overlays
// come last because a graph may set the hint while it paints.
void YGraphEditor::Paint(YDrawer& drawer)
{
    // The axis code divides by both spacings, so a zero has to stop here.
    if (graphArea_.IsEmpty() || xLabelSpacing_ <= 0 || yLabelSpacing_ <= 0)
        return;
    YOnNotifyParams params;
    // The handlers run before the ranges, label texts and renderers are read, so a change they
    // make to these shows in this same paint.
    beforePaint_.CallHandlers(params);

    PaintColors colors;
    const YColor c = GetStyleColor(YStdColor::Shape);
    colors.alpha = c.a;
    colors.text = WithAlpha(c, ScaledAlpha(c.a, 150));
    const YColor bright = NormalizeColorBrightness(c);
    colors.major = WithAlpha(bright, ScaledAlpha(c.a, 120));
    colors.minor = WithAlpha(bright, ScaledAlpha(c.a, 50));
    colors.font = drawer.FindStdFont(YStdFont::Small);
    if (!colors.font)
        colors.font = GetStyleFont();

    const int32_t L = graphArea_.left, T = graphArea_.top, R = graphArea_.right, B = graphArea_.bottom;
    if (options_.frameLines)
    {
        HorizontalLine(drawer, B, L, R, colors.text);
        VerticalLine(drawer, L, T, B, colors.text);
    }
    // Without this, snapping would still find positions from an earlier zoom. The built-in
    // labelling adds none, so an axis drawn that way has no grid to snap to.
    gridX_.Clear();
    gridY_.Clear();
    {
        // Held across all three axes and released before the graphs paint.
        if (dataLock_)
            dataLock_->Lock(YSynchronizer::kWaitForever);
        AxisPainter axes(*this, drawer, colors);
        axes.Bottom();
        axes.Left();
        axes.Right();
        if (dataLock_)
            dataLock_->Unlock();
    }
    if (options_.diagonalUp || options_.diagonalDown)
    {
        YDrawer::ClipRectGuard clip(drawer);
        clip.IntersectClipRect(graphArea_);
        const YPen pen{colors.major};
        auto pixel = [this](double x, double y)
        {
            const YPointF p = MapToPixel(x, y);
            return YPoint{int32_t(p.x), int32_t(p.y)};
        };
        if (!clip.IsEmpty() && options_.diagonalUp)
            drawer.Line(pixel(minX_, minY_), pixel(maxX_, maxY_), pen);
        if (!clip.IsEmpty() && options_.diagonalDown)
            drawer.Line(pixel(minX_, maxY_), pixel(maxX_, minY_), pen);
    }
    // A hint lasts for one paint: a graph has to set it again each time, or the box disappears.
    hintText_ = YString();
    PaintGraphs(drawer);
    PaintOverlays(drawer, colors);
}

// Walking backwards puts the first graph above the later ones, and a second pass adds those
// flagged OnTop: a list A, B, C with B flagged paints C, A, B. A graph with an overlay painter is
// skipped in both passes.
void YGraphEditor::PaintGraphs(YDrawer& drawer)
{
    bool anyOnTop = false;
    for (auto it = graphs_.rbegin(); it != graphs_.rend(); ++it)
    {
        YGraph& graph = **it;
        const bool onTop = graph.HasFlag(YGraphFlag::OnTop);
        anyOnTop = anyOnTop || onTop;
        if (graph.IsVisible() && !onTop && !graph.GetOverlayPainter())
            graph.Paint(*this, drawer);
    }
    if (!anyOnTop)
        return;
    for (auto it = graphs_.rbegin(); it != graphs_.rend(); ++it)
    {
        YGraph& graph = **it;
        if (graph.IsVisible() && graph.HasFlag(YGraphFlag::OnTop) && !graph.GetOverlayPainter())
            graph.Paint(*this, drawer);
    }
}

void YGraphEditor::PaintOverlays(YDrawer& drawer, const PaintColors& colors)
{
    const YPoint mouse = GetMousePositionInControl();
    const bool mouseInside = RectContainsPoint(graphArea_, mouse);
    const YColor standard = GetStyleColor(drawer, YStdColor::Shape);
    if (options_.crosshair && mouseInside)
    {
        const YColor cross = WithAlpha(standard, ScaledAlpha(colors.alpha, 80));
        HorizontalLine(drawer, mouse.y, graphArea_.left, graphArea_.right, cross);
        VerticalLine(drawer, mouse.x, graphArea_.top, graphArea_.bottom, cross);
    }
    // A graph's hint takes the place of the coordinate read-out, so at most one box is drawn.
    if (!hintText_.IsEmpty())
        DrawHint(drawer, hintText_, hintColor_, hintPosition_);
    else if (options_.showCoordinates && mouseInside)
    {
        // The fractions become axis values for the text: a range of 20 to 220 with f.x = 0.25
        // gives 70.
        const YPointF f = FractionAt(mouse);
        YColor color = standard;
        DrawHint(drawer, pointText_(*this, minX_ + (maxX_ - minX_) * f.x, minY_ + (maxY_ - minY_) * f.y), color,
                 YPoint{INT_MAX, INT_MAX});
    }
    if (drag_ == Drag::ZoomRect)
    {
        // The stored fractions are mapped again at each paint, so the rectangle keeps to the same
        // part of the graphs if the layout changes during the drag.
        const YPointF a = MapToPixel(dragStart_.x, dragStart_.y);
        const YPointF b = MapToPixel(dragEnd_.x, dragEnd_.y);
        PaintSelectionRectangle(drawer, YPoint{RoundHalfUp(a.x), RoundHalfUp(a.y)},
                                YPoint{RoundHalfUp(b.x), RoundHalfUp(b.y)}, YStdColor::Blue);
    }
}
