/*
 * Breaks a text into lines and places each line in a rectangle, one line per LayoutNextTextLine
 * call. BreakTextIntoLines first gets the totals, from MeasureSingleLine or from a trial run over
 * a copy, turns them into a vertical start and lays out the first line; the drawing loop asks for
 * the later ones. Progress lives in lineStart and nextLineTop. The cursor is shared scratch state,
 * so a placed line puts it back at its own first character for the drawing loop to read from.
 */
#include "gui/raster/YTextLayout.h"

#include <algorithm>

namespace
{
constexpr YChar kNewline = 10;
constexpr YChar kTab = 9;
constexpr YChar kSpace = 32;

bool IsBlank(YChar c) noexcept
{
    return c == kSpace || c == kTab;
}

int32_t TextLineHeight(const YFont& font) noexcept
{
    return font.GetLineHeight() + font.GetVerticalSpace();
}

int32_t AdvanceOf(YFont& font, YChar c)
{
    return font.GetGlyph(c).advanceX;
}

// The one line of a single-line text: up to the first newline, no width limit.
void MeasureSingleLine(YTextLayout& layout)
{
    YTextCursor& cursor = *layout.cursor;
    YFont& font = *cursor.font;
    const int32_t length = cursor.text.Length();
    int32_t width = 0;
    int32_t ascent = 0;
    int32_t height = 0;
    int32_t count = 0;
    bool newline = false;
    for (int32_t i = 0; i < length; ++i)
    {
        const YChar c = cursor.text.CharAt(i);
        if (c == kNewline)
        {
            newline = true;
            break;
        }
        ascent = std::max(ascent, font.GetAscent());
        height = std::max(height, TextLineHeight(font));
        // Other control characters add no width but are still counted, because the drawing loop
        // also counts them down and skips them. Leaving them out of count would cut characters off
        // the end of the line.
        if (c > kSpace || IsBlank(c))
            width += AdvanceOf(font, c);
        ++count;
    }
    // One trailing blank or control character is not drawn when the text has no newline: "ab "
    // gives a count of 2. Its advance stays in the width, so right or centre alignment still
    // leaves room for it.
    if (!newline && count > 0)
    {
        const YChar last = cursor.text.CharAt(count - 1);
        if (last >= 1 && last <= kSpace)
            --count;
    }
    layout.lineCount = 1;
    layout.lineWidth = width;
    layout.lineAscent = ascent;
    layout.lineHeight = layout.breakHeight = height;
    layout.drawCount = layout.takeCount = count;
    layout.endsParagraph = true;
    layout.totalHeight = height;
    layout.widestWidth = width;
}
} // namespace

