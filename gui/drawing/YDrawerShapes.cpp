// The composite pictures of the drawer: bitmap fills, nine-part bitmaps,
// mirrored and kind-picked gradients and style shapes. They draw only through
// the drawer's slots, so offsets, clipping and pixel rules apply to each part.
#include <algorithm>

#include "framework/core/YException.h"
#include "gui/drawing/YDrawer.h"

void YDrawer::DrawBitmapFill(const YRect& destination, const YBitmap& bitmap, const YRect& source, YBitmapFill fill,
                             uint8_t alpha, YColorOp op)
{
    // The flag is tested before the switch, so a combined value such as 5 (Disabled with HPattern)
    // returns quietly instead of reaching the throw. An empty bitmap also returns before the fill
    // value is checked.
    if (bitmap.IsEmpty() || IsBitmapFillDisabled(fill))
        return;
    switch (fill)
    {
    case YBitmapFill::Stretch:
        StretchBlt(destination, bitmap, source, alpha, op);
        break;
    case YBitmapFill::HPattern:
        // The fill names the axis that repeats and the slot the axis that stretches, hence
        // HPattern with StretchBltV and VPattern with StretchBltH.
        StretchBltV(destination, bitmap, source, alpha, op);
        break;
    case YBitmapFill::VPattern:
        StretchBltH(destination, bitmap, source, alpha, op);
        break;
    case YBitmapFill::Pattern:
        PatBlt(destination, bitmap, source, alpha, op);
        break;
    default:
        throw YException(YString(), YString("Invalid bitmap layout flags specified for processing."), 0);
    }
}

void YDrawer::DrawBitmapWithBorders(const YRect& d, const YBitmap& bitmap, const YRect& s, const YPoint& border,
                                    YBitmapFill centreFill, YBitmapFill topBottomFill, YBitmapFill leftRightFill,
                                    uint8_t alpha, YColorOp op)
{
    if (bitmap.IsEmpty())
        return;
    // Equal sizes need no stretching, so a single copy does for all nine parts; none of the fill
    // kinds is looked at on this path.
    if (d.right - d.left == s.right - s.left && d.bottom - d.top == s.bottom - s.top)
    {
        BitBlt(d, bitmap, YPoint{s.left, s.top}, alpha, op);
        return;
    }
    const int32_t bx = border.x;
    const int32_t by = border.y;
    if (by >= 1)
    {
        // Edges are inclusive, hence the -1 and +1 terms. With a destination of 0 to 99, a source
        // of 0 to 29 and a border of 10, the middle part maps 10 to 19 onto 10 to 89, and the
        // right corners map 20 to 29 onto 90 to 99.
        DrawBitmapFill(YRect{d.left + bx, d.top, d.right - bx, d.top + by - 1}, bitmap,
                       YRect{s.left + bx, s.top, s.right - bx, s.top + by - 1}, topBottomFill, alpha, op);
        DrawBitmapFill(YRect{d.left + bx, d.bottom - by + 1, d.right - bx, d.bottom}, bitmap,
                       YRect{s.left + bx, s.bottom - by + 1, s.right - bx, s.bottom}, topBottomFill, alpha, op);
        if (bx >= 1)
        {
            // Corners are copied at their own size, never stretched. They stay clear of each other
            // as long as the destination is at least twice the border in both directions.
            BitBlt(YRect{d.left, d.top, d.left + bx - 1, d.top + by - 1}, bitmap, YPoint{s.left, s.top}, alpha, op);
            BitBlt(YRect{d.left, d.bottom - by + 1, d.left + bx - 1, d.bottom}, bitmap,
                   YPoint{s.left, s.bottom - by + 1}, alpha, op);
            BitBlt(YRect{d.right - bx + 1, d.top, d.right, d.top + by - 1}, bitmap, YPoint{s.right - bx + 1, s.top},
                   alpha, op);
            BitBlt(YRect{d.right - bx + 1, d.bottom - by + 1, d.right, d.bottom}, bitmap,
                   YPoint{s.right - bx + 1, s.bottom - by + 1}, alpha, op);
        }
    }
    // From here on a negative border counts as 0. With no top border the side parts therefore run
    // the full height, and with no border at all the centre covers the whole rectangle.
    const int32_t ey = std::max(by, 0);
    const int32_t ex = std::max(bx, 0);
    if (bx >= 1)
    {
        DrawBitmapFill(YRect{d.left, d.top + ey, d.left + bx - 1, d.bottom - ey}, bitmap,
                       YRect{s.left, s.top + ey, s.left + bx - 1, s.bottom - ey}, leftRightFill, alpha, op);
        DrawBitmapFill(YRect{d.right - bx + 1, d.top + ey, d.right, d.bottom - ey}, bitmap,
                       YRect{s.right - bx + 1, s.top + ey, s.right, s.bottom - ey}, leftRightFill, alpha, op);
    }
    DrawBitmapFill(YRect{d.left + ex, d.top + ey, d.right - ex, d.bottom - ey}, bitmap,
                   YRect{s.left + ex, s.top + ey, s.right - ex, s.bottom - ey}, centreFill, alpha, op);
}

