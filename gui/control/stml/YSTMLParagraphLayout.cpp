/*
 * Breaks the runs of a paragraph into lines and turns them into positioned glyphs and objects.
 * Begin first measures the paragraph line by line, then rewinds and places the first line;
 * NextGlyph hands out its items and calls PlaceLine for the following lines, which breaks them
 * again with the same width. Measuring and drawing share one YSTMLRunCursor, and measuring a line
 * moves it past the line's end, so a Seek has to come before each new pass. Lines are tracked by
 * character offset, with consumed as the step from one line to the next.
 */
#include "gui/control/stml/YSTMLParagraphLayout.h"

#include <algorithm>

#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/drawing/YPixelRules.h"

namespace
{
constexpr YChar kLineFeed = 10;
constexpr YChar kTab = 9;
constexpr YChar kBlank = 32;

bool IsBlank(YChar c) noexcept
{
    return c == kBlank || c == kTab;
}

int32_t AdvanceOf(YFont& font, YChar c)
{
    return font.GetGlyph(c).advanceX;
}

// The heights and ascent of the items a line has taken so far.
struct LineExtent
{
    int32_t height = 0;     // the tallest font line or object
    int32_t textHeight = 0; // the tallest font line
    int32_t ascent = 0;

    // Objects leave the text height and ascent alone, so a textHeight of 0 later marks a line
    // without text.
    void TakeObject(int32_t objectHeight) noexcept { height = std::max(height, objectHeight); }
    void TakeCharacterOf(const YFont& font) noexcept
    {
        const int32_t fontHeight = FontLineHeight(font);
        height = std::max(height, fontHeight);
        textHeight = std::max(textHeight, fontHeight);
        ascent = std::max(ascent, font.GetAscent());
    }
    // Called at each break opportunity as well as at the line's end, so a tall word that moves to
    // the next line does not raise this one.
    void StoreIn(YSTMLParagraphLayout& layout) const noexcept
    {
        layout.lineHeight = height;
        layout.textHeight = textHeight;
        layout.lineAscent = ascent;
    }
};
} // namespace

YSTMLRunCursor::YSTMLRunCursor(YSTMLPaintContext& context, YSTMLParagraph& paragraph)
    : context_(context), paragraph_(paragraph), font_(&context.drawer->GetStdFont(context.baseFont)),
      color_(context.baseColor)
{
    // Without runs there is no current run to read, so the cursor starts at its end.
    if (paragraph_.Runs().IsEmpty())
        position_ = kEnd;
    else
        LoadStyle();
}

void YSTMLRunCursor::LoadStyle()
{
    const YSTMLRun& run = CurrentRun();
    // Set before the return for objects, so that an inline object can be highlighted although it
    // keeps the previous font and colour.
    highlight_ = run.highlight;
    if (run.object)
        return;
    YStyledDrawer& drawer = *context_.drawer;
    color_ = run.color == -1 ? context_.baseColor : drawer.GetStdColor(YStdColor(run.color));
    color_.a = YPixelRules::Weight(color_.a, run.alpha);
    font_ = &drawer.GetStdFont(run.font == -1 ? context_.baseFont : YStdFont(run.font));
}

bool YSTMLRunCursor::AdvanceRun()
{
    // A Seek past the end leaves run_ where it was. Without this test the scan below could resume
    // from that stale run, or index an empty list.
    if (position_ == kEnd)
        return true;
    const YList<YSTMLRun>& runs = paragraph_.Runs();
    if (position_ < runs[run_]->text.Length())
        return false;
    for (int32_t next = run_ + 1; next < runs.Count(); ++next)
        if (!runs[next]->IsEmpty())
        {
            run_ = next;
            position_ = 0;
            LoadStyle();
            return false;
        }
    position_ = kEnd;
    return true;
}

