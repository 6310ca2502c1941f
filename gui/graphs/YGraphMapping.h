#pragma once

#include <cmath>
#include <cstdint>

#include "gui/control/YControlGeometry.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphHost.h"

// Value-to-pixel mapping of a ranged graph inside an editor's graph area:
// pixel x = (x + offsetX) * scaleX + originX, and the same for y with the
// origin at the area's bottom and a negative scale, as values grow upwards.
// Plain data; painting rounds half up, hit tests truncate.
struct YGraphMapping
{
    double offsetX = 0.0;   // minus the first visible x value
    double scaleX = 0.0;    // pixels per x unit
    double invScaleX = 0.0; // x units per pixel
    double originX = 0.0;   // left pixel of the graph area
    double offsetY = 0.0;
    double scaleY = 0.0;    // negative
    double invScaleY = 0.0; // negative
    double originY = 0.0;   // bottom pixel of the graph area
    double invRangeX = 0.0; // 1 / (maxX - minX)
    double invRangeY = 0.0;
    YGraphRanges ranges; // as they were at the last update

    // Refreshes from full ranges, a graph area and a zoom window. A span of
    // zero (empty range, zero-width zoom or area) gives a scale of zero
    // instead of a division by zero, so everything maps to the origin.
    void Update(const YGraphRanges& full, const YRect& area, const YGraphZoomWindow& zoom) noexcept;

    double PixelX(double x) const noexcept { return (x + offsetX) * scaleX + originX; }
    double PixelY(double y) const noexcept { return (y + offsetY) * scaleY + originY; }
    double ValueX(double px) const noexcept { return (px - originX) * invScaleX - offsetX; }
    double ValueY(double py) const noexcept { return (py - originY) * invScaleY - offsetY; }
};

// Floor, plus one when the fraction is at least one half.
inline int32_t RoundHalfUpInt(double value) noexcept
{
    const double low = std::floor(value);
    return int32_t(low) + (value - low >= 0.5 ? 1 : 0);
}

// A pixel position for painting.
inline int32_t RoundPixel(double position) noexcept
{
    return RoundHalfUpInt(position);
}

// A pixel position for hit tests: truncated.
inline int32_t TruncatePixel(double position) noexcept
{
    return int32_t(position);
}
