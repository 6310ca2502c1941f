#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/drawing/YFont.h"

// Measures of a plain text in one font, laid out as the drawer's aligned
// text output lays it out (text flags as YAlignment: bit 16 single line).
// GUI thread (fonts cache their glyphs).

// The total height of the text wrapped at the width (a box of unlimited
// height), and its widest line when asked.
int32_t TextHeightForWidth(const YString& text, YFont& font, int32_t width, int32_t* widest, uint8_t flags);
// Single-line text: its whole width; otherwise its widest word (a run of
// characters above the blank).
int32_t TextMinimalWidth(const YString& text, YFont& font, uint8_t flags);
// Single-line text: its widest line between line feeds; otherwise the
// narrowest width whose wrapped height fits the height, found by bisection
// between the widest word and the widest line at unlimited width.
int32_t TextWidthForHeight(const YString& text, YFont& font, int32_t height, uint8_t flags);

// A box of the size placed in the rectangle by placement bits (1 left, 2
// right, 4 top, 8 bottom): a left (top) aligned axis keeps the rectangle's
// extent, a right (bottom) aligned one ends at its far edge, an axis without
// its bits is centred (the odd pixel after the box).
YRect AlignSizeInRect(uint8_t alignment, const YRect& rect, YSize size) noexcept;
