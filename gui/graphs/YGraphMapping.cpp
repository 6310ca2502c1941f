/*
 * Derives the offsets, scales and origins that the inline pixel and value conversions use, so it
 * must run again whenever ranges, area or zoom change.
 */
#include "gui/graphs/YGraphMapping.h"

namespace
{

// a / b, or 0 when b is 0 or the quotient is not finite.
double SafeQuotient(double a, double b) noexcept
{
    if (b == 0.0)
        return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

} // namespace

void YGraphMapping::Update(const YGraphRanges& full, const YRect& area, const YGraphZoomWindow& zoom) noexcept
{
    ranges = full;
    const double rangeX = full.maxX - full.minX;
    const double rangeY = full.maxY - full.minY;

    // Range 0..200 with zoom 0.25..0.75 gives xs 50 and wx 100; area 10..210 then gives scaleX 2,
    // so value 100 lands on pixel 110.
    const double xs = full.minX + zoom.x0 * rangeX;
    const double wx = full.minX + zoom.x1 * rangeX - xs;
    offsetX = -xs;
    originX = area.left;
    scaleX = SafeQuotient(double(area.right - area.left), wx);
    invScaleX = SafeQuotient(wx, double(area.right - area.left));

    const double ys = full.minY + zoom.y0 * rangeY;
    const double wy = full.minY + zoom.y1 * rangeY - ys;
    offsetY = -ys;
    originY = area.bottom;
    // Top minus bottom is negative, so larger values get smaller pixel rows.
    scaleY = SafeQuotient(double(area.top - area.bottom), wy);
    invScaleY = SafeQuotient(-wy, double(area.bottom - area.top));

    invRangeX = SafeQuotient(1.0, rangeX);
    invRangeY = SafeQuotient(1.0, rangeY);
}
