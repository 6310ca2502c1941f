/*
 * Derives contrasting colours by splitting at a brightness or HSV value of 128, and feeds one of
 * them to a mirrored gradient fill.
 */
#include "gui/control/content/YContrastColors.h"

#include <algorithm>

YColor NormalizeColorBrightness(YColor color) noexcept
{
    const uint32_t m = color.Brightness();
    // Black must leave before the division by m below.
    if (m == 0)
        return YColor(255, 255, 255, color.a);
    if (m >= 128)
        return YColor(0, 0, 0, color.a);
    // m = 100 turns (100, 50, 0) into (255, 127, 0).
    return YColor(uint8_t(color.r * 255u / m), uint8_t(color.g * 255u / m), uint8_t(color.b * 255u / m), color.a);
}

YColor HighlightMiddleColor(YColor color) noexcept
{
    const uint32_t m = color.Brightness();
    // (200, 100, 0) has m = 200 and target 184, giving (184, 92, 0).
    const uint32_t target = m >= 128 ? m - 16 : std::min(m + 16, 255u);
    if (m == 0)
        return YColor(uint8_t(target), uint8_t(target), uint8_t(target), color.a);
    return YColor(uint8_t(color.r * target / m), uint8_t(color.g * target / m), uint8_t(color.b * target / m), color.a);
}

YColor ContrastColor(YColor color, int32_t amount) noexcept
{
    YColorHSV hsv = ColorToHSV(color);
    const int32_t value = hsv.v >= 128 ? std::max(int32_t(hsv.v) - amount, 0) : std::min(int32_t(hsv.v) + amount, 255);
    hsv.v = uint8_t(value);
    // Starting from a copy carries the alpha over, as the HSV value is written into it.
    YColor result = color;
    ColorFromHSV(result, hsv);
    return result;
}

void FillHighlight(YDrawer& drawer, const YRect& rect, YColor color)
{
    drawer.FillRectangleGradientMirrored(rect, color, HighlightMiddleColor(color), 2, YColorOp::Alphablend);
}
