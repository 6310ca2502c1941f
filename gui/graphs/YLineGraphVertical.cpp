/*
 * Draws a vertical marker at an outside double and lets the mouse drag it. Painting goes from the
 * value through ValueToPosition and PixelX to a pixel column; dragging goes back through ValueX
 * and PositionToValue, writes the double and then raises the change event. Painting also stores
 * the label's rectangle for HitTest, so a label can be grabbed only after it has been painted.
 */
#include "gui/graphs/YLineGraphVertical.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"
#include "gui/graphs/YGraphHost.h"

namespace
{
constexpr int32_t kLabelMargin = 2;

// Black on a bright fill, white on a dark one.
YColor LabelTextColor(YColor fill) noexcept
{
    // The weights add up to 65535, so bit 23 splits the brightness range near its middle. Grey 129
    // gives 8454015, above 2^23 = 8388608, and gets black text; grey 128 gives 8388480 and gets
    // white.
    const uint32_t weighted = 19595u * fill.r + 38469u * fill.g + 7471u * fill.b;
    return (weighted & (1u << 23)) != 0 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
}
} // namespace

YLineGraphVertical::YLineGraphVertical()
{
    SetOpacity(0.9f);
}

YString YLineGraphVertical::LabelText(YGraphHost& editor, double value) const
{
    return editor.XLabelText(value);
}

int32_t YLineGraphVertical::LineColumn() const
{
    return RoundPixel(PixelX(ValueToPosition(*value_)));
}

bool YLineGraphVertical::HitTest(YGraphHost& /*editor*/, YPoint point) const
{
    if (!value_)
        return false;
    if (RectContainsPoint(labelRect_, point))
        return true;
    // With the line at column 100, columns 97 to 103 count as a hit.
    return std::abs(TruncatePixel(PixelX(ValueToPosition(*value_))) - point.x) <= kHitDistance;
}

void YLineGraphVertical::Paint(YGraphHost& editor, YDrawer& drawer)
{
    if (!value_)
        return;
    const YRect area = editor.GetGraphArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;
    const YColor color = GetColor(editor, drawer);
    const int32_t x = LineColumn();
    // Both edges belong to the rectangle: x to x is one pixel wide, x - 1 to x + 1 is three.
    const int32_t half = thick_ ? 1 : 0;
    drawer.FillRectangle(YRect{x - half, area.top, x + half, area.bottom}, color, YColorOp::Alphablend);
    if (IsDragged())
    {
        editor.SetHint(LabelText(editor, *value_), YColor(0, 0, 0, 0));
        editor.SetHintPosition(YPoint{INT_MAX, INT_MAX});
    }
    PaintLabel(editor, drawer, YPoint{x, area.top});
}

void YLineGraphVertical::PaintLabel(YGraphHost& editor, YDrawer& drawer, YPoint top)
{
    // Cleared before the early return, so a label that is no longer shown cannot be hit.
    labelRect_ = kEmptyRect;
    YFont* font = editor.GetHostControl().GetStyleFont();
    if (!HasFlag(YGraphFlag::ShowName) || GetName().IsEmpty() || !font)
        return;
    const YTextSize size = font->GetTextSize(GetName());
    // Beside the line, just below the area's top edge.
    const YRect text{top.x + kLabelMargin + 1, top.y + kLabelMargin, top.x + kLabelMargin + size.width,
                     top.y + kLabelMargin + size.height - 1};
    // With the line at column 100 and a text 40 wide, the text spans 103 to 142 and the box 101 to
    // 144.
    const YRect box{text.left - kLabelMargin, text.top - kLabelMargin, text.right + kLabelMargin,
                    text.bottom + kLabelMargin};
    const YColor fill = GetColor(editor, drawer);
    drawer.FillRectangle(box, fill, YColorOp::Alphablend);
    drawer.DrawAlignedText(*font, text, GetName(), YAlignment::HCenter | YAlignment::VCenter, LabelTextColor(fill),
                           YColorOp::Alphablend);
    labelRect_ = text;
}

bool YLineGraphVertical::ProcessMessage(YGraphHost& editor, const YControlMessage& message)
{
    if (!value_)
        return false;
    const YPoint point = editor.GetHostControl().GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        if (!HitTest(editor, point))
            return false;
        dragged_ = true;
        return true;
    case YMessageKind::LeftUp:
        if (!IsDragged())
            return false;
        dragged_ = false;
        return true;
    case YMessageKind::MouseMove:
    {
        if (!IsDragged())
            return false;
        const YGraphRanges& limits = GetMappedRanges();
        // A mouse pulled past the mapped range holds the marker at the limit instead of writing a
        // value outside it.
        const double position = std::clamp(ValueX(point.x), limits.minX, limits.maxX);
        *value_ = PositionToValue(position);
        editor.GetHostControl().Invalidate();
        change_.CallHandlers(YOnNotifyParams{});
        return true;
    }
    default:
        return false;
    }
}

std::optional<YStdCursor> YLineGraphVertical::GetCursorAt(YGraphHost& editor, YPoint point)
{
    // A drag keeps its cursor even where the clamped line no longer lies under the mouse.
    if (IsDragged() || HitTest(editor, point))
        return YStdCursor::ArrowLR;
    return std::nullopt;
}
