#pragma once

#include "gui/drawing/YColor.h"
#include "gui/drawing/YDrawer.h"

// Colour rules that make text and fills stand out from what lies behind
// them. Plain functions of their arguments; the fill paints through the
// drawer it is given (GUI thread).

// A contrasting version of the colour, alpha kept: a dark colour (brightest
// channel m below 128) becomes its full-brightness version (each channel
// times 255 / m), a bright one black, and black white.
YColor NormalizeColorBrightness(YColor color) noexcept;

// The middle colour of a highlighted fill: 16 levels darker when the colour
// is bright (m >= 128), 16 levels brighter (at most 255) when it is dark,
// each channel scaled by the new brightness over m; black gives (16, 16, 16).
YColor HighlightMiddleColor(YColor color) noexcept;

// The colour with its HSV value moved by the amount away from the middle:
// down (at least 0) when the value is 128 or more, else up (at most 255);
// hue, saturation and alpha kept.
YColor ContrastColor(YColor color, int32_t amount) noexcept;

// Red, green and blue each become 255 minus itself; alpha stays.
constexpr YColor InvertedRGB(YColor color) noexcept
{
    return YColor(uint8_t(255 - color.r), uint8_t(255 - color.g), uint8_t(255 - color.b), color.a);
}

// Fills the rectangle with the colour at its top and bottom edges and its
// middle colour in the middle row (Alphablend).
void FillHighlight(YDrawer& drawer, const YRect& rect, YColor color);
