/*
 * Draws waveform columns and lines whose alpha bytes are written outright instead of blended.
 * WaveSpan blends colour along a column, WaveLine replaces whole pixels, and WaveLineTo chains
 * lines through the pen kept in the bitmap. Empty and palette bitmaps are left undrawn.
 */
#include "gui/raster/YWaveLines.h"

#include <algorithm>

#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YRasterLines.h"

void WaveSpan(YBitmap& target, int32_t x, int32_t y1, int32_t y2, const YWaveColor& color) noexcept
{
    if (target.IsEmpty() || target.IsPaletteForm())
        return;
    const YRect& clip = target.GetClipRect();
    if (x < clip.left || x > clip.right)
        return;
    // A column wholly outside the clip gives top greater than bottom, so the loop does not run.
    const int32_t top = std::max(std::min(y1, y2), clip.top);
    const int32_t bottom = std::min(std::max(y1, y2), clip.bottom);
    const uint32_t a = YPixelRules::SpanWeight(color.color.a);
    const uint8_t stored = YPixelRules::SpanWeight(color.storedAlpha);
    for (int32_t y = top; y <= bottom; ++y)
    {
        YColor& pixel = target.GetRow(y)[x];
        YPixelRules::Apply<YColorOp::Modulate>(pixel, color.color, a);
        // Written after the blend, so it replaces whatever alpha the blend left.
        pixel.a = stored;
    }
}

void WaveLine(YBitmap& target, const YPoint& from, const YPoint& to, const YWaveColor& color) noexcept
{
    if (target.IsEmpty() || target.IsPaletteForm())
        return;
    const YColor& c = color.color;
    YRasterLineDetail::WalkIntLine(target.GetClipRect(), from, to,
                                   [&](int32_t x, int32_t y, uint32_t coverage)
                                   {
                                       // Full coverage takes the same weight as WaveSpan, so solid
                                       // line pixels and columns get equal alpha.
                                       const uint8_t alpha = coverage == 255
                                                                 ? YPixelRules::SpanWeight(color.storedAlpha)
                                                                 : YPixelRules::Weight(color.storedAlpha, coverage);
                                       target.GetRow(y)[x] = YColor(c.r, c.g, c.b, alpha);
                                   });
}

void WaveLineTo(YBitmap& target, const YPoint& to, const YWaveColor& color) noexcept
{
    if (target.Pen() == to)
        return;
    WaveLine(target, target.Pen(), to, color);
    // The pen moves even when WaveLine drew nothing.
    target.Pen() = to;
}
