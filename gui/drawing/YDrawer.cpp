/*
 * Forwards drawing calls to the inner drawer with this drawer's offset added to the coordinates,
 * and drops them when there is no inner drawer. The clip rectangle and paint state are not stored
 * here: they are read from and written to the inner drawer, so everyone painting into it shares
 * them. Text takes its own path: DrawAlignedText adds the offset and picks the shadow, then calls
 * the text slots, which pass the rectangle on as it is. ClipRectGuard works on top of the clip
 * calls, saving the rectangle when it is built and putting it back when it is destroyed.
 */
#include "gui/drawing/YDrawer.h"

#include <algorithm>

#include "gui/drawing/YPixelRules.h"

int32_t YDrawer::GetWidth()
{
    // An override of 0 means none. Without one, the width is what remains to the right of the
    // offset: an inner width of 800 and an offset of 100 give 700.
    if (widthOverride_ != 0)
        return widthOverride_;
    return inner_ ? inner_->GetWidth() - offsetX_ : 0;
}

int32_t YDrawer::GetHeight()
{
    if (heightOverride_ != 0)
        return heightOverride_;
    return inner_ ? inner_->GetHeight() - offsetY_ : 0;
}

uint8_t YDrawer::GetPaintState()
{
    return inner_ ? inner_->GetPaintState() : 0;
}

void YDrawer::SetPaintState(uint8_t state)
{
    if (inner_)
        inner_->SetPaintState(state);
}

YRect YDrawer::GetClipRect()
{
    // Rectangles are inclusive, so a right edge of -1 with a left edge of 0 is empty: without an
    // inner drawer nothing is visible.
    if (!inner_)
        return YRect{0, 0, -1, -1};
    const YRect r = inner_->GetClipRect();
    // The reverse of the shift in SetClipRect, so a rectangle read here can be set again
    // unchanged. With an offset of 100, an inner clip from 100 to 299 reads as 0 to 199.
    return YRect{r.left - offsetX_, r.top - offsetY_, r.right - offsetX_, r.bottom - offsetY_};
}

void YDrawer::SetClipRect(const YRect& rect)
{
    if (inner_)
        inner_->SetClipRect(Shifted(rect));
}

void YDrawer::PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    if (inner_)
        inner_->PatBlt(Shifted(destination), source, sourceRect, alpha, op);
}

void YDrawer::BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op)
{
    if (inner_)
        inner_->BitBlt(Shifted(destination), source, sourcePoint, alpha, op);
}

void YDrawer::AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op)
{
    if (inner_)
        inner_->AlphaMask(Shifted(destination), mask, maskPoint, color, op);
}

void YDrawer::StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    if (inner_)
        inner_->StretchBlt(Shifted(destination), source, sourceRect, alpha, op);
}

void YDrawer::StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    if (inner_)
        inner_->StretchBltH(Shifted(destination), source, sourceRect, alpha, op);
}

void YDrawer::StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    if (inner_)
        inner_->StretchBltV(Shifted(destination), source, sourceRect, alpha, op);
}

void YDrawer::AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                             YColorOp op)
{
    // No shift here: DrawAlignedText has already moved the rectangle, and a second shift would
    // count the offset twice.
    if (inner_)
        inner_->AlignedTextOut(font, rect, text, alignment, color, op);
}

void YDrawer::ShadowedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                              YColor shadowColor, YColorOp op)
{
    // Handed on whole rather than as two calls, so that an inner drawer able to lay the text out
    // once for both can do so.
    if (inner_)
    {
        inner_->ShadowedTextOut(font, rect, text, alignment, color, shadowColor, op);
        return;
    }
    // Reached without an inner drawer, where the base AlignedTextOut paints nothing, so it has
    // effect only in a class that overrides that slot. The shadow goes first so that the text
    // lands on top of it.
    AlignedTextOut(font, YRect{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1}, text, alignment,
                   shadowColor, op);
    AlignedTextOut(font, rect, text, alignment, color, op);
}

void YDrawer::LineTo(const YPoint& point, const YPen& pen)
{
    // Points are shifted as they are sent and none is kept here, so a SetOffset in the middle of a
    // strip moves only the points that follow.
    if (inner_)
        inner_->LineTo(Shifted(point), pen);
}

void YDrawer::Line(const YPoint& from, const YPoint& to, const YPen& pen)
{
    if (inner_)
        inner_->Line(Shifted(from), Shifted(to), pen);
}

void YDrawer::LineToF(const YPointF& point, const YPen& pen)
{
    if (inner_)
        inner_->LineToF(Shifted(point), pen);
}

void YDrawer::LineToF(const YPointF& from, const YPointF& to, const YPen& pen)
{
    if (inner_)
        inner_->LineToF(Shifted(from), Shifted(to), pen);
}

