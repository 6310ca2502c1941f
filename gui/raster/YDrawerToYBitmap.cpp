/*
 * Turns drawing calls, whose colour operation is a run-time value, into calls of the pixel loops
 * compiled for that operation. A typical method checks the target, lets DispatchColorOp pass a tag
 * whose type carries the operation, and calls the static template of the same kind on the target
 * bitmap. The loops not declared noexcept, for text and polygon fills, run inside YGuardedVoid.
 * Gradients are built on FillRectangle and graphs on FillPolygon. The drawer itself holds only the
 * target pointer and the strip count, which joins successive LineTo or LineToF calls until
 * LineToF() without arguments resets it.
 */
#include "gui/raster/YDrawerToYBitmap.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YException.h"
#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YRasterLines.h"
#include "gui/raster/YRasterPolygons.h"
#include "gui/raster/YRasterRound.h"
#include "gui/raster/YRasterStretch.h"
#include "gui/raster/YRasterText.h"
#include "sdk/signal/SigImage.h"

using YPixelRules::DispatchColorOp;

namespace
{
// Packs a blit's single opacity byte into the YColor that the shared loops take; the three colour
// channels stay at 255.
constexpr YColor White(uint8_t alpha) noexcept
{
    return YColor(255, 255, 255, alpha);
}

// Asks for the cache lines of a row that is about to be read and of one about to be written.
inline void PrefetchRow(const YColor* read, YColor* written, int32_t count) noexcept
{
    // Pixels per 64-byte cache line, 16 for a four-byte YColor. A row of 40 pixels is therefore
    // asked for at pixels 0, 16 and 32, once for reading and once for writing.
    constexpr int32_t kLine = 64 / int32_t(sizeof(YColor));
    for (int32_t i = 0; i < count; i += kLine)
    {
        // A prefetch is only a hint and changes no data; the second argument tells a read (0) from
        // a write (1), and 3 asks to keep the line in all cache levels.
        __builtin_prefetch(read + i, 0, 3);
        __builtin_prefetch(written + i, 1, 3);
    }
}
} // namespace

int32_t YDrawerToYBitmap::GetWidth()
{
    return target_ ? target_->GetWidth() : 0;
}

int32_t YDrawerToYBitmap::GetHeight()
{
    return target_ ? target_->GetHeight() : 0;
}

YRect YDrawerToYBitmap::GetClipRect()
{
    // Edges are inclusive, so a right edge of -1 against a left edge of 0 is an empty rectangle,
    // and loops from left to right or top to bottom do not run.
    return target_ ? target_->GetClipRect() : YRect{0, 0, -1, -1};
}

void YDrawerToYBitmap::SetClipRect(const YRect& rect)
{
    if (!target_)
        return;
    // The largest valid edge is the size minus one. On a bitmap 100 pixels wide, a request for
    // columns -5 to 200 becomes 0 to 99, while 150 to 200 becomes 150 to 99, which is empty. The
    // pixel loops and SetPixel rely on this limit to stay inside the bitmap.
    target_->SetClipRect(YRect{std::max(0, rect.left), std::max(0, rect.top),
                               std::min(target_->GetWidth() - 1, rect.right),
                               std::min(target_->GetHeight() - 1, rect.bottom)});
}

void YDrawerToYBitmap::PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op)
{
    // HasTarget asks for more than a pointer: an empty or palette-form target is refused too,
    // because the loops write YColor pixels.
    if (!HasTarget() || source.IsEmpty())
        return;
    // The tiles are anchored at the corner of the unclipped destination, so a clip that hides part
    // of it does not shift the pattern.
    const YPoint origin{destination.left, destination.top};
    DispatchColorOp(op, [&](auto tag)
                    { PatBlt<decltype(tag)::value>(*target_, destination, source, sourceRect, White(alpha), origin); });
}