// An offset on a boundary stays at the end of the earlier run, and AdvanceRun then steps into the
// next one. With runs of 3 and 4 characters, Seek(3) gives run 0 at position 3 and Seek(5) gives
// run 1 at position 2. Call AtEnd before reading an item after a Seek.
void YSTMLRunCursor::Seek(int32_t offset)
{
    const YList<YSTMLRun>& runs = paragraph_.Runs();
    for (int32_t r = 0; r < runs.Count(); ++r)
    {
        const int32_t length = runs[r]->text.Length();
        if (length >= offset)
        {
            run_ = r;
            position_ = offset;
            LoadStyle();
            return;
        }
        offset -= length;
    }
    position_ = kEnd;
}

// At 10 pixels a character and width 40, "ab cd" fits up to "c" and fails at "d". The blank had
// recorded lineWidth 20 and breaks 3, so the line consumes 3 characters, draws 2, and the next
// line starts at "c". In "abcd" at width 25 there is no break to return to, so the line ends after
// "ab". The cursor may be left beyond the break; callers seek by consumed.
bool LayoutParagraphLine(YSTMLParagraphLayout& layout, int32_t width)
{
    YSTMLRunCursor& cursor = *layout.cursor;
    layout.consumed = 0;
    layout.extra = 0;
    layout.lineFeedEnd = false;
    layout.lastLine = false;
    layout.lineWidth = 0;
    layout.lineAscent = 0;
    layout.lineHeight = 0;
    layout.textHeight = 0;
    int32_t blanks = 0;
    int32_t count = 0;
    int32_t breaks = 0;
    int64_t x = 0;
    LineExtent extent;
    // consumed stays 0 here, which is how Begin learns that the paragraph is over.
    if (cursor.AtEnd())
        layout.lineFeedEnd = layout.lastLine = true;
    else
        for (;;)
        {
            if (cursor.AtObject())
            {
                const YSize size = cursor.CurrentObject().GetNaturalSize(cursor.Context());
                cursor.SkipItem();
                // An object is no break opportunity: one that does not fit goes to the next line
                // together with the word it touches.
                if (x + size.width > width)
                    break;
                extent.TakeObject(size.height);
                x += size.width;
            }
            else
            {
                YFont& font = cursor.Font();
                const YChar c = cursor.ReadChar();
                extent.TakeCharacterOf(font);
                bool takesRoom = true;
                if (c <= kBlank)
                {
                    // A break opportunity: the line so far is where it would end.
                    layout.lineWidth = int32_t(x);
                    extent.StoreIn(layout);
                    // Recorded before the blank's own width is tested, so a blank that does not
                    // fit still ends the line and is not carried to the next. A line holding just
                    // a line feed gets the font's height here.
                    breaks = count + 1;
                    if (c == kLineFeed)
                    {
                        layout.lineFeedEnd = true;
                        break;
                    }
                    if (IsBlank(c))
                        ++blanks;
                    else
                        takesRoom = false;
                }
                if (takesRoom)
                {
                    const int32_t advance = AdvanceOf(font, c);
                    if (x + advance > width)
                        break;
                    x += advance;
                }
            }
            ++count;
            if (cursor.AtEnd())
            {
                // The paragraph's end counts as a line feed too, which keeps the last line from
                // being justified.
                layout.lineFeedEnd = layout.lastLine = true;
                break;
            }
        }
    if (!layout.lastLine && breaks > 0)
    {
        // The break character is consumed, not drawn, and takes no share.
        layout.consumed = breaks;
        layout.glyphsLeft = breaks - 1;
        --blanks;
    }
    else
    {
        // Either the paragraph ended or a word was cut. In the first case trailing blanks stay in
        // the width. A count of 0 means that the first item is wider than the line.
        layout.consumed = layout.glyphsLeft = count;
        layout.lineWidth = int32_t(x);
        extent.StoreIn(layout);
    }
    // An object 20 pixels high on a line without text gives an ascent of 19.
    if (layout.textHeight == 0)
        layout.lineAscent = layout.lineHeight - 1;
    layout.blanksLeft = blanks;
    return layout.lastLine;
}

