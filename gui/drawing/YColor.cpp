/*
 * Converts colours to and from hex text and byte-sized HSV, and inverts brightness, all in integer
 * arithmetic. Divisions and shifts drop fractions, so an HSV round trip can be a step off: pure
 * green gives hue 85, which comes back as (1, 255, 0).
 */
#include "gui/drawing/YColor.h"

#include "framework/core/YMessage.h"

YString ColorToHexText(const YColor& color)
{
    return YFormat("{0x;02}{1x;02}{2x;02}{3x;02}", color.r, color.g, color.b, color.a);
}

YColor ColorFromHexText(const YString& text)
{
    const uint32_t n = uint32_t(YString::ToInteger(text, 16));
    // The length alone decides whether the last byte is alpha: "FF800040" gives 255, 128, 0 and
    // alpha 64.
    if (text.Length() == 8)
        return YColor(uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n));
    return YColor(uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 255);
}

YColorHSV ColorToHSV(const YColor& color) noexcept
{
    const int32_t r = color.r;
    const int32_t g = color.g;
    const int32_t b = color.b;
    const int32_t max = color.Brightness();
    const int32_t min = r < g ? (r < b ? r : b) : (g < b ? g : b);
    YColorHSV hsv;
    hsv.v = uint8_t(max);
    // Greys leave here with hue and saturation 0, which also keeps d and max from being zero
    // divisors below.
    if (max == min)
        return hsv;
    const int32_t d = max - min;
    hsv.s = uint8_t(uint32_t(d * 255) / uint32_t(max));
    // For (255, 0, 128) the red branch gives -128 * 255 / 1530 = -21, stored as 235.
    int32_t hue;
    if (max == r)
        hue = (g - b) * 255 / (6 * d);
    else if (max == g)
        hue = (b - r) * 255 / (6 * d) + 85;
    else
        hue = (r - g) * 255 / (6 * d) + 170;
    hsv.h = uint8_t(hue); // a negative red-sector hue wraps to the top of the byte
    return hsv;
}

void ColorFromHSV(YColor& color, uint8_t hue, uint8_t saturation, uint8_t value) noexcept
{
    if (saturation == 0)
    {
        color.r = color.g = color.b = value;
        return;
    }
    // The product is at most 1530, so sector runs from 0 to 5 and f is the position within it.
    const uint32_t k = uint32_t(hue) * 6;
    const uint32_t sector = k >> 8;
    const uint32_t f = k & 255;
    const uint32_t s = saturation;
    const uint32_t v = value;
    const uint8_t p = uint8_t(((255 - s) * (v + 1)) >> 8);
    const uint8_t q = uint8_t(((v + 1) * (255 - ((f * (s + 1)) >> 8))) >> 8);
    const uint8_t t = uint8_t(((v + 1) * (255 - (((255 - f) * (s + 1)) >> 8))) >> 8);
    switch (sector)
    {
    case 0:
        color = YColor(value, t, p, color.a);
        break;
    case 1:
        color = YColor(q, value, p, color.a);
        break;
    case 2:
        color = YColor(p, value, t, color.a);
        break;
    case 3:
        color = YColor(p, q, value, color.a);
        break;
    case 4:
        color = YColor(t, p, value, color.a);
        break;
    default:
        color = YColor(value, p, q, color.a);
        break;
    }
}

void InvertColorBrightness(YColor& color) noexcept
{
    const uint32_t m = color.Brightness();
    if (m == 0)
    {
        color.r = color.g = color.b = 255;
        return;
    }
    // No channel exceeds m, so each result is at most 255 - m: (200, 100, 50) becomes (55, 27,
    // 13).
    color.r = uint8_t(color.r * (255 - m) / m);
    color.g = uint8_t(color.g * (255 - m) / m);
    color.b = uint8_t(color.b * (255 - m) / m);
}