void YDrawer::FillRectangleGradientMirrored(YRect r, YColor first, YColor second, int32_t direction, YColorOp op)
{
    if (direction == 2)
    {
        // Row m belongs to the first half and the second starts at m + 1, so no row is blended
        // twice: 0 to 9 splits into 0 to 4 and 5 to 9. The halves meet in the second colour. For a
        // single row the second half is empty.
        const int32_t m = (r.top + r.bottom) / 2;
        FillRectangleGradient(YRect{r.left, r.top, r.right, m}, first, second, 2, op);
        FillRectangleGradient(YRect{r.left, m + 1, r.right, r.bottom}, second, first, 2, op);
    }
    else
    {
        const int32_t m = (r.left + r.right) / 2;
        FillRectangleGradient(YRect{r.left, r.top, m, r.bottom}, first, second, direction, op);
        FillRectangleGradient(YRect{m + 1, r.top, r.right, r.bottom}, second, first, direction, op);
    }
}

void YDrawer::FillRectangleGradientByKind(YRect r, YColor first, YColor second, YGradientType type, YColorOp op)
{
    // Direction 2 is vertical and 1 horizontal, for the plain and the mirrored call alike. The
    // inverted kinds differ from their partners only in swapping the two colours.
    switch (type)
    {
    case YGradientType::Vertical:
        FillRectangleGradient(r, first, second, 2, op);
        break;
    case YGradientType::VerticalInverted:
        FillRectangleGradient(r, second, first, 2, op);
        break;
    case YGradientType::VerticalDouble:
        FillRectangleGradientMirrored(r, first, second, 2, op);
        break;
    case YGradientType::VerticalDoubleInverted:
        FillRectangleGradientMirrored(r, second, first, 2, op);
        break;
    case YGradientType::Horizontal:
        FillRectangleGradient(r, first, second, 1, op);
        break;
    case YGradientType::HorizontalInverted:
        FillRectangleGradient(r, second, first, 1, op);
        break;
    case YGradientType::HorizontalDouble:
        FillRectangleGradientMirrored(r, first, second, 1, op);
        break;
    case YGradientType::HorizontalDoubleInverted:
        FillRectangleGradientMirrored(r, second, first, 1, op);
        break;
    // An unknown kind paints nothing, where DrawBitmapFill throws for an unknown fill.
    default:
        break;
    }
}

namespace
{
YPointArray Outline(std::initializer_list<YPoint> points)
{
    YPointArray array;
    // The array gets its full size first because the loop stores by index.
    array.SetCount(int32_t(points.size()));
    int32_t i = 0;
    for (const YPoint& p : points)
        array[i++] = p;
    return array;
}
} // namespace