void YDrawerToYBitmap::CopyBlt(YBitmap& target, YRect destination, const YBitmap& source, YPoint sourcePoint) noexcept
{
    // The rows are read below as YColor pixels, which a palette-form source does not offer. A true
    // result from ClipBlitRects ends the copy before any pixel is touched.
    if (source.IsEmpty() || source.IsPaletteForm() || target.ClipBlitRects(destination, source, sourcePoint))
        return;
    // The size is taken only after clipping, and the corners are inclusive: left 10 and right 19
    // give a width of 10.
    const int32_t width = destination.right - destination.left + 1;
    const int32_t height = destination.bottom - destination.top + 1;
    const YColor* from = source.GetRow(sourcePoint.y) + sourcePoint.x;
    YColor* to = target.GetRow(destination.top) + destination.left;
    // When the copied width equals both bitmap widths, the rows follow each other without gaps in
    // both, so one image copy with equal strides moves the whole block.
    if (width == source.GetWidth() && width == target.GetWidth())
        sig::ImageCopy4(reinterpret_cast<const uint8_t*>(from), width * int32_t(sizeof(YColor)),
                        reinterpret_cast<uint8_t*>(to), width * int32_t(sizeof(YColor)), width, height);
    else
    {
        // Each row of a part of a bitmap starts in another page, where the
        // processor does not fetch ahead by itself: the next row is asked for
        // while this one is copied.
        for (int32_t y = 0; y < height; ++y, from += source.GetWidth(), to += target.GetWidth())
        {
            // The last row has no successor, so the test keeps the row pointers from being
            // advanced past the block just for a prefetch.
            if (y + 1 < height)
                PrefetchRow(from + source.GetWidth(), to + target.GetWidth(), width);
            std::memcpy(to, from, size_t(width) * sizeof(YColor));
        }
    }
    // The pixels were written through plain row pointers, so the bitmap is told of the change
    // here; the early return above leaves it unmarked.
    target.SetModified();
}

void YDrawerToYBitmap::BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op)
{
    if (!HasTarget())
        return;
    // Copy is taken out before the dispatch because it needs no weight per pixel; alpha plays no
    // part on this path.
    if (op == YColorOp::Copy)
    {
        YGuardedVoid("YDrawerToYBitmap::BitBlt", [&] { CopyBlt(*target_, destination, source, sourcePoint); });
        return;
    }
    DispatchColorOp(op, [&](auto tag)
                    { BitBlt<decltype(tag)::value>(*target_, destination, source, sourcePoint, White(alpha)); });
}

void YDrawerToYBitmap::AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op, [&](auto tag)
                    { AlphaMask<decltype(tag)::value>(*target_, destination, mask, maskPoint, color, false); });
}

void YDrawerToYBitmap::StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha,
                                  YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op,
                    [&](auto tag)
                    {
                        StretchBlt<decltype(tag)::value>(*target_, destination, source, float(sourceRect.left),
                                                         float(sourceRect.top), float(sourceRect.right),
                                                         float(sourceRect.bottom), White(alpha));
                    });
}

void YDrawerToYBitmap::StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha,
                                   YColorOp op)
{
    if (!HasTarget() || source.IsEmpty())
        return;
    DispatchColorOp(op,
                    [&](auto tag)
                    {
                        // Rows go in as whole numbers because they are repeated, columns as
                        // floating positions because they are interpolated along x. StretchBltV
                        // passes the two pairs the other way round.
                        StretchBltH<decltype(tag)::value>(*target_, destination, source, sourceRect.top,
                                                          sourceRect.bottom, float(sourceRect.left),
                                                          float(sourceRect.right), White(alpha));
                    });
}

void YDrawerToYBitmap::StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha,
                                   YColorOp op)
{
    if (!HasTarget() || source.IsEmpty())
        return;
    DispatchColorOp(op,
                    [&](auto tag)
                    {
                        StretchBltV<decltype(tag)::value>(*target_, destination, source, sourceRect.left,
                                                          sourceRect.right, float(sourceRect.top),
                                                          float(sourceRect.bottom), White(alpha));
                    });
}

void YDrawerToYBitmap::AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                                      YColorOp op)
{
    if (!HasTarget())
        return;
    // Unlike the blit loops above, the text loops are not noexcept, so the dispatch runs inside
    // the guard.
    YGuardedVoid("YDrawerToYBitmap::AlignedTextOut",
                 [&]
                 {
                     DispatchColorOp(
                         op, [&](auto tag)
                         { AlignedTextOut<decltype(tag)::value>(*target_, rect, text, font, alignment, color); });
                 });
}

void YDrawerToYBitmap::ShadowedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                                       YColor shadowColor, YColorOp op)
{
    if (!HasTarget())
        return;
    YGuardedVoid("YDrawerToYBitmap::AlignedTextOut",
                 [&]
                 {
                     DispatchColorOp(op,
                                     [&](auto tag) {
                                         ShadowedTextOut<decltype(tag)::value>(*target_, rect, text, font, alignment,
                                                                               color, shadowColor);
                                     });
                 });
}

void YDrawerToYBitmap::LineTo(const YPoint& point, const YPen& pen)
{
    if (!target_)
        return;
    // The first point of a strip only places the pen; later points draw from it. After a reset,
    // LineTo(A) stores A and LineTo(B) draws from A to B.
    if (stripCount_ <= 0)
        target_->Pen() = point;
    else if (HasTarget())
        DispatchColorOp(pen.op, [&](auto tag) { LineTo<decltype(tag)::value>(*target_, point, pen.color); });
    // The count rises even when the target is empty or in palette form and nothing was drawn; only
    // a null target leaves it as it was.
    ++stripCount_;
}

