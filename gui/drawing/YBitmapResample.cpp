// Bilinear sampling and the resampling of whole bitmaps.
#include <algorithm>
#include <cmath>

#include "gui/drawing/YBilinearSampler.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YPixelRules.h"
#include "gui/drawing/YStretchBlit.h"

namespace
{
// The sampler and the stretched blit read direct-form pixels.
void CopyAsDirectForm(const YBitmap& source, YBitmap& direct)
{
    direct.SetSize(source.GetWidth(), source.GetHeight());
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x)
            direct.GetRow(y)[x] = source.GetPixel(x, y);
}
} // namespace

void SampleBitmapBilinear(YColor& out, const YBitmap& bitmap, float x, float y) noexcept
{
    if (bitmap.IsEmpty() || bitmap.IsPaletteForm())
    {
        out = YColor();
        return;
    }
    out = YBilinearRows(bitmap, y).Sample(SplitBilinearAxis(x, bitmap.GetWidth()));
}

void YBitmap::ResampleFrom(const YBitmap& source, int32_t width, int32_t height)
{
    // Sizing this bitmap would free the very pixels to be read, so they are copied first.
    if (&source == this)
    {
        const YBitmap copy(source);
        ResampleFrom(copy, width, height);
        return;
    }
    // A plain copy keeps a palette-form source in palette form, which the stretching path below
    // would turn into direct pixels.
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
    // The source span ends at width - 1 and height - 1, the positions of the last pixels, because
    // the sampler counts from pixel to pixel.
    StretchBlitBitmap(*this, YRect{0, 0, width - 1, height - 1}, source, 0.0f, 0.0f, float(source.GetWidth() - 1),
                      float(source.GetHeight() - 1), YColor(255, 255, 255, 255), YStretchCopyRule());
    SetModified();
}

void YBitmap::Resize(int32_t width, int32_t height)
{
    if (width == GetWidth() && height == GetHeight())
        return;
    // The old image stays whole until the new one is complete, so an exception while resampling
    // leaves this bitmap as it was.
    YBitmap resized;
    resized.ResampleFrom(*this, width, height);
    Free();
    TakeOver(resized);
    // TakeOver does not carry the modified flag across, so it is set here.
    SetModified();
}
