#pragma once

// The loops of the round shapes: circle outlines and filled circles, round
// rectangle outlines and filled round rectangles. Edges are anti-aliased in
// single precision, as the pixel rules expect (the fills of radii beyond 2^22
// in double, below). Coordinates are widened to 64
// bits where a sum could leave the 32-bit range, so a shape far away or of
// a huge radius writes nothing outside the clip rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterRows.h"

namespace YRasterRoundDetail
{
struct Clip
{
    int64_t left, top, right, bottom;
    explicit Clip(const YRect& r) noexcept : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    bool Contains(int64_t x, int64_t y) const noexcept { return x >= left && x <= right && y >= top && y <= bottom; }
};

template <YColorOp Op>
inline void Plot(YBitmap& target, const Clip& clip, int64_t x, int64_t y, const YColor& color, uint32_t a) noexcept
{
    if (clip.Contains(x, y))
        YPixelRules::Apply<Op>(target.GetRow(int32_t(y))[int32_t(x)], color, a);
}

// The anti-aliased octant stepping of circles and round corners: for
// columns v = 1, 2, ... the first row u beyond the curve gets the outer
// coverage c and the row inside it 255 - c, mirrored to the eight signed
// sites of each step (place 1 to 8). site(dx, dy, alpha) is called for each
// site in order, with the effective alpha of the colour's alpha a.
// Radii beyond 46340, whose square leaves 32 bits, are stepped as 46340, so
// that a huge radius costs no more than the largest supported one.
constexpr int32_t kMaxArcRadius = 46340;

template <class Site>
void StepAntiAliasedArc(int32_t radius, uint32_t alpha, Site site) noexcept
{
    if (radius == 0)
        return;
    radius = std::clamp(radius, -kMaxArcRadius, kMaxArcRadius);
    const int64_t rr = int64_t(radius) * radius;
    for (int64_t v = 1;; ++v)
    {
        const float s = std::sqrt(float(rr - v * v));
        const int64_t u = int64_t(s + 1.0f);
        const float e = float(u) - s;
        const int32_t c = std::clamp(int32_t(255.0f - e * 255.0f), 0, 255);
        const uint32_t outer = (uint32_t(c) * (alpha + 1)) >> 8;
        const uint32_t inner = (uint32_t(255 - c) * (alpha + 1)) >> 8;
        auto sites = [&](int64_t w, uint32_t a, int places)
        {
            site(v, w, a);
            site(v, -w, a);
            site(-v, w, a);
            site(-v, -w, a);
            if (places == 4)
                return;
            site(w, v, a);
            site(w, -v, a);
            site(-w, v, a);
            site(-w, -v, a);
        };
        if (u >= v + 2)
        {
            sites(u, outer, 8);
            sites(u - 1, inner, 8);
            continue;
        }
        if (u == v + 1)
        {
            sites(u, outer, 8);
            sites(u - 1, inner, 4);
        }
        else
            sites(u, outer, 4);
        return;
    }
}

// Filled discs and round rectangles of radii up to 2^22 are worked in single
// precision. Beyond it the single-precision squares of a radius and of a
// distance round by more than their difference near the extreme rows (whose
// root then comes out NaN) and move edges by pixels elsewhere, so larger
// ones are worked in double.
constexpr int64_t kLargestSinglePrecisionRadius = int64_t(1) << 22;

template <class Real>
inline uint32_t CoverageOfExcess(Real t) noexcept
{
    if (t > Real(1))
        return 255;
    if (t < Real(0))
        return 0;
    return uint32_t(int32_t(t * Real(255)));
}

// Coverage 0..255 of a pixel at distance sqrt(squared) from the centre of a
// disc of the radius: full within the radius, falling to 0 one pixel out.
inline uint32_t DiscCoverage(int64_t squared, int64_t radius) noexcept
{
    if (radius > kLargestSinglePrecisionRadius)
        return CoverageOfExcess((double(radius) - std::sqrt(double(squared))) + 1.0);
    return CoverageOfExcess((float(radius) - std::sqrt(float(squared))) + 1.0f);
}
} // namespace YRasterRoundDetail

