// STML layout and painting with fonts of fixed advances (4 pixels, ascent 8,
// line height 10; masks one column right of the pen, rows 2 to 6 of the
// line): line breaking, alignment and justification, table widths and
// heights, object placement, indicators, backgrounds and colour rules.
#include <gtest/gtest.h>

#include <string>

#include "gui/control/content/YContrastColors.h"
#include "gui/control/stml/YSTMLParagraphLayout.h"
#include "tests/gui/control/stml/STMLTestSupport.h"
#include "tests/gui/drawing/DrawingTestSupport.h"

namespace
{
const YColor kWhitePaper(255, 255, 255, 255);

YSTMLParagraph& FirstParagraph(YSTML& document)
{
    return dynamic_cast<YSTMLParagraph&>(*document.Items()[0]);
}

YSTMLTableRow& RowAt(YSTML& document, int index)
{
    return dynamic_cast<YSTMLTableRow&>(*document.Items()[index]);
}

// The cells' left and top corners of the glyphs a paragraph yields in the
// rectangle, "x,y" each, blank separated.
std::string GlyphCells(const char* markup, YRect rect)
{
    FixedFontDrawer fixture;
    YSTML document{YString(markup)};
    YSTMLPaintContext context = fixture.Context(&document);
    YSTMLRunCursor cursor(context, FirstParagraph(document));
    YSTMLParagraphLayout layout;
    layout.Begin(YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, cursor,
                 FirstParagraph(document).GetFlags());
    std::string cells;
    YSTMLGlyph glyph;
    while (layout.NextGlyph(glyph))
        cells += (cells.empty() ? "" : " ") + std::to_string(glyph.cell.left) + "," + std::to_string(glyph.cell.top);
    return cells;
}

bool IsWhite(const YBitmap& bitmap, int32_t x, int32_t y)
{
    return bitmap.GetPixel(x, y) == kWhitePaper;
}

// A colour drawn at full strength by a blending loop (masks, gradients).
YColor Blended(YColor c)
{
    return YColor(uint8_t(c.r * 255 >> 8), uint8_t(c.g * 255 >> 8), uint8_t(c.b * 255 >> 8), 255);
}
} // namespace

