#pragma once

// The loops of aligned text: the lines of a prepared layout drawn glyph by
// glyph through the alpha-mask loop of the same operation.
#include <cstdint>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YTextLayout.h"

template <YColorOp Op>
void YDrawerToYBitmap::PaintTextGlyphs(YBitmap& target, const YColor& color, YTextLayout layout, YPoint shift)
{
    ForEachTextGlyph(
        layout,
        [&](const YAlphaMask& mask, const YRect& rect)
        {
            AlphaMask<Op>(target,
                          YRect{rect.left + shift.x, rect.top + shift.y, rect.right + shift.x, rect.bottom + shift.y},
                          mask, YPoint{0, 0}, color, false);
        });
}

template <YColorOp Op>
void YDrawerToYBitmap::AlignedTextOut(YBitmap& target, const YRect& rect, const YString& text, YFont& font,
                                      YAlignment alignment, const YColor& color)
{
    YTextCursor cursor{text, &font, 0};
    YTextLayout layout;
    BreakTextIntoLines(layout, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, &cursor, alignment);
    PaintTextGlyphs<Op>(target, color, layout, YPoint{0, 0});
}

template <YColorOp Op>
void YDrawerToYBitmap::ShadowedTextOut(YBitmap& target, const YRect& rect, const YString& text, YFont& font,
                                       YAlignment alignment, const YColor& color, const YColor& shadowColor)
{
    YTextCursor cursor{text, &font, 0};
    YTextLayout layout;
    BreakTextIntoLines(layout, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, &cursor, alignment);
    // The layout places every line from the rectangle's edges, so the
    // shadow's (the rectangle one pixel right and down) is this one moved.
    const int32_t start = cursor.position;
    PaintTextGlyphs<Op>(target, shadowColor, layout, YPoint{1, 1});
    cursor.position = start;
    PaintTextGlyphs<Op>(target, color, layout, YPoint{0, 0});
}
