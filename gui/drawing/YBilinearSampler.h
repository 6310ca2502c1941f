#pragma once

#include <algorithm>
#include <cstdint>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YPixelRules.h"

// The bilinear sampler split by axis, so that loops over many positions can
// work out a row's part once: a position is limited to 0..size - 1 (a NaN
// goes to 0), its integer base kept so that base + 1 exists when the size
// allows, and the weight 0..255 of the pixel after it taken from 255 times
// the fraction. Every blend shifts right by 8, so a channel of 255 comes back
// as 253 from a bitmap of at least 2 x 2 pixels. GUI thread.
struct YBilinearAxis
{
    int32_t base = 0;
    uint32_t weight = 0;
};

inline YBilinearAxis SplitBilinearAxis(float position, int32_t size) noexcept
{
    const float limited = position > 0.0f ? std::min(position, float(size - 1)) : 0.0f;
    YBilinearAxis axis;
    axis.base = int32_t(limited);
    if (size >= 2)
        axis.base = std::min(axis.base, size - 2);
    axis.weight = uint8_t(int32_t(255.0f * (limited - float(axis.base))));
    return axis;
}

inline YColor LerpColor(const YColor& a, const YColor& b, uint32_t w) noexcept
{
    return YColor(YPixelRules::Mix(a.r, b.r, w), YPixelRules::Mix(a.g, b.g, w), YPixelRules::Mix(a.b, b.b, w),
                  YPixelRules::Mix(a.a, b.a, w));
}

// The two source rows of one sampled row of a direct-form, non-empty bitmap.
struct YBilinearRows
{
    const YColor* upper = nullptr;
    const YColor* lower = nullptr; // null in a bitmap one pixel high
    uint32_t weight = 0;
    bool wide = false; // at least two pixels wide

    YBilinearRows(const YBitmap& bitmap, float y) noexcept
    {
        const YBilinearAxis axis = SplitBilinearAxis(y, bitmap.GetHeight());
        upper = bitmap.GetRow(axis.base);
        lower = bitmap.GetHeight() >= 2 ? bitmap.GetRow(axis.base + 1) : nullptr;
        weight = axis.weight;
        wide = bitmap.GetWidth() >= 2;
    }

    // The sample at a column split by SplitBilinearAxis. In a bitmap one
    // pixel wide the upper pixel is taken as it is, while the lower one is
    // blended with itself (and so loses a step).
    YColor Sample(const YBilinearAxis& x) const noexcept
    {
        const YColor* u = upper + x.base;
        const YColor top = wide ? LerpColor(u[0], u[1], x.weight) : u[0];
        if (!lower)
            return LerpColor(top, u[0], weight);
        const YColor* l = lower + x.base;
        const YColor bottom = LerpColor(l[0], wide ? l[1] : l[0], x.weight);
        return LerpColor(top, bottom, weight);
    }
};
