#pragma once

#include <cstdint>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YRect.h"

// Waveform drawing into a bitmap whose alpha is built up apart from its
// colour: the colour with a second, stored alpha that the pixels' alpha
// bytes receive. GUI thread.
struct YWaveColor
{
    YColor color;
    uint8_t storedAlpha = 255;
};

// One column from y1 to y2 (either order), clipped: R, G, B by the Modulate
// rule at the colour's alpha, the alpha byte set to the stored alpha.
void WaveSpan(YBitmap& target, int32_t x, int32_t y1, int32_t y2, const YWaveColor& color) noexcept;
// The pixels and coverages of an integer line, each replaced, not blended:
// the colour's R, G, B and the stored alpha weighted by the coverage.
void WaveLine(YBitmap& target, const YPoint& from, const YPoint& to, const YWaveColor& color) noexcept;
// From the bitmap's integer pen to the point, then the pen moves there;
// nothing when the point is the pen.
void WaveLineTo(YBitmap& target, const YPoint& to, const YWaveColor& color) noexcept;