void YDrawer::LineToF()
{
    if (inner_)
        inner_->LineToF();
}

void YDrawer::Rectangle(YRect rect, YColor color, YColorOp op)
{
    if (inner_)
        inner_->Rectangle(Shifted(rect), color, op);
}

void YDrawer::FillRectangle(YRect rect, YColor color, YColorOp op)
{
    if (inner_)
        inner_->FillRectangle(Shifted(rect), color, op);
}

void YDrawer::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op)
{
    if (inner_)
        inner_->FillRectangleGradient(Shifted(rect), first, second, direction, op);
}

void YDrawer::RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (inner_)
        inner_->RoundRectangle(Shifted(rect), radius, color, op);
}

void YDrawer::FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (inner_)
        inner_->FillRoundRectangle(Shifted(rect), radius, color, op);
}

void YDrawer::Circle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    if (inner_)
        inner_->Circle(Shifted(centre), radius, color, op);
}

void YDrawer::FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    if (inner_)
        inner_->FillCircle(Shifted(centre), radius, color, op);
}

void YDrawer::FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op)
{
    if (inner_)
        inner_->FillTriangle(Shifted(a), Shifted(b), Shifted(c), color, op);
}

void YDrawer::PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset)
{
    // The shift goes into the offset argument, which spares copying the point array. The other
    // array slots below do the same.
    if (inner_)
        inner_->PolyLine(points, pen, Shifted(offset));
}

void YDrawer::PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    if (inner_)
        inner_->PolyLineF(points, pen, Shifted(offset));
}

void YDrawer::FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    if (inner_)
        inner_->FillPolygon(points, color, op, Shifted(offset));
}

void YDrawer::FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    if (inner_)
        inner_->FillPolygon(points, color, op, Shifted(offset));
}

void YDrawer::PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    if (inner_)
        inner_->PaintHorizontalPolyLine(points, pen, Shifted(offset));
}

void YDrawer::PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                                   const YPoint& offset)
{
    // Neither the points nor the baseline is shifted here; the drawer's shift travels in the
    // offset argument alone.
    if (inner_)
        inner_->PaintHorizontalGraph(points, baseline, color, op, Shifted(offset));
}

void YDrawer::PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color, YColorOp op,
                                           const YPoint& offset)
{
    if (inner_)
        inner_->PaintHorizontalIntervalGraph(upper, lower, color, op, Shifted(offset));
}

void YDrawer::SetPixel(const YPoint& point, YColor color)
{
    if (inner_)
        inner_->SetPixel(Shifted(point), color);
}

void YDrawer::DrawAlignedText(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                              YColorOp op)
{
    rect = Shifted(rect);
    // The shadow's alpha comes from the text's alpha together with the drawer's setting; a result
    // of 0 skips the shadow.
    const uint8_t shadow = YPixelRules::Weight(color.a, textShadowAlpha_);
    // Line height and vertical space count together: 9 + 1 stays without a shadow, 9 + 2 gets one.
    if (shadow != 0 && font.GetLineHeight() + font.GetVerticalSpace() >= 11)
    {
        const YColor inverted(uint8_t(255 - color.r), uint8_t(255 - color.g), uint8_t(255 - color.b), shadow);
        ShadowedTextOut(font, rect, text, alignment, color, inverted, op);
        return;
    }
    AlignedTextOut(font, rect, text, alignment, color, op);
}

YDrawer::ClipRectGuard::~ClipRectGuard()
{
    // Set only once the clip was really changed, so a guard whose rectangles all came out empty
    // leaves the drawer alone. The saved rectangle is in the drawer's own coordinates, so the
    // offset must not change while a guard lives.
    if (restore_)
    {
        restore_ = false;
        drawer_.SetClipRect(saved_);
    }
}

void YDrawer::ClipRectGuard::IntersectClipRect(const YRect& rect, bool intersect)
{
    // Each call starts again from the saved rectangle, not from the current clip, so calls on one
    // guard replace each other instead of narrowing further. With a saved range of 0 to 99, asking
    // for 50 to 149 gives 50 to 99.
    YRect r = rect;
    if (intersect)
    {
        r.left = std::max(r.left, saved_.left);
        r.top = std::max(r.top, saved_.top);
        r.right = std::min(r.right, saved_.right);
        r.bottom = std::min(r.bottom, saved_.bottom);
    }
    // A clip set by an earlier call stays in force here, so callers must test IsEmpty and skip
    // their drawing.
    if (r.IsEmpty())
    {
        empty_ = true;
        return;
    }
    empty_ = false;
    restore_ = true;
    drawer_.SetClipRect(r);
}