TEST(YSTMLParagraphLayout, LinesBreakAlignAndJustify)
{
    struct Case
    {
        const char* markup;
        int32_t width;
        const char* cells;
    };
    const Case cases[] = {
        // Breaks after the blank that fits; the blank is consumed, not drawn.
        {"<left>ab cd", 14, "0,0 4,0 0,10 4,10"},
        // A word wider than the line is cut where a character no longer fits.
        {"<left>abcdef", 10, "0,0 4,0 0,10 4,10 0,20 4,20"},
        {"<left>ab", 3, ""}, // not even the first character fits
        {"<center>abc", 22, "5,0 9,0 13,0"},
        {"<center>abc", 21, "5,0 9,0 13,0"},
        {"<center singleline=1>abcd", 13, "-1,0 3,0 7,0 11,0"}, // wider than the line
        {"<right>abc", 20, "8,0 12,0 16,0"},
        // Every item takes extra = 11 / 5 = 2 more; the remainder 1 goes to
        // the blank; the last line is left-aligned.
        {"<justify>aa bb cc", 31, "0,0 6,0 12,0 19,0 25,0 0,10 4,10"},
        // A line that ends at a line feed is left-aligned; the feed is not drawn.
        {"<justify>ab&#10;cd ef", 100, "0,0 4,0 0,10 4,10 8,10 12,10 16,10"},
        // A single line never wraps, shows nothing after a line feed and
        // does not draw a trailing blank.
        {"<left singleline=1>ab cd&#10;ef", 6, "0,0 4,0 8,0 12,0 16,0"},
        {"<left singleline=1>ab <b></b>", 100, "0,0 4,0"},
        // Runs of other fonts join the line (bold advances 5).
        {"<left>a<b>bc</b>d", 100, "0,0 4,0 9,0 14,0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(GlyphCells(c.markup, YRect{0, 0, c.width - 1, 99}), c.cells);
    }
    // Lines whose top lies inside the rectangle are drawn, the rest not.
    EXPECT_EQ(GlyphCells("<left>ab cd ef", YRect{0, 0, 9, 14}), "0,0 4,0 0,10 4,10");
}

TEST(YSTMLParagraph, MeasuresLinesWordsAndEmptyParagraphs)
{
    FixedFontDrawer fixture;
    struct Case
    {
        const char* markup;
        int32_t width;
        int32_t height;
        int32_t used;
        int32_t minimalWidth;
    };
    const Case cases[] = {
        {"<left>ab cd", 14, 20, 8, 8},
        {"<left>ab", 3, 10, 0, 8}, // nothing fits: one line of the first run's font
        {"<p/>", 100, 10, 0, 0},
        {"<left singleline=1>ab cd <b></b>", 5, 10, 24, 24}, // a trailing blank counts in the width
        {"<left>a<img number=0>b c", 100, 10, 16, 8},        // no image: it measures (0, 0)
        {"<left>x<l1>y</l1>", 100, 10, 10, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        YSTML document{YString(c.markup)};
        YSTMLPaintContext context = fixture.Context(&document);
        YSTMLParagraph& paragraph = FirstParagraph(document);
        int32_t used = -1;
        EXPECT_EQ(paragraph.GetHeightForWidth(context, c.width, used), c.height);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(paragraph.GetMinimalWidth(context), c.minimalWidth);
        EXPECT_EQ(paragraph.LayoutHeight(context, c.width, 5), c.height);
        EXPECT_EQ(paragraph.GetHeight(), c.height);
        EXPECT_EQ(paragraph.GetMinimalHeight(context), 10);
    }
}

TEST(YSTMLParagraph, HighlightFillsTheCellBeforeTheImage)
{
    FixedFontDrawer fixture(40, 20);
    YBitmap picture(4, 4);
    picture.Fill(YColor(0, 200, 0, 255));
    YSTML document{YString("<left><ci>a<img number=0></ci>")};
    document.AddImage(0, &picture);
    document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{39, 19}, YStdFont::ControlFont, YColor());
    // The image stands centred in its 10-pixel cell from x 4: rows 3 to 6.
    EXPECT_GT(fixture.bitmap.GetPixel(5, 4).g, 150);
    EXPECT_EQ(fixture.bitmap.GetPixel(5, 1), FixedStyledDrawer::kText); // the highlight around it
    EXPECT_EQ(fixture.bitmap.GetPixel(5, 8), FixedStyledDrawer::kText);
    EXPECT_TRUE(IsWhite(fixture.bitmap, 8, 1)); // past the cells
    // Text on the highlight takes the normalised text colour.
    EXPECT_EQ(fixture.bitmap.GetPixel(1, 2), Blended(NormalizeColorBrightness(FixedStyledDrawer::kText)));
}

TEST(YSTMLTable, CellWidthsFollowTheirSpecifications)
{
    FixedFontDrawer fixture;
    YBitmap fifty(50, 6);
    struct Case
    {
        const char* markup;
        int32_t width;
        std::vector<int32_t> widths;
    };
    const Case cases[] = {
        {"<tr><td width=30%>a<td>b<td>c</tr>", 400, {120, 140, 140}},
        {"<tr><td>a<td>b<td>c</tr>", 100, {33, 33, 34}},
        {"<tr><td width=20>a</td><td>b</td></tr>", 100, {24, 76}},
        {"<tr><td width=20 padding=0 border=3>a</td></tr>", 100, {26}},
        {"<tr><td autosize=1><img number=0></td><td>b</td></tr>", 100, {58, 42}},
        {"<tr cellspaces=4><td>a<td>b</tr>", 104, {50, 50}},
        {"<tr padding=3 border=2><td>a<td>b</tr>", 110, {50, 50}},
        {"<tr><td width=80%>a<td width=40%>b<td>c</tr>", 100, {80, 40, -20}}, // over 100: a negative share
        {"<li>item</li>", 100, {15, 85}},                                     // the bullet icon + 8
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        YSTML document{YString(c.markup)};
        document.AddImage(0, &fifty);
        YSTMLPaintContext context = fixture.Context(&document);
        YSTMLTableRow& row = RowAt(document, 0);
        row.LayoutHeight(context, c.width, 100);
        std::vector<int32_t> widths;
        for (const YSTMLTableCell* cell : row.Cells())
            widths.push_back(cell->GetWidth());
        EXPECT_EQ(widths, c.widths);
    }

    // The first pass keeps the shares it gave.
    YSTML shared{YString("<tr><td width=30%>a<td>b<td>c</tr>")};
    YSTMLPaintContext context = fixture.Context(&shared);
    RowAt(shared, 0).LayoutHeight(context, 400, 100);
    EXPECT_EQ(RowAt(shared, 0).Cells()[1]->WidthSpec().value, 35);
    const std::unique_ptr<YSTMLItem> clone = RowAt(shared, 0).Clone();
    EXPECT_EQ(dynamic_cast<YSTMLTableRow&>(*clone).Cells()[2]->WidthSpec().value, 35);
}

TEST(YSTMLTable, RowHeights)
{
    FixedFontDrawer fixture;
    struct Case
    {
        const char* markup;
        int32_t box;
        int32_t layoutHeight;
        int32_t heightForWidth;
        int32_t minimalHeight;
    };
    const Case cases[] = {
        {"<tr><td>a</td></tr>", 40, 14, 14, 14}, // a line and the default padding
        {"<tr height=100%><td>a</td></tr>", 40, 40, 14, 14},
        {"<tr height=20><td>a</td></tr>", 40, 20, 20, 20},
        {"<tr height=60><td>a</td></tr>", 40, 40, 60, 60},    // capped at the box
        {"<tr height=5><td>a&#10;b</td></tr>", 40, 24, 5, 5}, // a fixed height reports itself
        {"<tr padding=3 border=1></tr>", 40, 8, 8, 8},        // no cells
        {"<tr padding=-5 border=-3></tr>", 40, 0, 0, 0},      // negative extents read as 0
        {"<tr><td>a</td><td>a&#10;b&#10;c</td></tr>", 40, 34, 34, 14},
        {"<tr height=xspaceinycontent><td>a</td></tr>", 40, 14, 4, 4}, // a standard size
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        YSTML document{YString(c.markup)};
        YSTMLPaintContext context = fixture.Context(&document);
        YSTMLTableRow& row = RowAt(document, 0);
        EXPECT_EQ(row.LayoutHeight(context, 100, c.box), c.layoutHeight);
        int32_t used = 0;
        EXPECT_EQ(row.GetHeightForWidth(context, 100, used), c.heightForWidth);
        EXPECT_EQ(row.GetMinimalHeight(context), c.minimalHeight);
    }
}

TEST(YSTMLTable, MinimalAndUsedWidths)
{
    FixedFontDrawer fixture;
    // A percent cell demands what makes its widest word (12 + 4) fit its
    // share: 32 at 50 %; the pixel cell is 20 + 4.
    YSTML first{YString("<tr><td width=50%>abc</td><td width=20>x</td></tr>")};
    YSTMLPaintContext context = fixture.Context(&first);
    EXPECT_EQ(RowAt(first, 0).GetMinimalWidth(context), 24 + 32);
    int32_t used = 0;
    RowAt(first, 0).GetHeightForWidth(context, 200, used);
    EXPECT_EQ(used, 24 + 32);

    // Two unset cells share 50 % each: the wider one (16 + 4) demands 40.
    YSTML second{YString("<tr cellspaces=3 padding=1><td>ab</td><td>abcd</td></tr>")};
    YSTMLPaintContext secondContext = fixture.Context(&second);
    EXPECT_EQ(RowAt(second, 0).GetMinimalWidth(secondContext), 40 + 2 + 3);
}

TEST(YSTMLTable, CellsArePaintedWhereLayoutPutThem)
{
    FixedFontDrawer fixture(120, 60);
    YSTML document{YString("<tr cellspaces=4><td padding=0 fill=FF0000>a</td><td padding=0 fill=0000FF>b</td></tr>"
                           "<tr><td valign=center>x</td><td>a&#10;b&#10;c</td></tr>")};
    document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{103, 59}, YStdFont::ControlFont, YColor());
    const YBitmap& bitmap = fixture.bitmap;
    EXPECT_FALSE(IsWhite(bitmap, 49, 5));
    EXPECT_TRUE(IsWhite(bitmap, 50, 5)); // the space between the cells
    EXPECT_TRUE(IsWhite(bitmap, 53, 5));
    EXPECT_FALSE(IsWhite(bitmap, 54, 5));
    EXPECT_GT(bitmap.GetPixel(54, 5).b, bitmap.GetPixel(54, 5).r);

    // The second row starts at 10 and is 34 high; the centred cell's content
    // (10 high in a cell of stored height 14) starts at (10 + 43 + 2 - 10) / 2
    // = 22, its mask two rows lower.
    EXPECT_TRUE(IsWhite(bitmap, 3, 23));
    EXPECT_FALSE(IsWhite(bitmap, 3, 24));
    EXPECT_FALSE(IsWhite(bitmap, 3, 28));
    EXPECT_TRUE(IsWhite(bitmap, 3, 29));
}

