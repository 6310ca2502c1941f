#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gui/drawing/YBilinearSampler.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YPixelRules.h"

// The stretched blit: every pixel of a destination rectangle takes one
// bilinear sample of the source, at the position mapped corner to corner from
// the destination rectangle onto the source positions (pixel centres at
// integer positions), with the sample's alpha scaled by the colour's alpha.
// The pixel rule combines the sample with the destination pixel:
//     rule(YColor& destination, const YColor& sample, uint8_t weight)
// where the sample's alpha byte already holds the weight. The bitmap
// resampling copy uses the Copy rule; the rasteriser instantiates the other
// colour operations. Both bitmaps in direct form; the destination's clip
// rectangle must lie inside it. GUI thread.
namespace YStretchBlitDetail
{
// One axis of the mapping: destination span d1..d2 sampling from s1 by step.
struct Axis
{
    int32_t d1 = 0;
    int32_t d2 = -1;
    float s1 = 0;
    float step = 0;
};

// Truncates toward zero, saturating far outside the 32-bit range (a
// destination that far away is clipped anyway).
inline int64_t TruncateSaturating(float value) noexcept
{
    if (!(value > -1e12f))
        return int64_t(-1e12);
    return value < 1e12f ? int64_t(std::trunc(value)) : int64_t(1e12);
}

// Clips the destination span to c1..c2, starts it at source position 0 at
// the earliest and ends it where the samples pass the last source pixel.
inline Axis MapAxis(int32_t d1, int32_t d2, float s1, float s2, int32_t c1, int32_t c2, int32_t sourceSize) noexcept
{
    const int64_t span = int64_t(d2) - d1;
    const float step = span == 0 ? 0.0f : (s2 - s1) / float(span);
    const float inverse = step == 0.0f ? 0.0f : 1.0f / step;
    int64_t first = d1;
    int64_t last = d2;
    if (c1 > first)
    {
        s1 += float(c1 - first) * step;
        first = c1;
    }
    if (s1 < 0.0f)
    {
        first -= TruncateSaturating(s1 * inverse);
        s1 = 0.0f;
    }
    if (last > c2)
    {
        s2 -= float(last - c2) * step;
        last = c2;
    }
    if (s2 >= float(sourceSize))
        last = std::min(last, first + TruncateSaturating((float(sourceSize - 1) - s1) * inverse));
    Axis axis;
    if (last < first)
        return axis;
    axis.d1 = int32_t(first);
    axis.d2 = int32_t(last);
    axis.s1 = s1;
    axis.step = step;
    return axis;
}

// Both axes of a stretched blit; false when it draws nothing.
inline bool MapStretchBlit(const YBitmap& target, const YRect& destination, const YBitmap& source, float sx1, float sy1,
                           float sx2, float sy2, Axis& columns, Axis& rows) noexcept
{
    // Written as negations so that a NaN position draws nothing.
    if (destination.IsEmpty() || !(sx1 <= sx2) || !(sy1 <= sy2))
        return false;
    if (source.IsEmpty() || source.IsPaletteForm() || target.IsEmpty() || target.IsPaletteForm())
        return false;
    const YRect& clip = target.GetClipRect();
    columns = MapAxis(destination.left, destination.right, sx1, sx2, clip.left, clip.right, source.GetWidth());
    rows = MapAxis(destination.top, destination.bottom, sy1, sy2, clip.top, clip.bottom, source.GetHeight());
    return columns.d1 <= columns.d2 && rows.d1 <= rows.d2;
}
} // namespace YStretchBlitDetail

template <class Rule>
void StretchBlitBitmap(YBitmap& target, const YRect& destination, const YBitmap& source, float sx1, float sy1,
                       float sx2, float sy2, const YColor& color, Rule rule) noexcept
{
    YStretchBlitDetail::Axis columns;
    YStretchBlitDetail::Axis rows;
    if (!YStretchBlitDetail::MapStretchBlit(target, destination, source, sx1, sy1, sx2, sy2, columns, rows))
        return;
    const uint32_t alpha = color.a;
    const int32_t sourceWidth = source.GetWidth();
    for (int32_t y = rows.d1; y <= rows.d2; ++y)
    {
        const float py = rows.s1 + float(y - rows.d1) * rows.step;
        const YBilinearRows sampler(source, py);
        YColor* row = target.GetRow(y);
        for (int32_t x = columns.d1; x <= columns.d2; ++x)
        {
            const float px = columns.s1 + float(x - columns.d1) * columns.step;
            YColor sample = sampler.Sample(SplitBilinearAxis(px, sourceWidth));
            sample.a = YPixelRules::Weight(sample.a, alpha);
            rule(row[x], sample, sample.a);
        }
    }
}

// The Copy rule: the sample's R, G, B and the weight as the alpha.
struct YStretchCopyRule
{
    void operator()(YColor& destination, const YColor& sample, uint8_t weight) const noexcept
    {
        destination = YColor(sample.r, sample.g, sample.b, weight);
    }
};
