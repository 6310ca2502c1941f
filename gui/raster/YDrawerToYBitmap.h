#pragma once

#include <cstdint>

#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YPen.h"
#include "gui/drawing/YRect.h"
#include "gui/raster/YPolygonEdges.h"

struct YTextLayout;
struct YScalarRows;
struct YSse2Rows;

// The row kernels of the blits, masks and stretched blits (YRasterRows.h):
// SSE2 wherever the target has it, which x86-64 always does.
#if defined(__SSE2__)
using YRasterRows = YSse2Rows;
#else
using YRasterRows = YScalarRows;
#endif

// The software drawer: paints into a YBitmap (not owned) through the pixel
// loops of the rasteriser. Every loop is a template with one instance per
// colour operation (Alphablend .. AddAndOverflow), so the pixel rule is
// compiled into it; a slot picks the instance once per call, and None or an
// unknown operation draws nothing. The loops clip to the bitmap's clip
// rectangle, which the drawer keeps inside the bitmap, and test no other
// bound. Clip rectangle and pens live in the bitmap, so two drawers on one
// bitmap share them. GUI thread only.
class YDrawerToYBitmap : public YDrawer
{
public:
    YDrawerToYBitmap() = default;
    explicit YDrawerToYBitmap(YBitmap* target) noexcept : target_(target) {}

    YBitmap* GetTarget() const noexcept { return target_; }
    // Setting another target keeps the strip count.
    void SetTarget(YBitmap* target) noexcept { target_ = target; }

    int32_t GetWidth() override;
    int32_t GetHeight() override;
    YRect GetClipRect() override;
    // Limits the rectangle to the bitmap; an empty result makes every later
    // operation draw nothing until the clip is set again.
    void SetClipRect(const YRect& rect) override;