TEST(YSTMLObjects, PlacementLinesRectanglesAndImages)
{
    // A line with its defaults: natural (13, 13), drawn from 6 to the width
    // less 6 at row 6, in the shape colour at alpha 200.
    {
        FixedFontDrawer fixture(200, 20);
        YSTML document{YString("<hline>")};
        YSTMLPaintContext context = fixture.Context(&document);
        EXPECT_EQ(document.LayoutHeight(context, 200, 100), 13);
        YSTML negative{YString("<hline vspace=-20 size=-3>")};
        EXPECT_EQ(negative.LayoutHeight(context, 200, 100), 0);
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{199, 19}, YStdFont::ControlFont, YColor());
        YColor expected = kWhitePaper;
        expected.r = uint8_t((255 * 55 + 64 * 200) >> 8);
        EXPECT_EQ(fixture.bitmap.GetPixel(6, 6).r, expected.r);
        EXPECT_TRUE(IsWhite(fixture.bitmap, 5, 6));
        EXPECT_FALSE(IsWhite(fixture.bitmap, 193, 6));
        EXPECT_TRUE(IsWhite(fixture.bitmap, 194, 6));
        EXPECT_TRUE(IsWhite(fixture.bitmap, 6, 5));
        EXPECT_TRUE(IsWhite(fixture.bitmap, 6, 7));
    }
    // Rectangles: centred in 16 pixels from x 2; a percentage of the room; a
    // width capped at the room.
    struct Case
    {
        const char* markup;
        int32_t room;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        {"<rectangle width=12 height=12 align=center>", 16, 2, 13},
        {"<rectangle width=12 height=12 align=right>", 16, 4, 15},
        {"<rectangle width=50% height=4>", 120, 0, 59},
        {"<rectangle width=500 height=4>", 120, 0, 119},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        FixedFontDrawer fixture(130, 20);
        YSTML document{YString(c.markup)};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{c.room - 1, 19}, YStdFont::ControlFont, YColor());
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < 130; ++x)
            if (fixture.bitmap.GetPixel(x, 2) == YColor(255, 0, 0, 255))
            {
                first = first < 0 ? x : first;
                last = x;
            }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    // An icon in a taller line is centred vertically, or at the top.
    for (const auto& [markup, top] :
         {std::pair{"a<img icon=bullet2>", 1}, std::pair{"a<img icon=bullet2 valign=top>", 0}})
    {
        SCOPED_TRACE(markup);
        FixedFontDrawer fixture(40, 20);
        YSTML document{YString(markup)};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{39, 19}, YStdFont::ControlFont, YColor());
        int32_t firstRow = -1;
        for (int32_t y = 0; y < 20 && firstRow < 0; ++y)
            if (fixture.bitmap.GetPixel(7, y) == Blended(FixedStyledDrawer::kShape))
                firstRow = y;
        EXPECT_EQ(firstRow, top);
    }
}

