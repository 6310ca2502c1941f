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
    if (layout.lineIndex >= layout.lineCount)
        return;
    YTextCursor& cursor = *layout.cursor;
    YFont& font = *cursor.font;
    for (;;)
    {
        if (!cursor.AtEnd() && layout.drawCount > 0)
        {
            --layout.drawCount;
            YChar c = cursor.Read();
            if (c < 32 && c != 9)
                continue;
            const bool blank = c == 32 || c == 9;
            const YGlyph& glyph = font.GetGlyph(c);
            const int32_t maskLeft = layout.lineX + glyph.left;
            const int32_t maskTop = layout.lineTop + layout.lineAscent - font.GetAscent() + glyph.top;
            int32_t advance = glyph.advanceX;
            if (blank && layout.blankCount > 0)
            {
                const int32_t share = layout.spreadRemainder / layout.blankCount;
                advance += share;
                layout.spreadRemainder -= share;
                --layout.blankCount;
            }
            layout.lineX += advance + layout.spreadPerChar;
            layout.lineTop += glyph.advanceY;
            if (glyph.mask && !glyph.mask->IsEmpty())
            {
                const YAlphaMask& mask = *glyph.mask;
                AlphaMask<Op>(target,
                              YRect{maskLeft, maskTop, maskLeft + mask.GetWidth() - 1, maskTop + mask.GetHeight() - 1},
                              mask, YPoint{0, 0}, color, false);
            }
        }
        else
        {
            if (layout.nextLineTop > layout.rect.bottom)
                return;
            LayoutNextTextLine(layout);
            if (++layout.lineIndex >= layout.lineCount)
                return;
        }
    }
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
