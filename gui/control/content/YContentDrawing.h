#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"

// The drawing steps that contents, rich text and widgets share: images
// fitted into a rectangle, and aligned text with its shadow. GUI thread.

// Image placement flags: 1 left, 2 right, 4 fill the width; 8 top, 16
// bottom, 32 fill the height; an axis without its bits is centred.
namespace YImagePlacement
{
constexpr uint8_t Left = 1;
constexpr uint8_t Right = 2;
constexpr uint8_t FillWidth = 4;
constexpr uint8_t Top = 8;
constexpr uint8_t Bottom = 16;
constexpr uint8_t FillHeight = 32;
} // namespace YImagePlacement

// Where an image of that size goes in the destination: shrunk to fit keeping
// its proportions, never enlarged (a fill bit takes the whole extent of its
// axis instead), and placed by the flags.
YRect FitImageRect(const YRect& destination, YSize size, uint8_t flags) noexcept;

// Fits the source rectangle of the bitmap into the destination and blits it
// at the alpha, stretched when its size changed.
void DrawBitmapInRect(YDrawer& drawer, const YRect& destination, const YBitmap& bitmap, const YRect& source,
                      uint8_t flags, uint8_t alpha, YColorOp op);
// The same for a coverage mask painted in a colour: at its own size through
// the drawer's mask blit, scaled as a stretched copy in the colour.
void DrawBitmapFitted(YDrawer& drawer, const YRect& destination, const YAlphaMask& mask, const YRect& source,
                      uint8_t flags, YColor color, YColorOp op);
// A bitmap's alpha painted in a colour, fitted the same way.
void DrawBitmapFitted(YDrawer& drawer, const YRect& destination, const YBitmap& bitmap, const YRect& source,
                      uint8_t flags, YColor color, YColorOp op);

// Aligned text as contents and widgets draw it (text flags as YAlignment): a
// colour of alpha 0 draws nothing; with the drawer's text contrast k =
// ((alpha + 1) * contrast) >> 8 above 0 and a font line at least 11 pixels
// high, the text is first drawn one pixel right and down in the inverted
// colour at alpha k. A framework failure while drawing is dropped, any
// other reported as "SYSTEM EXCEPTION! YDrawer::AlignedTextOut".
void AlignedTextOut(YDrawer& drawer, YFont& font, const YRect& rect, const YString& text, uint8_t flags,
                    YColor color) noexcept;
