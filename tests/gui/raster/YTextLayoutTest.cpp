#include <gtest/gtest.h>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterText.h"
#include "gui/raster/YTextLayout.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
// Lays the text out in a rectangle whose width holds `columns` characters
// of the test font (advance 4) plus `extra` pixels.
struct Laid
{
    FixedTestFont font;
    YTextCursor cursor;
    YTextLayout layout;

    Laid(const char* text, int32_t width, YAlignment flags, int32_t height = 100)
    {
        cursor.text = YString(text);
        cursor.font = &font;
        BreakTextIntoLines(layout, YPoint{10, 20}, YPoint{10 + width - 1, 20 + height - 1}, &cursor, flags);
    }
};
} // namespace

TEST(YTextLayout, WrappedLinesConsumeTheirLastBlank)
{
    // Room for "abc " and one more letter, not two.
    Laid laid("abc def", 4 * 5 + 3, YAlignment::Left);
    EXPECT_EQ(laid.layout.lineCount, 2);
    EXPECT_EQ(laid.layout.takeCount, 4);
    EXPECT_EQ(laid.layout.drawCount, 3);
    EXPECT_EQ(laid.layout.lineWidth, 12);
    EXPECT_EQ(laid.layout.lineTop, 20);
    LayoutNextTextLine(laid.layout);
    EXPECT_EQ(laid.layout.takeCount, 3);
    EXPECT_EQ(laid.layout.lineTop, 30);

    EXPECT_EQ(Laid("ab\n", 100, YAlignment::Left).layout.lineCount, 1);
    Laid paragraphs("a\n\nb", 100, YAlignment::Left);
    EXPECT_EQ(paragraphs.layout.lineCount, 3);
    EXPECT_EQ(paragraphs.layout.totalHeight, 30);
    EXPECT_EQ(Laid("", 100, YAlignment::Left).layout.lineCount, 0);
    // A word wider than the line is cut; a control character takes no width.
    Laid cut("abcdefgh", 12, YAlignment::Left);
    EXPECT_EQ(cut.layout.lineCount, 3);
    EXPECT_EQ(cut.layout.takeCount, 3);
    Laid control("ab\rcd", 100, YAlignment::Left);
    EXPECT_EQ(control.layout.lineWidth, 16);
    // Two blanks at a break: the first stays on the line, the second is consumed.
    Laid blanks("ab  cd", 4 * 4, YAlignment::Left);
    EXPECT_EQ(blanks.layout.takeCount, 4);
    EXPECT_EQ(blanks.layout.lineWidth, 12);
}

TEST(YTextLayout, LinesArePlacedByTheirAlignment)
{
    // "ab" is 8 pixels wide: 5 spare columns centre it 3 to the right.
    EXPECT_EQ(Laid("ab", 13, YAlignment::HCenter).layout.lineX, 13);
    EXPECT_EQ(Laid("ab", 12, YAlignment::HCenter).layout.lineX, 12);
    EXPECT_EQ(Laid("ab", 13, YAlignment::Right).layout.lineX, 15);
    // 5 spare rows centre the block 2 rows down; a tall block starts at y1.
    EXPECT_EQ(Laid("ab", 13, YAlignment::VCenter, 15).layout.lineTop, 22);
    EXPECT_EQ(Laid("ab", 13, YAlignment::Bottom, 15).layout.lineTop, 25);
    EXPECT_EQ(Laid("ab\ncd", 13, YAlignment::Bottom, 15).layout.lineTop, 20);
    // A single line wider than the rectangle, centred: half the excess to the left.
    Laid single("abcdef\nxyz", 13, YAlignment::SingleLine | YAlignment::HCenter);
    EXPECT_EQ(single.layout.lineCount, 1);
    EXPECT_EQ(single.layout.takeCount, 6);
    EXPECT_EQ(single.layout.lineX, 10 + ((13 - 24 + 1) >> 1));
}

TEST(YTextLayout, JustifiedLinesSpreadTheirSlack)
{
    // "ab cd ef": the first line "ab cd" broken at the blank after it takes
    // 6; 11 pixels of slack give 2 after every character and 1 to the blank.
    Laid laid("ab cd ef", 20 + 11, YAlignment::Justify);
    EXPECT_EQ(laid.layout.takeCount, 6);
    EXPECT_EQ(laid.layout.drawCount, 5);
    EXPECT_EQ(laid.layout.spreadPerChar, 2);
    EXPECT_EQ(laid.layout.spreadRemainder, 1);
    EXPECT_EQ(laid.layout.blankCount, 1);
    // The last line of the text is not spread.
    LayoutNextTextLine(laid.layout);
    EXPECT_EQ(laid.layout.spreadPerChar, 0);
    EXPECT_EQ(laid.layout.lineX, 10);
}

TEST(YTextLayout, GlyphsArePaintedFromThePenWithTheSpread)
{
    FixedTestFont font;
    YBitmap bitmap = FilledBitmap(40, 30, YColor(0, 0, 0, 0));
    // Justified "ab cd ef" in 31 columns: 'c' starts at 0 + 4 + 2 + 4 + 2 + (4 + 1) + 2 = 19.
    YDrawerToYBitmap::AlignedTextOut<YColorOp::Overlay>(bitmap, YRect{0, 0, 30, 29}, YString("ab cd ef"), font,
                                                        YAlignment::Justify, YColor(10, 20, 30, 255));
    // Masks: 3 x 5 of full coverage at left + 1, top + 2.
    EXPECT_EQ(bitmap.GetPixel(1, 2), YColor(10, 20, 30, 255));
    EXPECT_EQ(bitmap.GetPixel(0, 2).a, 0);
    EXPECT_EQ(bitmap.GetPixel(4, 2).a, 0);
    EXPECT_EQ(bitmap.GetPixel(7, 2).a, 255);
    EXPECT_EQ(bitmap.GetPixel(19, 2).a, 0);
    EXPECT_EQ(bitmap.GetPixel(20, 2).a, 255);
    // Second line, not spread: 'e' at 0, 'f' at 4.
    EXPECT_EQ(bitmap.GetPixel(1, 12).a, 255);
    EXPECT_EQ(bitmap.GetPixel(5, 12).a, 255);
    EXPECT_EQ(bitmap.GetPixel(8, 12).a, 0);

    // A line whose top lies below the rectangle's bottom is not drawn.
    YBitmap clipped = FilledBitmap(40, 30, YColor(0, 0, 0, 0));
    YDrawerToYBitmap::AlignedTextOut<YColorOp::Copy>(clipped, YRect{0, 0, 30, 10}, YString("a\nb\nc"), font,
                                                     YAlignment::Left, YColor(1, 1, 1, 255));
    EXPECT_EQ(clipped.GetPixel(1, 2).a, 255);
    EXPECT_EQ(clipped.GetPixel(1, 12).a, 255);
    EXPECT_EQ(clipped.GetPixel(1, 22).a, 0);
}