// Differs from LayoutParagraphLine in that no width is tested: the line may run past the box, and
// PlaceLine then works with negative slack.
void YSTMLParagraphLayout::MeasureSingleLine()
{
    YSTMLRunCursor& runCursor = *cursor;
    lineWidth = lineAscent = lineHeight = textHeight = 0;
    glyphsLeft = consumed = blanksLeft = extra = remainder = 0;
    lineFeedEnd = lastLine = false;
    int64_t x = 0;
    LineExtent extent;
    bool endsInBreak = false;
    if (runCursor.AtEnd())
        lineFeedEnd = lastLine = true;
    else
        for (;;)
        {
            if (runCursor.AtObject())
            {
                const YSize size = runCursor.CurrentObject().GetNaturalSize(runCursor.Context());
                runCursor.SkipItem();
                x += size.width;
                extent.TakeObject(size.height);
                endsInBreak = false;
            }
            else
            {
                YFont& font = runCursor.Font();
                const YChar c = runCursor.ReadChar();
                extent.TakeCharacterOf(font);
                if (c == kLineFeed)
                {
                    // The rest of the paragraph is not shown.
                    lineFeedEnd = true;
                    // Leaves before the count goes up, so the line feed is neither drawn nor
                    // consumed.
                    break;
                }
                if (c > kBlank)
                    x += AdvanceOf(font, c);
                else if (IsBlank(c))
                {
                    ++blanksLeft;
                    x += AdvanceOf(font, c);
                }
                endsInBreak = c <= kBlank;
            }
            // Control characters are counted although they take no room; NextGlyph uses up the
            // count when it skips them.
            ++glyphsLeft;
            if (runCursor.AtEnd())
            {
                lineFeedEnd = lastLine = true;
                break;
            }
        }
    // A trailing blank is measured but not drawn.
    if (lastLine && endsInBreak)
        --glyphsLeft;
    consumed = std::max(glyphsLeft, 0);
    lineWidth = ClampSTMLExtent(x);
    extent.StoreIn(*this);
    if (textHeight == 0)
        lineAscent = lineHeight - 1;
}

void YSTMLParagraphLayout::Begin(const YPoint& topLeft, const YPoint& bottomRight, YSTMLRunCursor& runCursor,
                                 uint8_t paragraphFlags)
{
    cursor = &runCursor;
    rect = YRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    flags = paragraphFlags;
    // Worked out in 64 bits, since the far corners used for measuring lie close to the int32_t
    // limit.
    width = Saturate32(int64_t(bottomRight.x) + 1 - topLeft.x);
    height = Saturate32(int64_t(bottomRight.y) - topLeft.y + 1);
    blanksLeft = remainder = extra = 0;
    lineAscent = glyphsLeft = -1;
    lineCount = 0;
    int64_t total = 0;
    widest = 0;
    if (IsSingleLine())
    {
        lineCount = 1;
        runCursor.Seek(0);
        MeasureSingleLine();
        total = lineHeight;
        widest = lineWidth;
    }
    else
        for (int32_t offset = 0;;)
        {
            runCursor.Seek(offset);
            LayoutParagraphLine(*this, width);
            // Nothing consumed means the end of the paragraph or a first item wider than the box.
            // Stopping here is also what keeps the loop from repeating the same offset forever.
            if (consumed == 0)
                break;
            ++lineCount;
            total += lineHeight;
            widest = std::max(widest, lineWidth);
            offset += consumed;
        }
    totalHeight = ClampSTMLExtent(total);
    nextLineTop = topLeft.y;
    nextOffset = 0;
    lineIndex = 0;
    // Measuring left the cursor further on, and PlaceLine breaks the line from wherever the cursor
    // stands.
    runCursor.Seek(0);
    PlaceLine();
}

