#pragma once

#include "gui/drawing/YDrawer.h"

// Pictures fitted into a rectangle: at their natural size when they fit,
// else shrunk keeping their aspect, centred in both directions. GUI thread.
namespace YFittedDrawing
{
// Where a picture of the size goes inside the rectangle.
YRect FitRect(int32_t width, int32_t height, const YRect& rect) noexcept;
// The source part of the bitmap, fitted into the rectangle.
void DrawBitmap(YDrawer& drawer, const YRect& rect, const YBitmap& bitmap, const YRect& source, uint8_t alpha,
                YColorOp op);
// The mask fitted into the rectangle in the colour (Alphablend).
void DrawMask(YDrawer& drawer, const YRect& rect, YAlphaMask& mask, YColor color);
} // namespace YFittedDrawing