void LayoutNextTextLine(YTextLayout& layout)
{
    YTextCursor& cursor = *layout.cursor;
    YFont& font = *cursor.font;
    const int32_t first = layout.lineStart;
    cursor.position = first;
    const bool singleLine = HasAlignmentFlag(layout.flags, YAlignment::SingleLine);
    // MeasureSingleLine has already filled the counts and metrics, so only the placement below is
    // needed.
    if (singleLine)
        layout.endsParagraph = true;
    else
    {
        layout.blankCount = 0;
        layout.takeCount = 0;
        layout.endsParagraph = false;
        layout.endOfText = false;
        layout.spreadPerChar = 0;
        layout.spreadRemainder = 0;
        layout.lineHeight = 0;
        layout.breakHeight = 0;
        layout.lineAscent = 0;
        layout.lineWidth = 0;
        // w is the width and n the number of characters accepted so far; b is how many characters
        // the line takes if it ends at the last possible break, 0 while there is none.
        int32_t w = 0;
        int32_t n = 0;
        int32_t b = 0;
        int32_t maxAscent = 0;
        int32_t maxHeight = 0;
        bool stopped = false;
        while (!cursor.AtEnd())
        {
            const YChar c = cursor.Read();
            maxAscent = std::max(maxAscent, font.GetAscent());
            maxHeight = std::max(maxHeight, TextLineHeight(font));
            if (c <= kSpace)
            {
                // Metrics are noted before the blank is added, so a line broken here is measured
                // without it. With advances of 10 and a width of 35, "ab cd" notes width 20 and b
                // = 3 at the blank, then stops at "c" because 40 exceeds 35. The line takes 3
                // characters and draws 2.
                layout.lineWidth = w;
                layout.lineAscent = maxAscent;
                layout.lineHeight = layout.breakHeight = maxHeight;
                if (c == kNewline)
                {
                    layout.endsParagraph = true;
                    b = n + 1;
                    stopped = true;
                    break;
                }
                if (!IsBlank(c))
                {
                    ++n;
                    b = n;
                    continue;
                }
                // Set before the width test, so a blank that does not fit itself still ends the
                // line and is consumed instead of starting the next one.
                b = n + 1;
                ++layout.blankCount;
            }
            const int32_t advance = AdvanceOf(font, c);
            if (int64_t(w) + advance > layout.availableWidth)
            {
                stopped = true;
                break;
            }
            w += advance;
            ++n;
        }
        if (!stopped)
            layout.endsParagraph = layout.endOfText = true;
        // The rest of the text, or a word with no break before the edge, is taken as far as it was
        // accepted. If not even one character fits, takeCount is 0, which ends the counting loop.
        if (layout.endOfText || b == 0)
        {
            layout.takeCount = layout.drawCount = n;
            layout.lineWidth = w;
            layout.lineAscent = maxAscent;
            layout.lineHeight = layout.breakHeight = maxHeight;
        }
        else
        {
            layout.takeCount = b;
            layout.drawCount = b - 1;
            // The blank that ends the line is not drawn, so it must not be counted among those
            // sharing the justification remainder.
            --layout.blankCount;
        }
        if (layout.breakHeight == 0)
            layout.lineAscent = layout.lineHeight - 1;
    }
    if (layout.takeCount == 0)
        return;
    layout.lineStart = first + layout.takeCount;
    const int32_t slack = layout.availableWidth - layout.lineWidth;
    switch (uint8_t(layout.flags) & 3)
    {
    case 1:
        layout.lineX = layout.rect.left + ((slack + 1) >> 1);
        break;
    case 2:
        layout.lineX = layout.rect.left + slack;
        break;
    case 3:
        layout.lineX = layout.rect.left;
        if (!singleLine && !layout.endsParagraph)
        {
            // Spare width goes first evenly after the characters, then the rest to the blanks.
            // Taking 6 characters with 13 spare pixels gives 5 gaps of 2 and a remainder of 3. A
            // line of one character has no gap, hence the test before dividing.
            const int32_t gaps = layout.takeCount - 1;
            layout.spreadPerChar = layout.takeCount >= 2 ? slack / gaps : 0;
            layout.spreadRemainder = slack - gaps * layout.spreadPerChar;
        }
        break;
    default:
        layout.lineX = layout.rect.left;
        break;
    }
    layout.lineTop = layout.nextLineTop;
    layout.nextLineTop = layout.lineTop + layout.lineHeight;
    cursor.position = first;
}

void BreakTextIntoLines(YTextLayout& layout, const YPoint& topLeft, const YPoint& bottomRight, YTextCursor* cursor,
                        YAlignment flags)
{
    layout.cursor = cursor;
    layout.rect = YRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    layout.flags = flags;
    // The right and bottom edges belong to the rectangle: left 10 and right 19 make a width of 10.
    layout.availableWidth = bottomRight.x + 1 - topLeft.x;
    layout.availableHeight = bottomRight.y + 1 - topLeft.y;
    layout.blankCount = 0;
    layout.spreadRemainder = 0;
    layout.spreadPerChar = 0;
    if (HasAlignmentFlag(flags, YAlignment::SingleLine))
        MeasureSingleLine(layout);
    else
    {
        // The counting pass runs the drawing pass's line rule on a copy.
        YTextLayout scan = layout;
        scan.lineStart = 0;
        scan.nextLineTop = 0;
        int32_t lines = 0;
        int32_t total = 0;
        int32_t widest = 0;
        for (;;)
        {
            LayoutNextTextLine(scan);
            if (scan.takeCount == 0)
                break;
            ++lines;
            total += scan.lineHeight;
            widest = std::max(widest, scan.lineWidth);
        }
        layout.lineCount = lines;
        layout.totalHeight = total;
        layout.widestWidth = widest;
    }
    int32_t offset = 0;
    if (HasAlignmentFlag(flags, YAlignment::VCenter))
        offset = (layout.availableHeight - layout.totalHeight) / 2;
    else if (HasAlignmentFlag(flags, YAlignment::Bottom))
        offset = layout.availableHeight - layout.totalHeight;
    // Text taller than the rectangle starts at its top instead of above it: height 100 with a
    // total of 140 would centre at -20, which becomes 0.
    layout.nextLineTop = topLeft.y + std::max(offset, 0);
    layout.lineStart = 0;
    layout.lineIndex = 0;
    LayoutNextTextLine(layout);
}