// Expects the cursor at nextOffset. A single line keeps the numbers from MeasureSingleLine, and
// being the last line it is not stretched when justified.
void YSTMLParagraphLayout::PlaceLine()
{
    if (IsSingleLine())
        lastLine = true;
    else
        LayoutParagraphLine(*this, width);
    if (consumed == 0)
        return;
    const int32_t lineStart = nextOffset;
    nextOffset += consumed;
    penY = nextLineTop;
    const int64_t slack = int64_t(width) - lineWidth;
    extra = remainder = 0;
    switch (flags & YSTMLParagraph::kAlignmentMask)
    {
    case 1:
        // Width 100 and a line of 61 leave a slack of 39 and an indent of 20. The shift rounds
        // down for negative slack too: -3 gives -1, so an overlong line starts left of the box.
        penX = ClampSTMLExtent(rect.left + ((slack + 1) >> 1)); // floor((W - w + 1) / 2)
        break;
    case 2:
        penX = ClampSTMLExtent(rect.left + slack);
        break;
    case 3:
        penX = rect.left;
        if (!lastLine && !lineFeedEnd)
        {
            // consumed - 1 leaves out the break character. A slack of 25 over 10 drawn items gives
            // an extra of 2 after each, and the remaining 5 pixels go to the blanks in NextGlyph.
            extra = consumed < 2 ? 0 : ClampSTMLExtent(slack / (consumed - 1));
            remainder = ClampSTMLExtent(slack - int64_t(consumed - 1) * extra);
        }
        break;
    default:
        penX = rect.left;
        break;
    }
    // Breaking the line moved the cursor past it, so it returns to the line's start for NextGlyph
    // to read.
    cursor->Seek(lineStart);
    nextLineTop = ClampSTMLExtent(int64_t(nextLineTop) + lineHeight);
}

bool YSTMLParagraphLayout::NextGlyph(YSTMLGlyph& glyph)
{
    YSTMLRunCursor& runCursor = *cursor;
    while (lineIndex < lineCount)
    {
        while (glyphsLeft > 0 && !runCursor.AtEnd())
        {
            --glyphsLeft;
            int32_t advance = 0;
            int32_t verticalAdvance = 0;
            if (runCursor.AtObject())
            {
                glyph.isObject = true;
                glyph.object = &runCursor.CurrentObject();
                glyph.mask = nullptr;
                advance = glyph.object->GetNaturalSize(runCursor.Context()).width;
                runCursor.SkipItem();
            }
            else
            {
                YFont& font = runCursor.Font();
                YChar c = runCursor.ReadChar();
                if (c < kBlank && c != kTab)
                    continue; // control characters take no room
                const bool blank = c <= kBlank;
                const YGlyph& shape = font.GetGlyph(c);
                glyph.isObject = false;
                glyph.object = nullptr;
                glyph.mask = shape.mask && !shape.mask->IsEmpty() ? shape.mask.get() : nullptr;
                glyph.x = penX + shape.left;
                // Lowers a smaller font onto the shared baseline: with a line ascent of 20 and a
                // font ascent of 12, the glyph moves down by 8.
                glyph.y = penY + shape.top + lineAscent - font.GetAscent();
                advance = shape.advanceX;
                verticalAdvance = shape.advanceY;
                if (blank && blanksLeft > 0)
                {
                    // Dividing by the blanks still to come uses up the remainder exactly: 5 pixels
                    // over two blanks are given as 2, then 3.
                    const int32_t share = remainder / blanksLeft;
                    advance += share;
                    remainder -= share;
                    --blanksLeft;
                }
            }
            glyph.cell = YRect{penX, penY, penX + advance - 1, penY + lineHeight - 1};
            // The extra is added after the cell is set, so it lies between cells, while a blank's
            // share is part of its cell.
            penX = ClampSTMLExtent(int64_t(penX) + advance + extra);
            penY += verticalAdvance;
            return true;
        }
        // A line that starts on the bottom row or above it is still handed out, even where it
        // reaches below the box.
        if (nextLineTop > rect.bottom)
            return false;
        runCursor.Seek(nextOffset);
        PlaceLine();
        ++lineIndex;
    }
    return false;
}
