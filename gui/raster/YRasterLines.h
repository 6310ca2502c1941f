#pragma once

// The loops of integer and anti-aliased lines and polylines.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YLineClip.h"

namespace YRasterLineDetail
{
// Blends one pixel at a coverage when it lies inside the clip rectangle.
template <YColorOp Op>
inline void Plot(YBitmap& target, const YRect& clip, int32_t x, int32_t y, const YColor& color,
                 uint32_t coverage) noexcept
{
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
        return;
    YPixelRules::Apply<Op>(target.GetRow(y)[x], color, YPixelRules::Weight(color.a, coverage));
}
} // namespace YRasterLineDetail

namespace YRasterLineDetail
{
// The pixel walk of the integer lines, anti-aliased by Bresenham's error
// term: at each step of the major axis the pixel nearest the line and, when
// the line runs off its centre, the neighbour on that side share the
// coverage; the end pixel comes last at full coverage. plot(x, y, coverage)
// is called for every touched pixel inside the clip rectangle, in order.
// Both ends are drawn; a segment and its reverse are walked alike.
template <class PlotPixel>
void WalkIntLine(const YRect& clip, YPoint from, YPoint to, PlotPixel plot) noexcept
{
    if (!ClipIntLineToRect(clip, from, to))
        return;
    auto inside = [&clip](int32_t x, int32_t y)
    { return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom; };
    const int32_t ax = to.x - from.x;
    const int32_t dy = to.y - from.y;
    const int32_t ay = std::abs(dy);
    const int32_t sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const int32_t s = sy == 0 ? 1 : sy;
    int32_t x = from.x;
    int32_t y = from.y;
    // The clipped span lies inside a bitmap, so the error terms are small;
    // 64 bits leave room regardless.
    if (ax > ay)
    {
        int64_t err = -int64_t(ax);
        while (x != to.x)
        {
            const int32_t b = int32_t(((err + ax) * 256) / (2 * int64_t(ax)));
            const int32_t c = std::abs(b);
            if (inside(x, y))
                plot(x, y, uint32_t(255 - c));
            const int32_t ny = b > 0 ? y + s : y - s;
            if (c > 0 && inside(x, ny))
                plot(x, ny, uint32_t(c));
            err += 2 * int64_t(ay);
            if (err >= 0)
            {
                y += s;
                err -= 2 * int64_t(ax);
            }
            ++x;
        }
    }
    else
    {
        int64_t err = -int64_t(ay);
        while (y != to.y)
        {
            const int32_t b = int32_t(((err + ay) * 256) / (2 * int64_t(ay)));
            const int32_t c = std::abs(b);
            if (inside(x, y))
                plot(x, y, uint32_t(255 - c));
            const int32_t nx = b > 0 ? x + 1 : x - 1;
            if (c > 0 && inside(nx, y))
                plot(nx, y, uint32_t(c));
            err += 2 * int64_t(ax);
            if (err >= 0)
            {
                ++x;
                err -= 2 * int64_t(ay);
            }
            y += sy;
        }
    }
    if (inside(to.x, to.y))
        plot(to.x, to.y, 255u);
}
} // namespace YRasterLineDetail

template <YColorOp Op>
void YDrawerToYBitmap::Line(YBitmap& target, YPoint from, YPoint to, const YColor& color) noexcept
{
    YRasterLineDetail::WalkIntLine(
        target.GetClipRect(), from, to,
        [&](int32_t x, int32_t y, uint32_t coverage)
        { YPixelRules::Apply<Op>(target.GetRow(y)[x], color, YPixelRules::Weight(color.a, coverage)); });
}

template <YColorOp Op>
void YDrawerToYBitmap::LineTo(YBitmap& target, const YPoint& to, const YColor& color) noexcept
{
    if (target.Pen() == to)
        return;
    Line<Op>(target, target.Pen(), to, color);
    target.Pen() = to;
}

