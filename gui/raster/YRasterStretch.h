#pragma once

// The loops of the stretched blit and its two one-axis forms: every
// destination pixel takes one bilinear sample of the source (positions kept
// inside the source by the sampler), weighted by the sample's alpha and the
// colour's alpha.
#include <algorithm>
#include <cstdint>

#include "gui/drawing/YPixelRules.h"
#include "gui/drawing/YStretchBlit.h"
#include "gui/raster/YDrawerToYBitmap.h"

template <YColorOp Op>
void YDrawerToYBitmap::StretchBlt(YBitmap& target, const YRect& destination, const YBitmap& source, float sx1,
                                  float sy1, float sx2, float sy2, const YColor& color) noexcept
{
    StretchBlitBitmap(target, destination, source, sx1, sy1, sx2, sy2, color,
                      [](YColor& d, const YColor& s, uint8_t weight) { YPixelRules::Apply<Op>(d, s, weight); });
}

namespace YRasterStretchDetail
{
// The repeated axis: destination span d1..d2 clipped to c1..c2 and the
// source range r1..r2 cut to the source; the phase is kept from the
// unclipped d1. Empty (last < first) when nothing is left or the range
// misses the source.
struct RepeatedAxis
{
    int32_t first = 0;
    int32_t last = -1;
    int32_t anchor = 0;
    int32_t r1 = 0;
    int32_t count = 0;
};

inline RepeatedAxis MapRepeatedAxis(int32_t d1, int32_t d2, int32_t c1, int32_t c2, int32_t r1, int32_t r2,
                                    int32_t sourceSize) noexcept
{
    RepeatedAxis axis;
    r1 = std::max(r1, 0);
    r2 = std::min(r2, sourceSize - 1);
    if (r2 < r1)
        return axis;
    axis.anchor = d1;
    axis.first = std::max(d1, c1);
    axis.last = std::min(d2, c2);
    axis.r1 = r1;
    axis.count = r2 - r1 + 1;
    return axis;
}

// The source index of destination index i on the repeated axis.
inline int32_t RepeatedIndex(const RepeatedAxis& axis, int32_t i) noexcept
{
    return axis.r1 + int32_t((int64_t(i) - axis.anchor) % axis.count);
}
} // namespace YRasterStretchDetail

template <YColorOp Op>
void YDrawerToYBitmap::StretchBltH(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1,
                                   int32_t r2, float u1, float u2, const YColor& color) noexcept
{
    if (destination.IsEmpty() || !(u1 <= u2) || r1 > r2)
        return;
    if (source.IsEmpty() || source.IsPaletteForm())
        return;
    const YRect& clip = target.GetClipRect();
    const auto columns = YStretchBlitDetail::MapAxis(destination.left, destination.right, u1, u2, clip.left, clip.right,
                                                     source.GetWidth());
    const auto rows = YRasterStretchDetail::MapRepeatedAxis(destination.top, destination.bottom, clip.top, clip.bottom,
                                                            r1, r2, source.GetHeight());
    if (columns.d2 < columns.d1 || rows.last < rows.first)
        return;
    const uint32_t g = color.a;
    const int32_t sourceWidth = source.GetWidth();
    for (int32_t y = rows.first; y <= rows.last; ++y)
    {
        const YBilinearRows sampler(source, float(YRasterStretchDetail::RepeatedIndex(rows, y)));
        YColor* row = target.GetRow(y);
        for (int32_t x = columns.d1; x <= columns.d2; ++x)
        {
            const float u = columns.s1 + float(x - columns.d1) * columns.step;
            const YColor sample = sampler.Sample(SplitBilinearAxis(u, sourceWidth));
            YPixelRules::Apply<Op>(row[x], sample, YPixelRules::Weight(sample.a, g));
        }
    }
}

template <YColorOp Op>
void YDrawerToYBitmap::StretchBltV(YBitmap& target, const YRect& destination, const YBitmap& source, int32_t r1,
                                   int32_t r2, float u1, float u2, const YColor& color) noexcept
{
    if (destination.IsEmpty() || !(u1 <= u2) || r1 > r2)
        return;
    if (source.IsEmpty() || source.IsPaletteForm())
        return;
    const YRect& clip = target.GetClipRect();
    const auto rows = YStretchBlitDetail::MapAxis(destination.top, destination.bottom, u1, u2, clip.top, clip.bottom,
                                                  source.GetHeight());
    const auto columns = YRasterStretchDetail::MapRepeatedAxis(destination.left, destination.right, clip.left,
                                                               clip.right, r1, r2, source.GetWidth());
    if (rows.d2 < rows.d1 || columns.last < columns.first)
        return;
    const uint32_t g = color.a;
    const int32_t sourceWidth = source.GetWidth();
    for (int32_t y = rows.d1; y <= rows.d2; ++y)
    {
        const float u = rows.s1 + float(y - rows.d1) * rows.step;
        const YBilinearRows sampler(source, u);
        YColor* row = target.GetRow(y);
        for (int32_t x = columns.first; x <= columns.last; ++x)
        {
            const YColor sample =
                sampler.Sample(SplitBilinearAxis(float(YRasterStretchDetail::RepeatedIndex(columns, x)), sourceWidth));
            YPixelRules::Apply<Op>(row[x], sample, YPixelRules::Weight(sample.a, g));
        }
    }
}