void YDrawerToYBitmap::Line(const YPoint& from, const YPoint& to, const YPen& pen)
{
    if (!HasTarget())
        return;
    DispatchColorOp(pen.op, [&](auto tag) { Line<decltype(tag)::value>(*target_, from, to, pen.color); });
}

void YDrawerToYBitmap::LineToF(const YPointF& point, const YPen& pen)
{
    if (!target_)
        return;
    // The same strip rule as in LineTo, but with the bitmap's floating-point pen, so fractional
    // positions are kept between calls.
    if (stripCount_ <= 0)
        target_->PenF() = point;
    else if (HasTarget())
        DispatchColorOp(pen.op, [&](auto tag) { LineToF<decltype(tag)::value>(*target_, point, pen.color); });
    ++stripCount_;
}

void YDrawerToYBitmap::LineToF(const YPointF& from, const YPointF& to, const YPen& pen)
{
    if (!HasTarget())
        return;
    // Both ends are given, so this overload neither reads nor changes the strip count.
    DispatchColorOp(pen.op, [&](auto tag)
                    { LineToFSegment<decltype(tag)::value>(*target_, pen.color, from.x, from.y, to.x, to.y); });
}

void YDrawerToYBitmap::LineToF()
{
    // Ends the current strip for LineTo as well as LineToF. Without this call the next shape's
    // first point would be joined to the pen instead of starting afresh.
    stripCount_ = 0;
}

void YDrawerToYBitmap::Rectangle(YRect rect, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op, [&](auto tag) { Rectangle<decltype(tag)::value>(*target_, rect, color); });
}

void YDrawerToYBitmap::FillRectangle(YRect rect, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    // At alpha 255 a blend leaves nothing of the old pixel, so the plain fill gives the same
    // picture with less work. Alpha 254 still goes through the blending loop.
    if (op == YColorOp::Alphablend && color.a == 255)
        op = YColorOp::Copy;
    if (op == YColorOp::Copy)
    {
        YGuardedVoid("YDrawerToYBitmap::FillRectangle", [&] { target_->FillRect(rect, color); });
        return;
    }
    DispatchColorOp(op, [&](auto tag) { FillRect<decltype(tag)::value>(*target_, rect, color); });
}

void YDrawerToYBitmap::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op)
{
    if (rect.IsEmpty() || !HasTarget())
        return;
    YGuardedVoid(
        "YDrawerToYBitmap::FillRectangleGradient",
        [&]
        {
            const YRect clip = GetClipRect();
            // Only direction 1 runs from left to right; every other value runs from top to bottom.
            const bool horizontal = direction == 1;
            const int32_t from = horizontal ? rect.left : rect.top;
            const int32_t to = horizontal ? rect.right : rect.bottom;
            // The distance between the first and last band, computed in 64 bits so that far-apart
            // edges cannot overflow. The minimum of 1 avoids a division by zero for a rectangle
            // one band thick, which then gets the first colour.
            const int64_t span = std::max<int64_t>(int64_t(to) - from, 1);
            // Only the visible bands are visited, but each position is still measured from the
            // rectangle's own edge, so clipping does not change the colours.
            const int32_t begin = std::max(horizontal ? clip.left : clip.top, from);
            const int32_t end = std::min(horizontal ? clip.right : clip.bottom, to);
            for (int32_t i = begin; i <= end; ++i)
            {
                // Maps the band to a weight from 0 to 255. For rows 10 to 20 the span is 10: row
                // 10 gives 0, row 15 gives 5 * 255 / 10 = 127, and row 20 gives 255.
                const uint32_t u = uint32_t(((int64_t(i) - from) * 255) / span);
                const YColor band(YPixelRules::Mix(first.r, second.r, u), YPixelRules::Mix(first.g, second.g, u),
                                  YPixelRules::Mix(first.b, second.b, u), YPixelRules::Mix(first.a, second.a, u));
                // Each band goes through the public method, so the choice between plain fill and
                // blend is made per band; a gradient that fades out can use both.
                FillRectangle(horizontal ? YRect{i, rect.top, i, rect.bottom} : YRect{rect.left, i, rect.right, i},
                              band, op);
            }
        });
}

void YDrawerToYBitmap::RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op,
                    [&](auto tag)
                    {
                        RoundRectangle<decltype(tag)::value>(*target_, YPoint{rect.left, rect.top},
                                                             YPoint{rect.right, rect.bottom}, radius, color);
                    });
}

void YDrawerToYBitmap::FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op,
                    [&](auto tag)
                    {
                        FillRoundRectangle<decltype(tag)::value>(*target_, YPoint{rect.left, rect.top},
                                                                 YPoint{rect.right, rect.bottom}, radius, color);
                    });
}