// Builds the shape from fills, bands and polygons in one of several ways, chosen by corner kind,
// corner size and border width. The gradient is used only where plainFill paints the inside; the
// Round case and the octagons of the Triangle case are filled flat with fillColor1.
void YDrawer::PaintStyleShape(const YStyleShape& shape)
{
    const int32_t x1 = shape.rect.left;
    const int32_t y1 = shape.rect.top;
    const int32_t x2 = shape.rect.right;
    const int32_t y2 = shape.rect.bottom;
    const int32_t w = shape.borderWidth;
    const int32_t r = shape.cornerSize;
    const bool border = shape.borderColor.a != 0;
    // The first colour alone decides: with its alpha at 0 there is no fill, whatever the second
    // colour is.
    const bool fill = shape.fillColor1.a != 0;
    if (!border && !fill)
        return;

    auto plainFill = [&]
    {
        if (!fill)
            return;
        YRect f = shape.rect;
        // The fill stops where the border begins, so a translucent border does not blend with it.
        // For 0 to 99 and a width of 3 the fill covers 3 to 96 and the side bands 0 to 2 and 97 to
        // 99.
        if (border)
            f = YRect{x1 + w, y1 + w, x2 - w, y2 - w};
        if (shape.fillColor1 == shape.fillColor2)
            FillRectangle(f, shape.fillColor1, shape.fillOp);
        else
            FillRectangleGradientByKind(f, shape.fillColor1, shape.fillColor2, shape.gradient, shape.fillOp);
    };
    // The argument k is how many rows stay free at each end, left for corners or for the other
    // pair of bands; topBottomBands does the same with columns.
    auto sideBands = [&](int32_t k)
    {
        FillRectangle(YRect{x1, y1 + k, x1 + w - 1, y2 - k}, shape.borderColor, shape.borderOp);
        FillRectangle(YRect{x2 - w + 1, y1 + k, x2, y2 - k}, shape.borderColor, shape.borderOp);
    };
    auto topBottomBands = [&](int32_t k)
    {
        FillRectangle(YRect{x1 + k, y1, x2 - k, y1 + w - 1}, shape.borderColor, shape.borderOp);
        FillRectangle(YRect{x1 + k, y2 - w + 1, x2 - k, y2}, shape.borderColor, shape.borderOp);
    };
    auto triangleExterior = [&]
    {
        plainFill();
        if (!border)
            return;
        // The corners are cut by drawing the top and bottom borders row by row, each row reaching
        // one pixel further out at both ends: with x1 at 0 and a width of 3 the left end goes 2,
        // 1, 0. In a very narrow rectangle a can pass b, and min and max keep such a row from
        // becoming empty.
        for (int32_t i = 0; i < w; ++i)
        {
            const int32_t a = x1 + w - 1 - i;
            const int32_t b = x2 - w + i;
            FillRectangle(YRect{std::min(a, b), y1 + i, std::max(a, b), y1 + i}, shape.borderColor, shape.borderOp);
            FillRectangle(YRect{std::min(a, b), y2 - i, std::max(a, b), y2 - i}, shape.borderColor, shape.borderOp);
        }
        sideBands(w);
    };

    const bool exteriorKind =
        shape.corners == YCornerType::RoundExterior || shape.corners == YCornerType::TriangleExterior;
    // Exterior corners take their size from the border width and ignore cornerSize. A width of 1
    // gives 0 and so the plain rectangle below, a width of 2 is the first to reach the switch; the
    // other kinds get there with any positive cornerSize.
    const int32_t t = exteriorKind ? w - 1 : r;
    if (t <= 0)
    {
        plainFill();
        if (border)
        {
            // A visible border of width 0 is still outlined here, over a fill that was not inset.
            if (w <= 1)
                Rectangle(shape.rect, shape.borderColor, shape.borderOp);
            else
            {
                // The side bands take the full height and the other pair starts inside them, so
                // each corner is painted once.
                sideBands(0);
                topBottomBands(w);
            }
        }
        return;
    }
    switch (shape.corners)
    {
    // The outline goes over the edge of the fill, so the fill has to come first. The border width
    // plays no part here.
    case YCornerType::Round:
        if (fill)
            FillRoundRectangle(shape.rect, r, shape.fillColor1, shape.fillOp);
        if (border)
            RoundRectangle(shape.rect, r, shape.borderColor, shape.borderOp);
        break;
    case YCornerType::RoundExterior:
        plainFill();
        if (border)
        {
            {
                // The guard has a block of its own so that the saved clip is back before the bands
                // are drawn; otherwise they would be cut to the last corner box.
                ClipRectGuard guard(*this);
                const YRect boxes[4] = {{x1, y1, x1 + w - 1, y1 + w - 1},
                                        {x1, y2 - w + 1, x1 + w - 1, y2},
                                        {x2 - w + 1, y2 - w + 1, x2, y2},
                                        {x2 - w + 1, y1, x2, y1 + w - 1}};
                // In the same order as the boxes. Each centre lies one pixel inside its box's
                // inner corner, so only a quarter of the circle shows: for 0 to 99 and a width of
                // 10 the first box is 0 to 9 and its centre 10.
                const YPoint centres[4] = {{x1 + w, y1 + w}, {x1 + w, y2 - w}, {x2 - w, y2 - w}, {x2 - w, y1 + w}};
                for (int i = 0; i < 4; ++i)
                {
                    // A box outside the saved clip leaves the previous box's clip set, so its
                    // circle must be skipped.
                    guard.IntersectClipRect(boxes[i], true);
                    if (!guard.IsEmpty())
                        FillCircle(centres[i], w, shape.borderColor, shape.borderOp);
                }
            }
            sideBands(w);
            topBottomBands(w);
        }
        break;
    case YCornerType::Triangle:
        // A border at least as wide as the cut leaves no slanted inner edge, so the corner is
        // drawn in the exterior way, with the border width as its size.
        if (w >= r)
        {
            triangleExterior();
            break;
        }
        if (w <= 1)
        {
            // A thin border needs just one outline, shared by fill and line. For 0 to 99 and a
            // corner of 10 it starts (0, 10), (0, 89), (10, 99).
            YPointArray octagon = Outline({{x1, y1 + r},
                                           {x1, y2 - r},
                                           {x1 + r, y2},
                                           {x2 - r, y2},
                                           {x2, y2 - r},
                                           {x2, y1 + r},
                                           {x2 - r, y1},
                                           {x1 + r, y1}});
            if (fill)
                FillPolygon(octagon, shape.fillColor1, shape.fillOp, YPoint{0, 0});
            if (border)
            {
                // The first point is repeated to close the line, after the fill has used the eight
                // corners.
                octagon.Add(octagon[0]);
                PolyLine(octagon, YPen{shape.borderColor, shape.borderOp, 1}, YPoint{0, 0});
            }
            break;
        }
        // For widths between 1 and the corner size, the fill is an octagon inset by the border
        // width, and the border is made of four slanted pieces and four bands around it.
        if (fill)
            FillPolygon(Outline({{x1 + w, y1 + r},
                                 {x1 + w, y2 - r},
                                 {x1 + r, y2 - w},
                                 {x2 - r, y2 - w},
                                 {x2 - w, y2 - r},
                                 {x2 - w, y1 + r},
                                 {x2 - r, y1 + w},
                                 {x1 + r, y1 + w}}),
                        shape.fillColor1, shape.fillOp, YPoint{0, 0});
        if (border)
        {
            // With a width of 3 and a corner of 10 at the origin this is (0, 10), (3, 10), (10,
            // 3), (10, 0); its edge from (3, 10) to (10, 3) is also the slanted edge of the inner
            // octagon.
            FillPolygon(Outline({{x1, y1 + r}, {x1 + w, y1 + r}, {x1 + r, y1 + w}, {x1 + r, y1}}), shape.borderColor,
                        shape.borderOp, YPoint{0, 0});
            FillPolygon(Outline({{x1, y2 - r}, {x1 + w, y2 - r}, {x1 + r, y2 - w}, {x1 + r, y2}}), shape.borderColor,
                        shape.borderOp, YPoint{0, 0});
            FillPolygon(Outline({{x2, y2 - r}, {x2 - w, y2 - r}, {x2 - r, y2 - w}, {x2 - r, y2}}), shape.borderColor,
                        shape.borderOp, YPoint{0, 0});
            FillPolygon(Outline({{x2, y1 + r}, {x2 - w, y1 + r}, {x2 - r, y1 + w}, {x2 - r, y1}}), shape.borderColor,
                        shape.borderOp, YPoint{0, 0});
            // The bands start one pixel past the end points of the slanted pieces, row 11 for a
            // corner of 10 at the origin, so that they do not blend over row 10 again.
            sideBands(r + 1);
            topBottomBands(r + 1);
        }
        break;
    case YCornerType::TriangleExterior:
        triangleExterior();
        break;
    // An unknown corner kind paints nothing here, though with a corner size of 0 or less it has
    // already been drawn as a plain rectangle.
    default:
        break;
    }
}
