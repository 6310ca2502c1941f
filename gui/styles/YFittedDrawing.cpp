/*
 * Places a picture inside a rectangle and paints it there. Both drawing functions take the target
 * from FitRect and compare its size with the picture's: equal sizes are blitted pixel for pixel, a
 * shrunk one goes through StretchBlt. Rectangle edges are inclusive, so a width is right - left +
 * 1.
 */
#include "gui/styles/YFittedDrawing.h"

#include <algorithm>

namespace YFittedDrawing
{
YRect FitRect(int32_t width, int32_t height, const YRect& rect) noexcept
{
    // Widened to 64 bits before subtracting, so that edges far apart do not overflow.
    const int64_t roomX = int64_t(rect.right) - rect.left + 1;
    const int64_t roomY = int64_t(rect.bottom) - rect.top + 1;
    int64_t w = width;
    int64_t h = height;
    if (w > roomX || h > roomY)
    {
        // The smaller of the two ratios, in integers: w / h kept.
        if (w * roomY > h * roomX)
        {
            // A picture of 200 by 100 in a room of 100 by 100 becomes 100 by 50. The minimum of 1
            // keeps a very flat one, such as 1000 by 1, from vanishing.
            h = std::max<int64_t>(1, h * roomX / w);
            w = roomX;
        }
        else
        {
            w = std::max<int64_t>(1, w * roomY / h);
            h = roomY;
        }
    }
    // An odd pixel left over goes to the right or bottom, as the halving rounds down.
    const int64_t left = rect.left + (roomX - w) / 2;
    const int64_t top = rect.top + (roomY - h) / 2;
    return YRect{int32_t(left), int32_t(top), int32_t(left + w - 1), int32_t(top + h - 1)};
}

void DrawBitmap(YDrawer& drawer, const YRect& rect, const YBitmap& bitmap, const YRect& source, uint8_t alpha,
                YColorOp op)
{
    const int32_t width = source.right - source.left + 1;
    const int32_t height = source.bottom - source.top + 1;
    if (width <= 0 || height <= 0 || rect.right < rect.left || rect.bottom < rect.top)
        return;
    const YRect target = FitRect(width, height, rect);
    if (target.right - target.left + 1 == width && target.bottom - target.top + 1 == height)
        drawer.BitBlt(target, bitmap, YPoint{source.left, source.top}, alpha, op);
    else
        drawer.StretchBlt(target, bitmap, source, alpha, op);
}

void DrawMask(YDrawer& drawer, const YRect& rect, YAlphaMask& mask, YColor color)
{
    if (mask.IsEmpty() || rect.right < rect.left || rect.bottom < rect.top)
        return;
    const YRect target = FitRect(mask.GetWidth(), mask.GetHeight(), rect);
    if (target.right - target.left + 1 == mask.GetWidth() && target.bottom - target.top + 1 == mask.GetHeight())
        drawer.AlphaMask(target, mask, YPoint{0, 0}, color, YColorOp::Alphablend);
    else
        drawer.StretchBlt(target, mask.GetColoredBitmap(color), YRect{0, 0, mask.GetWidth() - 1, mask.GetHeight() - 1},
                          255, YColorOp::Alphablend);
}
} // namespace YFittedDrawing
