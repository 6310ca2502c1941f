// The whole-image colour operations of YBitmap.
#include <algorithm>
#include <cmath>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YPixelRules.h"
#include "sdk/signal/SigImage.h"

namespace
{
// The new colour Colorize blends each pixel towards.
YColor ColorizedPixel(const YColor& pixel, const YColorHSV& tint, bool withSaturation, bool withBrightness) noexcept
{
    const YColorHSV own = ColorToHSV(pixel);
    YColor result = pixel;
    if (withBrightness)
    {
        // Without withSaturation the two saturations are multiplied; the + 1 lets a pixel of
        // saturation 255 take exactly the tint's.
        const uint32_t saturation = withSaturation ? tint.s : ((uint32_t(own.s) + 1) * tint.s) >> 8;
        // Tint brightness 127 or 128 leaves the pixel's brightness as it is; lower values scale it
        // towards 0, higher ones towards 255. A pixel of 100 becomes (101 * 129) >> 8 = 50 under a
        // tint of 64, and 255 - ((127 * 156) >> 8) = 178 under a tint of 192.
        const uint32_t brightness = tint.v >= 128
                                        ? 255 - (((511 - 2 * uint32_t(tint.v)) * (256 - uint32_t(own.v))) >> 8)
                                        : ((uint32_t(own.v) + 1) * (2 * uint32_t(tint.v) + 1)) >> 8;
        ColorFromHSV(result, tint.h, uint8_t(saturation), uint8_t(brightness));
    }
    else if (withSaturation)
        ColorFromHSV(result, tint.h, tint.s, pixel.Brightness());
    else
        ColorFromHSV(result, tint.h, uint8_t(((uint32_t(tint.s) + 1) * own.s) >> 8), own.v);
    return result;
}

uint8_t AdjustedSaturation(uint8_t saturation, int32_t offset, float factor) noexcept
{
    // Converting a float outside the integer's range is undefined, so the product is held within a
    // million either way first, and the 64-bit sum then cannot overflow for any offset. Saturation
    // 100 with factor 1.5 and offset -20 gives 150 - 20 = 130.
    float scaled = float(saturation) * factor;
    if (!(scaled > -1e6f)) // also NaN
        scaled = -1e6f;
    scaled = std::min(scaled, 1e6f);
    const int64_t result = int64_t(offset) + int64_t(std::trunc(scaled));
    return uint8_t(std::clamp<int64_t>(result, 0, 255));
}
} // namespace

template <class Operation>
void YBitmap::Recolor(Operation operation) noexcept
{
    SetModified();
    if (IsEmpty())
        return;
    YColor* colors = palette_ ? GetPalette() : GetPixels();
    // All 256 table entries are changed, whether or not an index uses them; the index bytes stay.
    const int64_t count = palette_ ? 256 : int64_t(GetWidth()) * GetHeight();
    for (int64_t i = 0; i < count; ++i)
        operation(colors[i]);
}

void YBitmap::InvertColors() noexcept
{
    Recolor(
        [](YColor& c)
        {
            c.r = uint8_t(255 - c.r);
            c.g = uint8_t(255 - c.g);
            c.b = uint8_t(255 - c.b);
        });
}

void YBitmap::SetAlpha(uint8_t alpha) noexcept
{
    Recolor([alpha](YColor& c) { c.a = alpha; });
}

void YBitmap::Fill(const YColor& color) noexcept
{
    // An empty bitmap also goes through Recolor, which sets the modified flag and returns before
    // touching the null storage.
    if (palette_ || IsEmpty())
    {
        Recolor([color](YColor& c) { c = color; });
        return;
    }
    const uint8_t value[4] = {color.r, color.g, color.b, color.a};
    sig::ImageSet4(value, storage_.get(), GetWidth() * int32_t(sizeof(YColor)), GetWidth(), GetHeight());
    SetModified();
}

void YBitmap::Colorize(const YColor& color, bool withSaturation, bool withBrightness) noexcept
{
    const YColorHSV tint = ColorToHSV(color);
    const uint32_t weight = color.a;
    Recolor(
        [&](YColor& c)
        {
            const YColor target = ColorizedPixel(c, tint, withSaturation, withBrightness);
            // Only red, green and blue are mixed; the pixel keeps its own alpha, as the colour's
            // alpha serves as the weight.
            c.r = YPixelRules::Mix(c.r, target.r, weight);
            c.g = YPixelRules::Mix(c.g, target.g, weight);
            c.b = YPixelRules::Mix(c.b, target.b, weight);
        });
}

void YBitmap::AdjustSaturation(int32_t offset, float factor) noexcept
{
    Recolor(
        [offset, factor](YColor& c)
        {
            const YColorHSV hsv = ColorToHSV(c);
            ColorFromHSV(c, hsv.h, AdjustedSaturation(hsv.s, offset, factor), hsv.v);
        });
}

void YBitmap::InvertBrightness() noexcept
{
    Recolor([](YColor& c) { InvertColorBrightness(c); });
}

void YBitmap::Blur(float strength) noexcept
{
    SetModified();
    if (palette_ || GetWidth() < 3 || GetHeight() < 3)
        return;
    // std::clamp passes NaN through, so it is replaced by 0 before the conversion. A strength of
    // 0.5 gives 127.
    const uint32_t weight = uint32_t(std::clamp(std::isnan(strength) ? 0.0f : strength, 0.0f, 1.0f) * 255.0f);
    const int32_t width = GetWidth();
    uint8_t* bytes = storage_.get();
    const int64_t rowBytes = int64_t(width) * 4;
    // Working in place, each pixel sees left and upper neighbours that are already softened and
    // right and lower ones that are not, so the loop order is part of the result. The outermost
    // rows and columns are read but not changed.
    for (int32_t y = 1; y < GetHeight() - 1; ++y)
    {
        uint8_t* row = bytes + y * rowBytes;
        for (int32_t x = 1; x < width - 1; ++x)
        {
            uint8_t* pixel = row + x * 4;
            for (int channel = 0; channel < 4; ++channel)
            {
                // An offset of 4 bytes reaches the same channel of the next pixel, alpha included.
                // Neighbours 10, 20, 30 and 41 give 101 >> 2 = 25.
                const uint32_t mean = (uint32_t(pixel[channel - 4]) + pixel[channel + 4] + pixel[channel - rowBytes] +
                                       pixel[channel + rowBytes]) >>
                                      2;
                pixel[channel] = YPixelRules::Mix(pixel[channel], mean, weight);
            }
        }
    }
}
