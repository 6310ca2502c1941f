// Bilinear sampling and the resampling of whole bitmaps.
#include <algorithm>
#include <cmath>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YPixelRules.h"
#include "gui/drawing/YStretchBlit.h"

namespace
{
// A position limited to 0..size - 1 (a NaN goes to 0).
float Limited(float position, int32_t size) noexcept
{
    return position > 0.0f ? std::min(position, float(size - 1)) : 0.0f;
}

// The integer base of a position (trunc, kept so that base + 1 exists when
// the size allows) and the weight 0..255 of the pixel after it.
void SplitPosition(float position, int32_t size, int32_t& base, uint32_t& weight) noexcept
{
    base = int32_t(position);
    if (size >= 2)
        base = std::min(base, size - 2);
    weight = uint8_t(int32_t(255.0f * (position - float(base))));
}

// The sampler and the stretched blit read direct-form pixels.
void CopyAsDirectForm(const YBitmap& source, YBitmap& direct)
{
    direct.SetSize(source.GetWidth(), source.GetHeight());
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x)
            direct.GetRow(y)[x] = source.GetPixel(x, y);
}

YColor Lerp(const YColor& a, const YColor& b, uint32_t w) noexcept
{
    return YColor(YPixelRules::Mix(a.r, b.r, w), YPixelRules::Mix(a.g, b.g, w), YPixelRules::Mix(a.b, b.b, w),
                  YPixelRules::Mix(a.a, b.a, w));
}
} // namespace

void SampleBitmapBilinear(YColor& out, const YBitmap& bitmap, float x, float y) noexcept
{
    if (bitmap.IsEmpty() || bitmap.IsPaletteForm())
    {
        out = YColor();
        return;
    }
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    int32_t ix, iy;
    uint32_t wx, wy;
    SplitPosition(Limited(x, width), width, ix, wx);
    SplitPosition(Limited(y, height), height, iy, wy);
    const YColor* upper = bitmap.GetRow(iy) + ix;
    const YColor top = width >= 2 ? Lerp(upper[0], upper[1], wx) : upper[0];
    YColor bottom = upper[0];
    if (height >= 2)
    {
        const YColor* lower = bitmap.GetRow(iy + 1) + ix;
        bottom = width >= 2 ? Lerp(lower[0], lower[1], wx) : lower[0];
    }
    out = Lerp(top, bottom, wy);
}

void YBitmap::ResampleFrom(const YBitmap& source, int32_t width, int32_t height)
{
    if (&source == this)
    {
        const YBitmap copy(source);
        ResampleFrom(copy, width, height);
        return;
    }
    if (width == source.GetWidth() && height == source.GetHeight())
    {
        Free();
        CopyFrom(source);
        SetModified();
        return;
    }
    if (source.IsPaletteForm())
    {
        YBitmap direct;
        CopyAsDirectForm(source, direct);
        ResampleFrom(direct, width, height);
        return;
    }
    SetSize(width, height);
    StretchBlitBitmap(*this, YRect{0, 0, width - 1, height - 1}, source, 0.0f, 0.0f, float(source.GetWidth() - 1),
                      float(source.GetHeight() - 1), YColor(255, 255, 255, 255), YStretchCopyRule());
    SetModified();
}

void YBitmap::Resize(int32_t width, int32_t height)
{
    if (width == GetWidth() && height == GetHeight())
        return;
    YBitmap resized;
    resized.ResampleFrom(*this, width, height);
    Free();
    TakeOver(resized);
    SetModified();
}
