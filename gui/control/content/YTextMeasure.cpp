/*
 * Measures wrapped text and places a box in a rectangle. TextHeightForWidth does the layout; the
 * two width functions call it again at unlimited width or at trial widths, so their results agree
 * with its line breaking.
 */
#include "gui/control/content/YTextMeasure.h"

#include <algorithm>

#include "gui/raster/YTextLayout.h"

namespace
{
constexpr uint8_t kSingleLine = 16;
// The bottom of the box text is measured in: no height limit.
constexpr int32_t kMeasureBottom = 2147483646;
} // namespace

int32_t TextHeightForWidth(const YString& text, YFont& font, int32_t width, int32_t* widest, uint8_t flags)
{
    YTextCursor cursor{text, &font, 0};
    YTextLayout layout;
    // The corners are inclusive, so a width of 100 ends at x = 99.
    BreakTextIntoLines(layout, YPoint{0, 0}, YPoint{width - 1, kMeasureBottom}, &cursor, YAlignment(flags));
    if (widest)
        *widest = layout.widestWidth;
    return layout.totalHeight;
}

int32_t TextMinimalWidth(const YString& text, YFont& font, uint8_t flags)
{
    if (flags & kSingleLine)
    {
        int32_t width = 0;
        TextHeightForWidth(text, font, kNoSizeLimit, &width, flags);
        return width;
    }
    int64_t widest = 0;
    int64_t word = 0;
    for (int i = 0; i < text.Length(); ++i)
    {
        YChar c = text.CharAt(i);
        if (c > 32)
            word += font.GetGlyph(c).advanceX;
        else
        {
            widest = std::max(widest, word);
            word = 0;
        }
    }
    return int32_t(std::min<int64_t>(std::max(widest, word), kNoSizeLimit));
}

int32_t TextWidthForHeight(const YString& text, YFont& font, int32_t height, uint8_t flags)
{
    if (flags & kSingleLine)
        return font.GetTextSize(text).width;
    int32_t low = TextMinimalWidth(text, font, flags);
    int32_t high = 0;
    TextHeightForWidth(text, font, kNoSizeLimit, &high, flags);
    // Keeps high at a width known from a layout and low at a bound not shown to fit. With low 40
    // and high 100, the trial at 70 may fit with a widest line of 64; high then drops straight to
    // 64, not 70.
    while (int64_t(high) - low > 1)
    {
        const int32_t middle = int32_t((int64_t(low) + high) / 2);
        int32_t widest = 0;
        if (TextHeightForWidth(text, font, middle, &widest, flags) <= height)
            high = widest;
        else
            low = middle;
    }
    return high;
}

YRect AlignSizeInRect(uint8_t alignment, const YRect& rect, YSize size) noexcept
{
    YRect placed = rect;
    if (!(alignment & 1))
    {
        // Right is inclusive: a width of 5 in 0..9 is centred at 2..6, leaving two pixels before
        // and three after. Bit 1 wins over bit 2.
        placed.left =
            (alignment & 2) ? rect.right + 1 - size.width : rect.left + (rect.right + 1 - rect.left - size.width) / 2;
        placed.right = placed.left + size.width - 1;
    }
    if (!(alignment & 4))
    {
        placed.top =
            (alignment & 8) ? rect.bottom + 1 - size.height : rect.top + (rect.bottom + 1 - rect.top - size.height) / 2;
        placed.bottom = placed.top + size.height - 1;
    }
    return placed;
}
