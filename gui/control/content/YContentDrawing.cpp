/*
 * Fits images into rectangles and draws them, and draws aligned text. An image request first clips
 * its source to the image, then FitImageRect finds the target, and the size of that target decides
 * between a plain blit and a stretched one. A bitmap to be painted in one colour is reduced to its
 * alpha mask and takes the mask's path. Nothing is kept between calls.
 */
#include "gui/control/content/YContentDrawing.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "gui/drawing/YPixelRules.h"

namespace
{
// Edges are inclusive, hence the + 1: left 10 and right 19 make 10 pixels.
int32_t Width(const YRect& r) noexcept
{
    return r.right - r.left + 1;
}

int32_t Height(const YRect& r) noexcept
{
    return r.bottom - r.top + 1;
}

// Start of an extent placed in [first, last] by its near and far bits.
int32_t PlaceAlong(int32_t first, int32_t last, int32_t extent, bool nearSide, bool farSide) noexcept
{
    // The near bit wins when both are set. In 0 to 9, an extent of 4 starts at 0 when near, 6 when
    // far and 3 when centred; an odd remainder leaves the extra pixel on the far side.
    if (nearSide)
        return first;
    if (farSide)
        return last - extent + 1;
    return first + (last - first + 1 - extent) / 2;
}

// The source clipped to the image; empty when nothing of it lies inside.
YRect ClipSource(const YRect& source, int32_t width, int32_t height) noexcept
{
    // A source wholly outside gives crossed edges: left 20 in an image 16 wide yields right 15.
    return YRect{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, width - 1),
                 std::min(source.bottom, height - 1)};
}

// The source clipped to the image and where it goes in the destination;
// false when nothing is to be drawn.
bool PlaceSource(const YRect& destination, const YRect& source, const YBaseBitmap& image, uint8_t flags, YRect& from,
                 YRect& to) noexcept
{
    from = ClipSource(source, image.GetWidth(), image.GetHeight());
    if (from.IsEmpty() || destination.IsEmpty())
        return false;
    // The clipped size is what gets fitted. A thin image can shrink to nothing: 100 by 1 into 10
    // by 10 gives a height of 1 * 10 / 100 = 0, and nothing is drawn.
    to = FitImageRect(destination, YSize{Width(from), Height(from)}, flags);
    return !to.IsEmpty();
}

bool SameSize(const YRect& a, const YRect& b) noexcept
{
    return Width(a) == Width(b) && Height(a) == Height(b);
}

// A bitmap of the colour whose alpha is the mask's coverage.
YBitmap TintedCopy(const YAlphaMask& mask, const YRect& source, YColor color)
{
    YBitmap copy(Width(source), Height(source));
    for (int32_t y = 0; y < copy.GetHeight(); ++y)
    {
        // Rows are indexed through raw pointers, so the source must already lie inside the mask,
        // as PlaceSource ensures.
        const uint8_t* coverage = mask.GetRow(source.top + y) + source.left;
        YColor* row = copy.GetRow(y);
        for (int32_t x = 0; x < copy.GetWidth(); ++x)
            row[x] = YColor(color.r, color.g, color.b, coverage[x]);
    }
    return copy;
}
} // namespace

YRect FitImageRect(const YRect& destination, YSize size, uint8_t flags) noexcept
{
    using namespace YImagePlacement;
    // 64 bits keep the products of two extents below from overflowing.
    const int64_t roomX = Width(destination);
    const int64_t roomY = Height(destination);
    int64_t w = size.width;
    int64_t h = size.height;
    // Cross products compare the two ratios without fractions. For 200 by 50 into 100 by 40, 8000
    // > 5000, so the width is the limit and the height becomes 50 * 100 / 200 = 25.
    if (w > roomX || h > roomY)
    {
        // Shrinks along the axis that runs out first.
        if (w * roomY > h * roomX)
        {
            h = w > 0 ? h * roomX / w : 0;
            w = roomX;
        }
        else
        {
            w = h > 0 ? w * roomY / h : 0;
            h = roomY;
        }
    }
    // Applied after shrinking, so filling one axis gives up the proportions: 10 by 10 with
    // FillWidth in 100 by 40 becomes 100 by 10.
    if (flags & FillWidth)
        w = roomX;
    if (flags & FillHeight)
        h = roomY;
    const int32_t left = PlaceAlong(destination.left, destination.right, int32_t(w), flags & Left, flags & Right);
    const int32_t top = PlaceAlong(destination.top, destination.bottom, int32_t(h), flags & Top, flags & Bottom);
    return YRect{left, top, left + int32_t(w) - 1, top + int32_t(h) - 1};
}

void DrawBitmapInRect(YDrawer& drawer, const YRect& destination, const YBitmap& bitmap, const YRect& source,
                      uint8_t flags, uint8_t alpha, YColorOp op)
{
    YRect from;
    YRect to;
    if (!PlaceSource(destination, source, bitmap, flags, from, to))
        return;
    if (SameSize(to, from))
        drawer.BitBlt(to, bitmap, YPoint{from.left, from.top}, alpha, op);
    else
        drawer.StretchBlt(to, bitmap, from, alpha, op);
}

void DrawBitmapFitted(YDrawer& drawer, const YRect& destination, const YAlphaMask& mask, const YRect& source,
                      uint8_t flags, YColor color, YColorOp op)
{
    YRect from;
    YRect to;
    if (!PlaceSource(destination, source, mask, flags, from, to))
        return;
    if (SameSize(to, from))
        drawer.AlphaMask(to, mask, YPoint{from.left, from.top}, color, op);
    else
    {
        const YBitmap tinted = TintedCopy(mask, from, color);
        // The copy holds only the cut-out source, so it is read from 0, 0. Its alpha is coverage
        // alone, which is why the colour's own alpha is passed here.
        drawer.StretchBlt(to, tinted, YRect{0, 0, Width(from) - 1, Height(from) - 1}, color.a, op);
    }
}

void DrawBitmapFitted(YDrawer& drawer, const YRect& destination, const YBitmap& bitmap, const YRect& source,
                      uint8_t flags, YColor color, YColorOp op)
{
    if (bitmap.IsEmpty())
        return;
    YAlphaMask mask;
    bitmap.ExtractAlpha(mask);
    DrawBitmapFitted(drawer, destination, mask, source, flags, color, op);
}

void AlignedTextOut(YDrawer& drawer, YFont& font, const YRect& rect, const YString& text, uint8_t flags,
                    YColor color) noexcept
{
    if (color.a == 0)
        return;
    // The guard is needed because an exception leaving a noexcept function would terminate the
    // program.
    YGuardedVoid("YDrawer::AlignedTextOut",
                 [&] { drawer.DrawAlignedText(font, rect, text, YAlignment(flags), color, YColorOp::Alphablend); });
}