template <YColorOp Op>
void YDrawerToYBitmap::Circle(YBitmap& target, const YPoint& centre, int32_t radius, const YColor& color) noexcept
{
    using namespace YRasterRoundDetail;
    const Clip clip(target.GetClipRect());
    const int64_t cx = centre.x;
    const int64_t cy = centre.y;
    const int64_t r = radius;
    if (cx - r > clip.right || cx + r < clip.left || cy - r > clip.bottom || cy + r < clip.top)
        return;
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    Plot<Op>(target, clip, cx, cy + r, color, a);
    Plot<Op>(target, clip, cx, cy - r, color, a);
    Plot<Op>(target, clip, cx + r, cy, color, a);
    Plot<Op>(target, clip, cx - r, cy, color, a);
    StepAntiAliasedArc(radius, color.a,
                       [&](int64_t dx, int64_t dy, uint32_t alpha)
                       { Plot<Op>(target, clip, cx + dx, cy + dy, color, alpha); });
}

template <YColorOp Op>
void YDrawerToYBitmap::RoundRectangle(YBitmap& target, YPoint p1, YPoint p2, int32_t radius,
                                      const YColor& color) noexcept
{
    using namespace YRasterRoundDetail;
    const Clip clip(target.GetClipRect());
    const int64_t x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const int64_t k = std::min<int64_t>({radius, (x2 - x1) / 2, (y2 - y1) / 2});
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    auto row = [&](int64_t y)
    {
        if (y < clip.top || y > clip.bottom)
            return;
        const int64_t first = std::max(x1 + k, clip.left);
        const int64_t last = std::min(x2 - k - 1, clip.right);
        YColor* pixels = first <= last ? target.GetRow(int32_t(y)) : nullptr;
        for (int64_t x = first; x <= last; ++x)
            YPixelRules::Apply<Op>(pixels[x], color, a);
    };
    auto column = [&](int64_t x)
    {
        if (x < clip.left || x > clip.right)
            return;
        const int64_t first = std::max(y1 + k, clip.top);
        const int64_t last = std::min(y2 - k - 1, clip.bottom);
        for (int64_t y = first; y <= last; ++y)
            YPixelRules::Apply<Op>(target.GetRow(int32_t(y))[x], color, a);
    };
    row(y1);
    row(y2);
    column(x1);
    column(x2);
    Plot<Op>(target, clip, x2 - k, y2, color, a);
    Plot<Op>(target, clip, x2 - k, y1, color, a);
    Plot<Op>(target, clip, x2, y2 - k, color, a);
    Plot<Op>(target, clip, x1, y2 - k, color, a);
    if (k == 0 || k < INT32_MIN || k > INT32_MAX)
        return;
    StepAntiAliasedArc(int32_t(k), color.a,
                       [&](int64_t dx, int64_t dy, uint32_t alpha)
                       {
                           const int64_t cx = dx > 0 ? x2 - k : x1 + k;
                           const int64_t cy = dy > 0 ? y2 - k : y1 + k;
                           Plot<Op>(target, clip, cx + dx, cy + dy, color, alpha);
                       });
}