TEST(YSTMLObjects, IndicatorsDrawBarOutlineAndMark)
{
    // Columns of a 101-pixel indicator, 10 high: b bar, m mark, o outline, . nothing.
    const auto columns = [](const char* markup)
    {
        FixedFontDrawer fixture(110, 12);
        YSTML document{YString::CopyText(
            (std::string("<indicator width=101 height=10 color=00C800FF bordercolor=000000FF ") + markup + ">")
                .c_str())};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{100, 9}, YStdFont::ControlFont, YColor());
        std::string row;
        for (int32_t x = 0; x < 101; ++x)
        {
            const YColor c = fixture.bitmap.GetPixel(x, 3);
            row += c == kWhitePaper ? '.' : (c.g > 0 && c.r == 0 && c.b == 0) ? 'b' : 'o';
        }
        return row;
    };
    const std::string dots(101, '.');
    // min 0, max 1, middle 0.5, value 0.2: bar from 20 to 50, mark 49 to 51.
    std::string expected = dots;
    expected[1] = expected[99] = 'o';
    for (int x = 20; x <= 48; ++x)
        expected[size_t(x)] = 'b';
    expected[49] = expected[50] = expected[51] = 'o';
    EXPECT_EQ(columns("min=0 max=1 middle=0.5 value=0.2"), expected);
    // Values beyond the range stop at its ends.
    EXPECT_EQ(columns("value=7").find_last_of('b'), 100u);
    EXPECT_EQ(columns("middle=1 value=-3").find_first_of('b'), 0u);
    // Without a range: the outline and the mark at the left edge, no bar.
    std::string unscaled = dots;
    unscaled[0] = unscaled[1] = unscaled[99] = 'o';
    EXPECT_EQ(columns("min=2 max=2 value=2 middle=2"), unscaled);
    EXPECT_EQ(columns("min=nan max=inf value=1e308 middle=-1e308"), unscaled);
}

