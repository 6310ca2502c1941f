/*
 * Paints a static panel in three layers: the border lines, a vertical gradient in the area they
 * leave, and the base class's content on top. The setters only store values, which the next Paint
 * reads; an explicit colour wins over a scaled standard one. Once SetActive has cleared the static
 * look, the cursor is a link. A left press goes to OnClick.
 */
#include "gui/widgets/YPanelGradient.h"

#include <algorithm>

#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YPen.h"

namespace
{
// Limits before the cast, since a float outside the range of uint8_t has no defined conversion:
// 200 * 2.0 = 400 becomes 255, a negative result or not a number becomes 0.
uint8_t ScaleChannel(uint8_t channel, float factor) noexcept
{
    const float scaled = float(channel) * factor;
    return scaled >= 255.0f ? 255 : scaled > 0.0f ? uint8_t(scaled) : 0;
}
} // namespace

YPanelGradient::YPanelGradient(YControl* parent, const YString& identifier, const YContent& content)
    : YStatic(parent, identifier, content, false)
{
    SetControlType(YControlType::NoBackground);
    SetLayoutRatio(YPoint{100, 100});
}

void YPanelGradient::SetActive()
{
    EditFlags().staticLook = false;
}

void YPanelGradient::SetTopColorIndex(YStdColor index, float factor) noexcept
{
    topIndex_ = index;
    topFactor_ = factor;
}

void YPanelGradient::SetBottomColorIndex(YStdColor index, float factor) noexcept
{
    bottomIndex_ = index;
    bottomFactor_ = factor;
}

void YPanelGradient::SetBorder(Side side, std::optional<YStdColor> color, float factor) noexcept
{
    borderIndex_[side] = color;
    borderFactor_[side] = factor;
}

int32_t YPanelGradient::ProcessMessage(const YControlMessage& message)
{
    // The press stays unhandled, so the window behind still sees it.
    if (message.kind == YMessageKind::LeftDown)
    {
        OnClick();
        return 0;
    }
    return YStatic::ProcessMessage(message);
}

YStdCursor YPanelGradient::GetCursorAt(YPoint point, YCursor*& cursor)
{
    if (Flags().staticLook)
        return YStatic::GetCursorAt(point, cursor);
    return YStdCursor::Link;
}

YColor YPanelGradient::ScaledStdColor(YStdColor index, float factor, uint8_t state)
{
    YColor color = GetStyle().GetStdColor(index, this, state);
    color.r = ScaleChannel(color.r, factor);
    color.g = ScaleChannel(color.g, factor);
    color.b = ScaleChannel(color.b, factor);
    return color;
}

void YPanelGradient::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const uint8_t state = GetDrawState();
    YRect r = GetContentRect();
    auto line = [&](Side side, YPoint from, YPoint to)
    {
        if (!borderIndex_[side])
            return false;
        drawer.Line(from, to,
                    YPen{ScaledStdColor(*borderIndex_[side], borderFactor_[side], state), YColorOp::Alphablend, 1});
        return true;
    };
    // Each line that is drawn moves its edge in by one pixel, so the later lines and the gradient
    // keep off it.
    if (line(Left, YPoint{r.left, r.top}, YPoint{r.left, r.bottom}))
        ++r.left;
    if (line(Top, YPoint{r.left, r.top}, YPoint{r.right, r.top}))
        ++r.top;
    if (line(Right, YPoint{r.right, r.top}, YPoint{r.right, r.bottom}))
        --r.right;
    if (line(Bottom, YPoint{r.left, r.bottom}, YPoint{r.right, r.bottom}))
        --r.bottom;

    // Alpha only tells whether an explicit colour is set; the fill itself is opaque, so both
    // alphas become 255 afterwards.
    YColor top = topColor_.a != 0 ? topColor_ : ScaledStdColor(topIndex_, topFactor_, state);
    YColor bottom = bottomColor_.a != 0 ? bottomColor_ : ScaledStdColor(bottomIndex_, bottomFactor_, state);
    top.a = 255;
    bottom.a = 255;
    if (!r.IsEmpty())
        drawer.FillRectangleGradient(r, top, bottom, 2, YColorOp::Alphablend);
    YStatic::Paint(drawer);
}
