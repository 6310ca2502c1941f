#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YPen.h"
#include "gui/drawing/YRect.h"

// The text being laid out: the text (a shared reference), the font that
// measures and draws every character, and the index of the next character.
struct YTextCursor
{
    YString text;
    YFont* font = nullptr;
    int32_t position = 0;

    YChar Read() noexcept { return text.CharAt(position++); }
    bool AtEnd() const noexcept { return position >= text.Length(); }
};

// The state of an aligned text while it is drawn line by line: the current
// line (pen, counts, justification) and the block's totals. A plain record
// that lives for one drawing call; copies share the cursor.
struct YTextLayout
{
    int32_t lineX = 0;   // the pen's x while the line is drawn
    int32_t lineTop = 0; // the pen's y while the line is drawn
    int32_t lineAscent = 0;
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int32_t breakHeight = 0;
    int32_t drawCount = 0; // characters of the line still to draw
    int32_t takeCount = 0; // characters the line takes, a consumed break included
    bool endsParagraph = false;
    bool endOfText = false;
    YTextCursor* cursor = nullptr;
    int32_t blankCount = 0;      // blanks that may still take a share of the remainder
    int32_t spreadRemainder = 0; // pixels still to share among them
    int32_t spreadPerChar = 0;   // pixels after every drawn character
    YRect rect;
    int32_t nextLineTop = 0;
    int32_t availableWidth = 0;
    int32_t availableHeight = 0;
    int32_t lineStart = 0;
    int32_t totalHeight = 0;
    int32_t widestWidth = 0;
    int32_t lineCount = 0;
    int32_t lineIndex = 0;
    YAlignment flags = YAlignment::Left;
};

// Counts and places the lines of the cursor's text in the rectangle by the
// flags and lays out the first line. Nothing is drawn. A glyph that cannot be
// rendered for lack of memory throws.
void BreakTextIntoLines(YTextLayout& layout, const YPoint& topLeft, const YPoint& bottomRight, YTextCursor* cursor,
                        YAlignment flags);

// Makes the line that begins at lineStart the current one: takes the
// characters that fit (a line ends at a newline, or after its last blank or
// control character when the next word does not fit; a word wider than the
// line is cut), places it by the horizontal alignment and sets the
// justification. A line that takes nothing leaves the layout as it was.
void LayoutNextTextLine(YTextLayout& layout);

// Walks the glyphs of a layout prepared by BreakTextIntoLines, line by line,
// and hands every glyph that has pixels to paint (mask, rectangle of the mask
// on the target). Characters below 32 other than tab take no room; blanks of
// a justified line take their share of the spare width.
template <class PaintMask>
void ForEachTextGlyph(YTextLayout layout, PaintMask&& paint)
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
                paint(mask, YRect{maskLeft, maskTop, maskLeft + mask.GetWidth() - 1, maskTop + mask.GetHeight() - 1});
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