TEST(YSTMLContainer, StacksChildrenWithinTheHeight)
{
    FixedFontDrawer fixture;
    YSTML document{YString("<rectangle width=10 height=30><rectangle width=10 height=40>")};
    YSTMLPaintContext context = fixture.Context(&document);
    EXPECT_EQ(document.LayoutHeight(context, 100, 50), 50);
    EXPECT_EQ(document.Items()[1]->GetHeight(), 40); // laid out with 20 left, still whole
    EXPECT_EQ(document.GetMinimalHeight(context), 2);
    EXPECT_EQ(YSTML(YString("")).GetNaturalHeight(fixture.drawer, YStdFont::ControlFont), 0);
}

TEST(YSTMLColors, ContrastAndHighlightColours)
{
    struct Case
    {
        YColor color;
        YColor normalized;
        YColor middle;
    };
    const Case cases[] = {
        {YColor(0, 64, 32, 9), YColor(0, 255, 127, 9), YColor(0, 80, 40, 9)},
        {YColor(200, 10, 10), YColor(0, 0, 0), YColor(184, 9, 9)},
        {YColor(0, 0, 0, 77), YColor(255, 255, 255, 77), YColor(16, 16, 16, 77)}, // m = 0 divides by nothing
        {YColor(127, 0, 0), YColor(255, 0, 0), YColor(143, 0, 0)},
        {YColor(200, 100, 0), YColor(0, 0, 0), YColor(184, 92, 0)},
        {YColor(10, 20, 40), YColor(63, 127, 255), YColor(14, 28, 56)},
        {YColor(250, 250, 250), YColor(0, 0, 0), YColor(234, 234, 234)},
        {YColor(245, 245, 245), YColor(0, 0, 0), YColor(229, 229, 229)},
        {YColor(120, 0, 0), YColor(255, 0, 0), YColor(136, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.color));
        EXPECT_EQ(NormalizeColorBrightness(c.color), c.normalized);
        EXPECT_EQ(HighlightMiddleColor(c.color), c.middle);
    }
}

TEST(YSTMLItem, BackgroundsAndBorders)
{
    const YColor text = Blended(FixedStyledDrawer::kText);
    {
        // An inverted background: the text colour, and the text in its contrast.
        FixedFontDrawer fixture(40, 20);
        YSTML document{YString("<tr><td invert=1 padding=0>x</td></tr>")};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{39, 19}, YStdFont::ControlFont, YColor());
        EXPECT_EQ(fixture.bitmap.GetPixel(0, 0), text);
        EXPECT_EQ(fixture.bitmap.GetPixel(10, 0), text);
        EXPECT_EQ(fixture.bitmap.GetPixel(1, 2), Blended(NormalizeColorBrightness(FixedStyledDrawer::kText)));
    }
    {
        // Two outlines in the text colour; a transparent fill draws nothing.
        FixedFontDrawer fixture(40, 20);
        YSTML document{YString("<tr><td border=2 padding=0 fill=FFFFFF00>x</td></tr>")};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{39, 19}, YStdFont::ControlFont, YColor());
        EXPECT_NE(fixture.bitmap.GetPixel(10, 0), kWhitePaper);
        EXPECT_NE(fixture.bitmap.GetPixel(10, 1), kWhitePaper);
        EXPECT_EQ(fixture.bitmap.GetPixel(10, 3), kWhitePaper);
    }
    {
        // A fill colour, brighter or darker toward the middle row.
        FixedFontDrawer fixture(40, 20);
        YSTML document{YString("<tr><td fill=00FF00 padding=0>x</td></tr>")};
        document.PaintInRect(fixture.drawer, YPoint{0, 0}, YPoint{39, 19}, YStdFont::ControlFont, YColor());
        const YColor edge = fixture.bitmap.GetPixel(10, 0);
        const YColor middle = fixture.bitmap.GetPixel(10, 4);
        EXPECT_EQ(edge.r + edge.b, 0);
        EXPECT_GT(edge.g, middle.g);
        EXPECT_EQ(middle.r + middle.b, 0);
    }
}