void YDrawerToYBitmap::Circle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op, [&](auto tag) { Circle<decltype(tag)::value>(*target_, centre, radius, color); });
}

void YDrawerToYBitmap::FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    DispatchColorOp(op, [&](auto tag) { FillCircle<decltype(tag)::value>(*target_, centre, radius, color); });
}

void YDrawerToYBitmap::FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op)
{
    if (!HasTarget())
        return;
    YGuardedVoid(
        "YDrawerToYBitmap::FillTriangle",
        [&] { DispatchColorOp(op, [&](auto tag) { FillTriangle<decltype(tag)::value>(*target_, a, b, c, color); }); });
}

void YDrawerToYBitmap::FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    if (!HasTarget())
        return;
    YGuardedVoid("YDrawerToYBitmap::FillPolygon",
                 [&] {
                     DispatchColorOp(op, [&](auto tag)
                                     { FillPolygon<decltype(tag)::value>(*target_, points, offset, color); });
                 });
}

void YDrawerToYBitmap::FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    if (!HasTarget())
        return;
    YGuardedVoid("YDrawerToYBitmap::FillPolygon",
                 [&] {
                     // Fractional points have their own loop. The offset is handed over
                     // separately, so the caller's array stays unchanged.
                     DispatchColorOp(op, [&](auto tag)
                                     { FillPolygonF<decltype(tag)::value>(*target_, points, offset, color); });
                 });
}

void YDrawerToYBitmap::PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset)
{
    if (!HasTarget())
        return;
    DispatchColorOp(pen.op, [&](auto tag) { PolyLine<decltype(tag)::value>(*target_, points, offset, pen.color); });
}

void YDrawerToYBitmap::PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    if (!HasTarget())
        return;
    DispatchColorOp(pen.op, [&](auto tag) { PolyLineF<decltype(tag)::value>(*target_, points, offset, pen.color); });
}

void YDrawerToYBitmap::PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    // Nothing is gained here from the points' order along x; the general polyline draws them.
    PolyLineF(points, pen, offset);
}

void YDrawerToYBitmap::PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                                            const YPoint& offset)
{
    const int32_t count = points.Count();
    if (count < 2)
        return;
    YGuardedVoid("YDrawerToYBitmap::PaintHorizontalGraph",
                 [&]
                 {
                     // The outline is closed along the baseline, right end first, so that it does
                     // not cross itself. Points (0,5) and (10,3) with baseline 20 gain (10,20) and
                     // then (0,20). The offset moves the baseline too, as these are ordinary
                     // points of the polygon.
                     const YPointF last{points[count - 1].x, double(baseline)};
                     const YPointF first{points[0].x, double(baseline)};
                     points.Add(last);
                     points.Add(first);
                     try
                     {
                         FillPolygon(points, color, op, offset);
                     }
                     catch (...)
                     {
                         // The caller's array is borrowed as working space, so the two extra
                         // points are removed on failure as well, before the exception travels on
                         // to the guard.
                         points.SetCount(count);
                         points.Resize();
                         throw;
                     }
                     points.SetCount(count);
                     points.Resize();
                 });
}

void YDrawerToYBitmap::PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color,
                                                    YColorOp op, const YPoint& offset)
{
    const int32_t count = upper.Count();
    if (count < 2)
        return;
    YGuardedVoid("YDrawerToYBitmap::PaintHorizontalIntervalGraph",
                 [&]
                 {
                     try
                     {
                         // The lower curve is appended backwards so that the outline runs out
                         // along the upper curve and back along the lower one: u0, u1, u2 with l0,
                         // l1 becomes u0, u1, u2, l1, l0. Adding stands inside the try so that a
                         // partly extended array is also cut back.
                         for (int32_t i = lower.Count() - 1; i >= 0; --i)
                             upper.Add(lower[i]);
                         FillPolygon(upper, color, op, offset);
                     }
                     catch (...)
                     {
                         upper.SetCount(count);
                         upper.Resize();
                         throw;
                     }
                     // Cuts the array back to the caller's own points; count was read before
                     // anything was added.
                     upper.SetCount(count);
                     upper.Resize();
                 });
}

void YDrawerToYBitmap::SetPixel(const YPoint& point, YColor color)
{
    if (!HasTarget())
        return;
    const YRect& clip = target_->GetClipRect();
    // All four clip edges are inclusive. As SetClipRect keeps them within the bitmap, this test
    // also guards the row access below.
    if (point.x < clip.left || point.x > clip.right || point.y < clip.top || point.y > clip.bottom)
        return;
    // The pixel is replaced outright, alpha included, with no colour operation applied.
    target_->GetRow(point.y)[point.x] = color;
}
