// Measuring texts with a YFont.
#include "gui/drawing/YFont.h"

#include <algorithm>

int32_t YFont::GetTextWidth(const YString& text)
{
    int32_t width = 0;
    for (int i = 0; i < text.Length(); ++i)
        width += AdvanceOf(text.CharAt(i));
    return width;
}

YTextSize YFont::GetTextSize(const YString& text)
{
    // Read from the text's storage: a call per character would cost more
    // than the kept advance it looks up.
    if (text.IsBorrowed())
        return TextSizeOf(reinterpret_cast<const signed char*>(text.BorrowedBytes()), text.Length());
    return TextSizeOf(text.OwnedUnits(), text.Length());
}

template <class Unit>
YTextSize YFont::TextSizeOf(const Unit* units, int length)
{
    // The shared line layout in an unbounded rectangle: a newline ends a line
    // (one at the very end adds none), control characters take no width.
    YTextSize size;
    const int32_t lineHeight = lineHeight_ + verticalSpace_;
    int32_t width = 0;
    bool lineOpen = false;
    for (int i = 0; i < length; ++i)
    {
        // As CharAt reads it: 8-bit text widened with its sign.
        const YChar c = YChar(int16_t(units[i]));
        lineOpen = true;
        if (c == u'\n')
        {
            size.width = std::max(size.width, width);
            size.height += lineHeight;
            width = 0;
            lineOpen = false;
        }
        else if (c >= 32 || c == u'\t')
            width += AdvanceOf(c);
    }
    if (lineOpen)
    {
        size.width = std::max(size.width, width);
        size.height += lineHeight;
    }
    return size;
}

int32_t YFont::GetCharsFittingWidth(const YString& text, int32_t maxWidth, int32_t& usedWidth)
{
    usedWidth = 0;
    int32_t count = 0;
    for (; count < text.Length(); ++count)
    {
        const YChar c = text.CharAt(count);
        if (c == u'\n')
            break;
        if (c < 32 && c != u'\t')
            continue;
        const int32_t advance = AdvanceOf(c);
        if (int64_t(usedWidth) + advance > maxWidth)
            break;
        usedWidth += advance;
    }
    return count;
}

int32_t YFont::GetWordsFittingWidth(const YString& text, int32_t maxWidth, int32_t& usedWidth)
{
    int32_t width = 0;
    int32_t breakPosition = -1;
    int32_t widthAtBreak = 0;
    int32_t passed = 0;
    bool stoppedEarly = false;
    for (; passed < text.Length(); ++passed)
    {
        const YChar c = text.CharAt(passed);
        if (c <= 32)
        {
            breakPosition = passed + 1;
            widthAtBreak = width;
            if (c == u'\n')
            {
                usedWidth = widthAtBreak;
                return breakPosition;
            }
            if (c < 32 && c != u'\t')
                continue;
        }
        const int32_t advance = AdvanceOf(c);
        if (int64_t(width) + advance > maxWidth)
        {
            stoppedEarly = true;
            break;
        }
        width += advance;
    }
    if (stoppedEarly && breakPosition >= 0)
    {
        usedWidth = widthAtBreak;
        return breakPosition;
    }
    usedWidth = width;
    return passed;
}
