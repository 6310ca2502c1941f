/*
 * Copies a clipped block of pixels one by one, reading through GetPixel so that either source form
 * works.
 */
#include "gui/drawing/YBitmap.h"

void YBitmap::CopyWithAlpha(YRect rect, const YBitmap& source, YPoint sourcePoint, YColor color) noexcept
{
    if (IsPaletteForm() || ClipBlitRects(rect, source, sourcePoint))
        return;
    const uint32_t alpha = color.a;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        YColor* row = GetRow(y);
        const int32_t sy = sourcePoint.y + y - rect.top;
        for (int32_t x = rect.left; x <= rect.right; ++x)
        {
            YColor pixel = source.GetPixel(sourcePoint.x + x - rect.left, sy);
            // The + 1 makes the ends exact: colour alpha 255 keeps the source alpha, source alpha
            // 255 gives the colour alpha.
            pixel.a = uint8_t(((uint32_t(pixel.a) + 1) * alpha) >> 8);
            row[x] = pixel;
        }
    }
    SetModified();
}