    void PatBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    // Copy copies the source pixels unchanged, alpha included, whatever the alpha.
    void BitBlt(YRect destination, const YBitmap& source, YPoint sourcePoint, uint8_t alpha, YColorOp op) override;
    void AlphaMask(YRect destination, const YAlphaMask& mask, YPoint maskPoint, YColor color, YColorOp op) override;
    void StretchBlt(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void StretchBltH(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void StretchBltV(YRect destination, const YBitmap& source, YRect sourceRect, uint8_t alpha, YColorOp op) override;
    void AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                        YColorOp op) override;
    void ShadowedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                         YColor shadowColor, YColorOp op) override;
    void LineTo(const YPoint& point, const YPen& pen) override;
    void Line(const YPoint& from, const YPoint& to, const YPen& pen) override;
    void LineToF(const YPointF& point, const YPen& pen) override;
    void LineToF(const YPointF& from, const YPointF& to, const YPen& pen) override;
    void LineToF() override;
    void Rectangle(YRect rect, YColor color, YColorOp op) override;
    // Alphablend of an opaque colour is carried out as Copy.
    void FillRectangle(YRect rect, YColor color, YColorOp op) override;
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op) override;
    void RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op) override;
    void FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op) override;
    void Circle(YPoint centre, int32_t radius, YColor color, YColorOp op) override;
    void FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op) override;
    void FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op) override;
    void PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset) override;
    void PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset) override;
    void FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset) override;
    void FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset) override;
    void PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset) override;
    void PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                              const YPoint& offset) override;
    void PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color, YColorOp op,
                                      const YPoint& offset) override;
    // Writes the colour's four bytes into a pixel inside the clip rectangle.
    void SetPixel(const YPoint& point, YColor color) override;

    // The pixel loops, one instance per operation. Colours are read as
    // R, G, B and an alpha that the loop turns into each pixel's weight.

    // One column from y1 to y2 (either order) at the span weight.
    template <YColorOp Op>
    static void VerticalSpan(YBitmap& target, int32_t x, int32_t y1, int32_t y2, const YColor& color) noexcept;
    // Every pixel of the rectangle inside the clip at the span weight.
    template <YColorOp Op>
    static void FillRect(YBitmap& target, YRect rect, const YColor& color) noexcept;
    // Tiles the source rectangle over the destination, anchored at origin.
    template <YColorOp Op>
    static void PatBlt(YBitmap& target, YRect destination, const YBitmap& pattern, YRect sourceRect,
                       const YColor& color, YPoint origin) noexcept;
    // Rows names the row kernels (YScalarRows or YSse2Rows); a source that
    // is the target itself is drawn by YScalarRows in either case.
    template <YColorOp Op, class Rows = YRasterRows>
    static void BitBlt(YBitmap& target, YRect destination, const YBitmap& source, YPoint sourcePoint,
                       const YColor& color) noexcept;
    // Copies the clipped source rows unchanged and marks the target modified.
    static void CopyBlt(YBitmap& target, YRect destination, const YBitmap& source, YPoint sourcePoint) noexcept;
    template <YColorOp Op, class Rows = YRasterRows>
    static void AlphaMask(YBitmap& target, YRect destination, const YAlphaMask& mask, YPoint maskPoint,
                          const YColor& color, bool invert = false) noexcept;
    template <YColorOp Op, class Rows = YRasterRows>
    static void StretchBlt(YBitmap& target, const YRect& destination, const YBitmap& source, float sx1, float sy1,
                           float sx2, float sy2, const YColor& color) noexcept;
    // Stretched along x over the positions u1..u2, source rows r1..r2 repeated down.
    template <YColorOp Op, class Rows = YRasterRows>
    static void StretchBltH(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1, int32_t r2,
                            float u1, float u2, const YColor& color) noexcept;
    // Stretched along y over the positions u1..u2, source columns r1..r2 repeated across.
    template <YColorOp Op, class Rows = YRasterRows>
    static void StretchBltV(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1, int32_t r2,
                            float u1, float u2, const YColor& color) noexcept;
    template <YColorOp Op>
    static void AlignedTextOut(YBitmap& target, const YRect& rect, const YString& text, YFont& font,
                               YAlignment alignment, const YColor& color);
    // The text's layout serves its shadow too, one pixel right and down.
    template <YColorOp Op>
    static void ShadowedTextOut(YBitmap& target, const YRect& rect, const YString& text, YFont& font,
                                YAlignment alignment, const YColor& color, const YColor& shadowColor);
    // The glyphs of a prepared layout, moved by the shift.
    template <YColorOp Op>
    static void PaintTextGlyphs(YBitmap& target, const YColor& color, YTextLayout layout, YPoint shift);
    template <YColorOp Op>
    static void Line(YBitmap& target, YPoint from, YPoint to, const YColor& color) noexcept;
    template <YColorOp Op>
    static void LineTo(YBitmap& target, const YPoint& to, const YColor& color) noexcept;
    template <YColorOp Op>
    static void LineToFSegment(YBitmap& target, const YColor& color, double x0, double y0, double x1,
                               double y1) noexcept;
    template <YColorOp Op>
    static void LineToF(YBitmap& target, const YPointF& to, const YColor& color) noexcept;
    template <YColorOp Op>
    static void Rectangle(YBitmap& target, YRect rect, const YColor& color) noexcept;
    // The anti-aliased outline of a circle.
    template <YColorOp Op>
    static void Circle(YBitmap& target, const YPoint& centre, int32_t radius, const YColor& color) noexcept;
    // A disc with an anti-aliased rim.
    template <YColorOp Op>
    static void FillCircle(YBitmap& target, const YPoint& centre, int32_t radius, const YColor& color) noexcept;
    // Corners at p1 (top left) and p2 (bottom right), the radius limited to
    // half the width and height; straight sides at the colour's alpha,
    // anti-aliased corners.
    template <YColorOp Op>
    static void RoundRectangle(YBitmap& target, YPoint p1, YPoint p2, int32_t radius, const YColor& color) noexcept;
    template <YColorOp Op>
    static void FillRoundRectangle(YBitmap& target, YPoint p1, YPoint p2, int32_t radius, const YColor& color) noexcept;
    // The scan-line fill of an edge list (sorted in place) by the non-zero
    // winding rule, and the triangles and polygons that build such lists.
    template <YColorOp Op>
    static void FillEdgeList(YBitmap& target, YPolygonEdgeArray& edges, const YColor& color);
    template <YColorOp Op>
    static void FillTriangle(YBitmap& target, const YPoint& a, const YPoint& b, const YPoint& c, const YColor& color);
    template <YColorOp Op>
    static void FillPolygon(YBitmap& target, const YPointArray& points, const YPoint& offset, const YColor& color);
    template <YColorOp Op>
    static void FillPolygonF(YBitmap& target, const YPointFArray& points, const YPoint& offset, const YColor& color);
    template <YColorOp Op>
    static void PolyLine(YBitmap& target, const YPointArray& points, const YPoint& offset,
                         const YColor& color) noexcept;
    template <YColorOp Op>
    static void PolyLineF(YBitmap& target, const YPointFArray& points, const YPoint& offset,
                          const YColor& color) noexcept;

private:
    bool HasTarget() const noexcept { return target_ && !target_->IsEmpty() && !target_->IsPaletteForm(); }

    YBitmap* target_ = nullptr;
    int32_t stripCount_ = 0;
};