template <YColorOp Op>
void YDrawerToYBitmap::FillRoundRectangle(YBitmap& target, YPoint p1, YPoint p2, int32_t radius,
                                          const YColor& color) noexcept
{
    using namespace YRasterRoundDetail;
    const Clip clip(target.GetClipRect());
    const int64_t x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const int64_t r = std::min<int64_t>({radius, (x2 - x1) / 2, (y2 - y1) / 2});
    const uint32_t full = YPixelRules::SpanWeight(color.a);
    const uint32_t alpha = color.a;
    // A full run of one row, clamped to the clip in one step.
    auto run = [&](int64_t y, int64_t first, int64_t last)
    {
        if (y < clip.top || y > clip.bottom)
            return;
        first = std::max(first, clip.left);
        last = std::min(last, clip.right);
        if (first > last)
            return;
        YRasterRows::Span<Op>(target.GetRow(int32_t(y)) + first, int32_t(last - first + 1), color, full);
    };
    auto band = [&](int64_t top, int64_t bottom, int64_t first, int64_t last)
    {
        for (int64_t y = std::max(top, clip.top); y <= std::min(bottom, clip.bottom); ++y)
            run(y, first, last);
    };
    if (r < 0)
        return;
    if (r == 0)
    {
        band(y1, y2, x1, x2);
        return;
    }
    const int64_t cl = x1 + r, cr = x2 - r, ct = y1 + r, cb = y2 - r;
    auto edge = [&](int64_t x, int64_t y, int64_t dx, int64_t dy)
    {
        if (clip.Contains(x, y))
            YPixelRules::Apply<Op>(target.GetRow(int32_t(y))[x], color,
                                   (DiscCoverage(dx * dx + dy * dy, r) * (alpha + 1)) >> 8);
    };
    const float radiusSquared = float(r * r);
    // Half the width of corner row j (|j| <= r) from its centre line.
    auto extent = [&](int64_t j)
    {
        if (r > kLargestSinglePrecisionRadius)
        {
            const double t = double(std::llabs(j)) - 0.5;
            return int64_t(std::sqrt((double(r) - t) * (double(r) + t)) + 0.99);
        }
        const float t = std::fabs(float(j)) - 0.5f;
        return int64_t(std::sqrt(radiusSquared - t * t) + 0.99f);
    };
    band(y1, ct - 1, cl, cr - 1);
    band(cb, y2, cl, cr - 1);
    band(ct, cb - 1, x1, x2);
    // The extreme rows: every corner pixel by its own coverage.
    auto extremeRow = [&](int64_t y)
    {
        if (y < clip.top || y > clip.bottom)
            return;
        const int64_t n = extent(r);
        for (int64_t dx = std::max(-n, clip.left - cl); dx <= std::min<int64_t>(-1, clip.right - cl); ++dx)
            edge(cl + dx, y, dx, r);
        for (int64_t k = std::max<int64_t>(0, clip.left - cr); k <= std::min(n, clip.right - cr); ++k)
            edge(cr + k, y, k, r);
    };
    auto cornerRow = [&](int64_t y, int64_t j)
    {
        if (y < clip.top || y > clip.bottom)
            return;
        const int64_t m = extent(j);
        edge(cl - m, y, m, j);
        run(y, cl - m + 1, cl - 1);
        run(y, cr, cr + m - 1);
        edge(cr + m, y, m, j);
    };
    extremeRow(y1);
    for (int64_t y = std::max(y1 + 1, clip.top); y <= std::min(ct - 1, clip.bottom); ++y)
        cornerRow(y, y - ct);
    for (int64_t y = std::max(cb, clip.top); y <= std::min(y2 - 1, clip.bottom); ++y)
        cornerRow(y, y - cb);
    extremeRow(y2);
}

template <YColorOp Op>
void YDrawerToYBitmap::FillCircle(YBitmap& target, const YPoint& centre, int32_t radius, const YColor& color) noexcept
{
    using namespace YRasterRoundDetail;
    const Clip clip(target.GetClipRect());
    const int64_t cx = centre.x;
    const int64_t cy = centre.y;
    const int64_t r = radius;
    if (cx - r > clip.right || cx + r < clip.left || cy - r > clip.bottom || cy + r < clip.top)
        return;
    const int64_t yf = std::max(clip.top - cy, -r);
    const int64_t yl = std::min(clip.bottom - cy, r);
    const uint32_t full = YPixelRules::SpanWeight(color.a);
    const uint32_t alpha = color.a;
    auto halfWidth = [&](int64_t y) -> int64_t
    {
        const double q = (double(std::llabs(y)) - 0.5) * (double(std::llabs(y)) - 0.5);
        if (r > kLargestSinglePrecisionRadius)
            return int64_t(std::sqrt(double(r * r) - q) + 0.5);
        const float d = float(double(r * r) - q);
        if (!(d >= 0.0f))
            return -1; // no square root: the row stays empty
        return int64_t(std::sqrt(d) + 0.5f);
    };
    auto pixel = [&](YColor* row, int64_t x, int64_t y)
    { YPixelRules::Apply<Op>(row[cx + x], color, (DiscCoverage(x * x + y * y, r) * (alpha + 1)) >> 8); };
    auto drawRow = [&](int64_t y, bool perPixel)
    {
        const int64_t h = halfWidth(y);
        const int64_t xf = std::max(clip.left - cx, -h);
        const int64_t xl = std::min(clip.right - cx, h);
        if (xf > xl)
            return;
        YColor* row = target.GetRow(int32_t(cy + y));
        if (perPixel)
        {
            for (int64_t x = xf; x <= xl; ++x)
                pixel(row, x, y);
            return;
        }
        pixel(row, xf, y);
        if (xl - xf > 1)
            YRasterRows::Span<Op>(row + cx + xf + 1, int32_t(xl - xf - 1), color, full);
        if (xl > xf)
            pixel(row, xl, y);
    };
    int64_t y = yf;
    if (y > yl)
        return;
    if (y < 0)
    {
        drawRow(y, true);
        if (y == yl)
            return;
        ++y;
    }
    for (; y < yl; ++y)
        drawRow(y, false);
    drawRow(yl, true);
}
