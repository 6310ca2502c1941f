#pragma once

#include <climits>
#include <cstdint>

#include "gui/control/stml/YSTMLParagraph.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YFont.h"

// A reading position in a paragraph's runs, with the style of the current
// run loaded (font, colour with its opacity applied, highlight). An object
// run keeps the font and colour of the run before it. Lives for one measure
// or paint, on the stack. GUI thread only.
class YSTMLRunCursor
{
public:
    static constexpr int32_t kEnd = INT_MAX;

    // Starts at offset 0 with the first run's style.
    YSTMLRunCursor(YSTMLPaintContext& context, YSTMLParagraph& paragraph);

    void LoadStyle();
    // False while the current run has characters left; otherwise moves to the
    // next run that has text (loading its style) and returns false, or, with
    // none left, ends the cursor and returns true.
    bool AdvanceRun();
    bool AtEnd() { return AdvanceRun(); }
    // Whether the item at the cursor is an inline object (after AdvanceRun).
    bool AtObject() const noexcept { return CurrentRun().object != nullptr; }
    YSTMLObject& CurrentObject() const noexcept { return *CurrentRun().object; }
    void SkipItem() noexcept { ++position_; }
    // The character at the cursor; the cursor moves past it.
    YChar ReadChar() noexcept { return CurrentRun().text.CharAt(position_++); }
    // Moves to a character offset of the paragraph.
    void Seek(int32_t offset);

    YSTMLPaintContext& Context() const noexcept { return context_; }
    YSTMLParagraph& Paragraph() const noexcept { return paragraph_; }
    YFont& Font() const noexcept { return *font_; }
    YColor Color() const noexcept { return color_; }
    bool IsHighlighted() const noexcept { return highlight_; }

private:
    const YSTMLRun& CurrentRun() const noexcept { return *paragraph_.Runs()[run_]; }

    YSTMLPaintContext& context_;
    YSTMLParagraph& paragraph_;
    int32_t position_ = 0;
    int32_t run_ = 0;
    YFont* font_ = nullptr;
    YColor color_;
    bool highlight_ = false;
};

// One output of the layout: a glyph's mask and where it goes (null for a
// glyph without pixels), or an inline object; and the item's cell on its
// line (inclusive).
struct YSTMLGlyph
{
    bool isObject = false;
    YSTMLObject* object = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    const YAlphaMask* mask = nullptr;
    YRect cell;
};

// The layout of one paragraph in one rectangle: Begin measures every line
// and places the first; NextGlyph yields the glyphs and objects one at a
// time, placing each further line when it is reached, until the paragraph
// ends or the next line would start below the rectangle. Fonts of one line
// share its baseline. Lives for one call, on the stack. GUI thread only.
struct YSTMLParagraphLayout
{
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t lineAscent = 0;
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int32_t textHeight = 0; // tallest font line (0 for a line of objects only)
    int32_t glyphsLeft = 0;
    int32_t consumed = 0; // characters the line takes, its break character included
    bool lineFeedEnd = false;
    bool lastLine = false;
    YSTMLRunCursor* cursor = nullptr;
    int32_t blanksLeft = 0;
    int32_t remainder = 0;
    int32_t extra = 0;
    YRect rect;
    int32_t nextLineTop = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t nextOffset = 0;
    int32_t totalHeight = 0;
    int32_t widest = 0;
    int32_t lineCount = 0;
    int32_t lineIndex = 0;
    uint8_t flags = 0;

    void Begin(const YPoint& topLeft, const YPoint& bottomRight, YSTMLRunCursor& runCursor, uint8_t paragraphFlags);
    bool NextGlyph(YSTMLGlyph& glyph);
    // The whole paragraph as one line, up to a line feed.
    void MeasureSingleLine();

private:
    bool IsSingleLine() const noexcept { return (flags & YSTMLParagraph::kSingleLine) != 0; }
    void PlaceLine();
};

// Breaks the line that starts at the layout's cursor for the width: after
// its last blank or control character that still fits, at a line feed, or
// inside a word wider than the whole width. A line that cannot take its
// first item consumes nothing. Returns whether the paragraph ends in it.
bool LayoutParagraphLine(YSTMLParagraphLayout& layout, int32_t width);
