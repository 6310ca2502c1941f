#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// A colour: four bytes R, G, B, A in memory order, not premultiplied; A is
// the opacity (0 transparent, 255 opaque). Bitmap pixels have the same
// layout, so read as a little-endian word R is the low byte and A the high
// one. Plain data; the conversions keep no state and run on any thread.
struct YColor
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr YColor() = default;
    constexpr YColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) noexcept
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // R | G << 8 | B << 16 | A << 24.
    constexpr uint32_t Packed() const noexcept
    {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    static constexpr YColor FromPacked(uint32_t word) noexcept
    {
        return YColor(uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24));
    }
    // The largest of R, G and B: the brightness in HSV terms.
    constexpr uint8_t Brightness() const noexcept
    {
        const uint8_t rg = r > g ? r : g;
        return rg > b ? rg : b;
    }

    friend constexpr bool operator==(const YColor&, const YColor&) = default;
};
static_assert(sizeof(YColor) == 4 && alignof(YColor) == 1, "a colour is four bytes, like a pixel");

// Hue, saturation and value in one byte each: red is hue 0, green 85, blue 170.
struct YColorHSV
{
    uint8_t h = 0;
    uint8_t s = 0;
    uint8_t v = 0;

    friend constexpr bool operator==(const YColorHSV&, const YColorHSV&) = default;
};

// Eight upper-case hexadecimal digits R, G, B, A ("FFFFFFFF" is opaque white).
YString ColorToHexText(const YColor& color);
// Eight digits read as RRGGBBAA; any other length as RRGGBB with alpha 255.
// Text that is not hexadecimal gives what the number reader makes of it.
YColor ColorFromHexText(const YString& text);

// Integer HSV; alpha plays no part.
YColorHSV ColorToHSV(const YColor& color) noexcept;
// The colour's HSV where it defines them: black leaves the previous hue and
// saturation, a grey the previous hue, so editors keep their sliders there.
inline YColorHSV ColorToHSVKeeping(const YColor& color, YColorHSV previous) noexcept
{
    const YColorHSV hsv = ColorToHSV(color);
    previous.v = hsv.v;
    if (hsv.v != 0)
        previous.s = hsv.s;
    if (hsv.v != 0 && hsv.s != 0)
        previous.h = hsv.h;
    return previous;
}
// Overwrites R, G and B from the HSV bytes; the alpha byte stays.
void ColorFromHSV(YColor& color, uint8_t hue, uint8_t saturation, uint8_t value) noexcept;
inline void ColorFromHSV(YColor& color, const YColorHSV& hsv) noexcept
{
    ColorFromHSV(color, hsv.h, hsv.s, hsv.v);
}
// The colour with another alpha.
constexpr YColor ColorWithAlpha(YColor color, uint8_t alpha) noexcept
{
    color.a = alpha;
    return color;
}
// The weighted luminance of R, G and B, 0 to 255 (0.299, 0.587, 0.114 in
// 16-bit fixed point); alpha plays no part.
constexpr uint32_t ColorLuminance(YColor color) noexcept
{
    return (uint32_t(color.r) * 19595 + uint32_t(color.g) * 38469 + uint32_t(color.b) * 7471) / 65536;
}
// An opaque colour from HSV bytes.
inline YColor OpaqueColorFromHSV(int32_t hue, int32_t saturation, int32_t value) noexcept
{
    YColor color(0, 0, 0, 255);
    ColorFromHSV(color, uint8_t(hue), uint8_t(saturation), uint8_t(value));
    return color;
}
// Replaces the brightness m by 255 - m, keeping the ratio of the channels;
// black becomes white. Alpha stays.
void InvertColorBrightness(YColor& color) noexcept;