// Samples the segment one unit of length apart and spreads each sample over
// the two-by-two pixels around it with bilinear weights; each touch is a
// separate blend.
template <YColorOp Op>
void YDrawerToYBitmap::LineToFSegment(YBitmap& target, const YColor& color, double x0, double y0, double x1,
                                      double y1) noexcept
{
    const YRect clip = target.GetClipRect();
    YPointF p{x0, y0};
    YPointF q{x1, y1};
    // A NaN end compares false everywhere and would pass the clipper.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    if (!ClipLineToRect(YRectT<double>{double(clip.left), double(clip.top), double(clip.right), double(clip.bottom)}, p,
                        q))
        return;
    // Ends far apart can clip to no number at all, or (by rounding) to ends
    // out of order, which would walk away from the far end for ever.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
        return;
    if (q.x < p.x)
        std::swap(p, q);
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    double ux = 1.0;
    double uy = 0.0;
    if (len != 0.0)
    {
        const double inverse = 1.0 / len;
        ux = dx * inverse;
        uy = dy * inverse;
    }
    constexpr double kSlack = double(1.2e-38f);
    auto sample = [&](double x, double y)
    {
        const int32_t xi = int32_t(x);
        const int32_t yi = int32_t(y);
        const int32_t fx = int32_t((x - xi) * 255);
        const int32_t fy = int32_t((y - yi) * 255);
        const int32_t c11 = ((fx + 1) * fy) >> 8;
        const int32_t c10 = ((fx + 1) * (255 - fy)) >> 8;
        const int32_t c01 = (fy * (256 - fx)) >> 8;
        const int32_t c00 = ((255 - fy) * (256 - fx)) >> 8;
        using YRasterLineDetail::Plot;
        if (c11 > 0)
            Plot<Op>(target, clip, xi + 1, yi + 1, color, uint32_t(c11));
        if (c10 > 0)
            Plot<Op>(target, clip, xi + 1, yi, color, uint32_t(c10));
        if (c01 > 0)
            Plot<Op>(target, clip, xi, yi + 1, color, uint32_t(c01));
        if (c00 > 0)
            Plot<Op>(target, clip, xi, yi, color, uint32_t(c00));
    };
    // Samples are one unit of length apart, so a walk takes at most len + 1
    // of them; the bound only guards against rounding at extreme ends.
    const double most = len + 2.0;
    if (std::fabs(ux) >= 0.001)
    {
        double n = 0.0;
        for (double x = p.x, y = p.y; x <= q.x + kSlack && n <= most; x += ux, y += uy, n += 1.0)
            sample(x, y);
    }
    else
    {
        // Near vertical: led by y from the upper end.
        const bool pFirst = p.y <= q.y;
        const YPointF start = pFirst ? p : q;
        const double endY = pFirst ? q.y : p.y;
        const double stepX = pFirst ? ux : -ux;
        const double stepY = pFirst ? uy : -uy;
        double n = 0.0;
        for (double x = start.x, y = start.y; y <= endY + kSlack && n <= most; x += stepX, y += stepY, n += 1.0)
            sample(x, y);
    }
}

template <YColorOp Op>
void YDrawerToYBitmap::LineToF(YBitmap& target, const YPointF& to, const YColor& color) noexcept
{
    YPointF& pen = target.PenF();
    if (std::fabs(pen.x - to.x) < 1e-20 && std::fabs(pen.y - to.y) < 1e-20)
        return;
    LineToFSegment<Op>(target, color, pen.x, pen.y, to.x, to.y);
    pen = to;
}

template <YColorOp Op>
void YDrawerToYBitmap::PolyLine(YBitmap& target, const YPointArray& points, const YPoint& offset,
                                const YColor& color) noexcept
{
    if (points.Count() <= 0)
        return;
    // 32-bit additions that wrap instead of overflowing.
    const auto shifted = [&offset](const YPoint& p) {
        return YPoint{int32_t(uint32_t(p.x) + uint32_t(offset.x)), int32_t(uint32_t(p.y) + uint32_t(offset.y))};
    };
    target.Pen() = shifted(points[0]);
    for (int32_t i = 1; i < points.Count(); ++i)
        LineTo<Op>(target, shifted(points[i]), color);
}

template <YColorOp Op>
void YDrawerToYBitmap::PolyLineF(YBitmap& target, const YPointFArray& points, const YPoint& offset,
                                 const YColor& color) noexcept
{
    if (points.Count() <= 0)
        return;
    target.PenF() = YPointF{double(offset.x) + points[0].x, double(offset.y) + points[0].y};
    for (int32_t i = 1; i < points.Count(); ++i)
        LineToF<Op>(target, YPointF{double(offset.x) + points[i].x, double(offset.y) + points[i].y}, color);
}
