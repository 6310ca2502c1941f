#pragma once

// The loops of aligned text: the lines of a prepared layout drawn glyph by
// glyph through the alpha-mask loop of the same operation.
#include <cstdint>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YTextLayout.h"

template <YColorOp Op>
void YDrawerToYBitmap::PaintTextGlyphs(YBitmap& target, const YColor& color, YTextLayout layout)
{
    ForEachTextGlyph(layout,
                     [&](const YAlphaMask& mask, const YRect& rect) {
                         AlphaMask<Op>(target, rect, mask, YPoint{0, 0}, color, false);
                     });
}

template <YColorOp Op>
void YDrawerToYBitmap::AlignedTextOut(YBitmap& target, const YRect& rect, const YString& text, YFont& font,
                                      YAlignment alignment, const YColor& color)
{
    YTextCursor cursor{text, &font, 0};
    YTextLayout layout;
    BreakTextIntoLines(layout, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, &cursor, alignment);
    PaintTextGlyphs<Op>(target, color, layout);
}
