#pragma once

#include <cstdint>

#include "framework/core/YString.h"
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
