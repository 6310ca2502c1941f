/*
 * Draws small shapes through YDrawerToYBitmap, and through YDrawer objects that forward to it,
 * then compares the resulting pixels with exact byte values. A test fills a bitmap with a known
 * colour, builds a drawer over it and reads the bitmap back. Where it matters how often a pixel is
 * hit, the colour has red 1 and the operation is AddAndOverflow, so TouchCounts and TotalTouches
 * can read the hits from the red bytes. The clip rectangle and the pen position can be read from
 * the bitmap itself, and they carry over from one drawing call to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YException.h"
#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/gui/raster/RasterSweep.h"
#include "tests/gui/raster/RasterTestSupport.h"

using enum YColorOp;

TEST(YDrawer, ForwardingShiftsCoordinatesAndReportsItsSize)
{
    YBitmap bitmap = FilledBitmap(100, 80, YColor(0, 0, 0, 0));
    YDrawerToYBitmap inner(&bitmap);
    // The size defaults to what is left of the inner drawer behind the offset: 100 - 10 = 90 by 80
    // - 20 = 60. The longer constructor below sets its own size instead.
    YDrawer drawer(&inner, 10, 20);
    drawer.FillRectangle(YRect{0, 0, 9, 9}, YColor(1, 2, 3, 255), Copy);
    EXPECT_EQ(bitmap.GetPixel(10, 20), YColor(1, 2, 3, 255));
    EXPECT_EQ(bitmap.GetPixel(19, 29), YColor(1, 2, 3, 255));
    EXPECT_EQ(bitmap.GetPixel(20, 29).a, 0);
    EXPECT_EQ(bitmap.GetPixel(9, 20).a, 0);
    EXPECT_EQ(drawer.GetWidth(), 90);
    EXPECT_EQ(drawer.GetHeight(), 60);
    // The clip is given and read back in the outer drawer's coordinates, while the bitmap holds it
    // with (10, 20) added.
    drawer.SetClipRect(YRect{0, 0, 4, 4});
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 4, 4}));
    EXPECT_EQ(bitmap.GetClipRect(), (YRect{10, 20, 14, 24}));
    YDrawer sized(&inner, 10, 20, 30, 40);
    EXPECT_EQ(sized.GetWidth(), 30);
    EXPECT_EQ(sized.GetHeight(), 40);
    // Point arrays reach the inner drawer with the offset added.
    bitmap.ResetClipRect();
    YPointArray points;
    points.Add(YPoint{0, 0});
    points.Add(YPoint{3, 0});
    // Both offsets add up: (0, 0) + (1, 1) + (10, 20) = (11, 21), and the line ends at (14, 21).
    // Row 22 keeps the fill's red of 1, so the line is one pixel thick although the pen's third
    // value is 5.
    drawer.PolyLine(points, YPen{kCounter, AddAndOverflow, 5}, YPoint{1, 1});
    EXPECT_EQ(bitmap.GetPixel(11, 21).r, 2); // copy pixel (1,2,3) plus one
    EXPECT_EQ(bitmap.GetPixel(14, 21).r, 2);
    EXPECT_EQ(bitmap.GetPixel(11, 22).r, 1);
}

TEST(YDrawerToYBitmap, ClipRectanglesStayInsideTheBitmap)
{
    YBitmap bitmap = FilledBitmap(100, 50, kBlack);
    YDrawerToYBitmap drawer(&bitmap);
    drawer.SetClipRect(YRect{-5, -5, 500, 500});
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 99, 49}));
    // A rectangle with right before left and bottom before top leaves nothing to draw in. Copy and
    // a blending operation are both tried against it.
    drawer.SetClipRect(YRect{10, 10, 5, 5});
    drawer.FillRectangle(YRect{0, 0, 99, 49}, YColor(255, 255, 255, 255), Copy);
    drawer.FillRectangle(YRect{0, 0, 99, 49}, YColor(255, 255, 255, 128), Add);
    EXPECT_TRUE(AllPixelsAre(bitmap, kBlack));
}

TEST(YDrawerToYBitmap, FillsTakeTheCopyShortcutOnlyWhenOpaque)
{
    YBitmap bitmap = FilledBitmap(2, 1, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    // Opaque white arrives as an exact 255, where weighting by alpha would give (255 * 255) >> 8 =
    // 254. With alpha 254 the weighting shows: (255 * 254) >> 8 = 253, and the destination keeps
    // its own alpha of 0.
    drawer.FillRectangle(YRect{0, 0, 0, 0}, YColor(255, 255, 255, 255), Alphablend);
    drawer.FillRectangle(YRect{1, 0, 1, 0}, YColor(255, 255, 255, 254), Alphablend);
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(255, 255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(253, 253, 253, 0));
    drawer.FillRectangle(YRect{0, 0, 1, 0}, YColor(9, 9, 9, 0), Copy);
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(9, 9, 9, 0));
    // None and a number past the last operation must both leave the pixel alone. The colour's
    // alpha of 255 differs from the stored 0, so a write would show.
    drawer.FillRectangle(YRect{0, 0, 1, 0}, YColor(9, 9, 9, 255), None);
    drawer.FillRectangle(YRect{0, 0, 1, 0}, YColor(9, 9, 9, 255), YColorOp(17));
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(9, 9, 9, 0));
}

TEST(YDrawerToYBitmap, GradientsBlendTheirEndsColumnByColumn)
{
    YBitmap bitmap = FilledBitmap(256, 2, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    drawer.FillRectangleGradient(YRect{0, 0, 255, 0}, YColor(0, 0, 0, 255), YColor(255, 255, 255, 255), 1, Copy);
    for (int32_t i = 0; i < 256; ++i)
    {
        // The end colour is not quite reached: column 255 gives 65025 >> 8 = 254. Alpha is 254
        // everywhere because the two weights add up to 255, and (255 * 255) >> 8 = 254.
        const uint8_t v = uint8_t((255 * i) >> 8);
        ASSERT_EQ(bitmap.GetPixel(i, 0), YColor(v, v, v, 254)) << i;
    }
    // A gradient one column wide has no span to divide by; it takes the first colour at full
    // weight, (200 * 255) >> 8 = 199.
    drawer.FillRectangleGradient(YRect{5, 1, 5, 1}, YColor(200, 0, 0, 255), YColor(0, 0, 0, 255), 1, Copy);
    EXPECT_EQ(bitmap.GetPixel(5, 1), YColor(199, 0, 0, 254));
    // Mirrored vertically over ten rows: rows 0..4 there, 5..9 back.
    YBitmap mirrored = FilledBitmap(1, 10, YColor(0, 0, 0, 0));
    YDrawerToYBitmap(&mirrored).FillRectangleGradientMirrored(YRect{0, 0, 0, 9}, YColor(0, 0, 0, 255),
                                                              YColor(255, 0, 0, 255), 2, Copy);
    EXPECT_EQ(mirrored.GetPixel(0, 0).r, 0);
    EXPECT_EQ(mirrored.GetPixel(0, 4).r, 254);
    EXPECT_EQ(mirrored.GetPixel(0, 5).r, 254);
    EXPECT_EQ(mirrored.GetPixel(0, 9).r, 0);
}

TEST(YDrawerToYBitmap, StripsShareOnePenCountAcrossBothForms)
{
    YBitmap bitmap = FilledBitmap(40, 40, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    const YPen pen{kCounter, AddAndOverflow, 1};
    // The first point of a strip only places the pen. The second draws columns 10 to 20 with both
    // ends, 11 touches.
    drawer.LineTo(YPoint{10, 10}, pen);
    EXPECT_EQ(TotalTouches(bitmap), 0);
    EXPECT_EQ(bitmap.Pen(), (YPoint{10, 10}));
    drawer.LineTo(YPoint{20, 10}, pen);
    EXPECT_EQ(TotalTouches(bitmap), 11);
    // The float form without arguments also ends a strip of integer points, so (30, 30) starts a
    // new one and draws nothing.
    drawer.LineToF();
    drawer.LineTo(YPoint{30, 30}, pen);
    EXPECT_EQ(TotalTouches(bitmap), 11);
    // None draws nothing but counts: the next point draws from the one before.
    drawer.LineTo(YPoint{30, 35}, YPen{kCounter, None, 1});
    drawer.LineTo(YPoint{30, 39}, pen);
    // The 10 new touches are rows 30 to 39, so the None call left the pen at (30, 30); a line from
    // row 35 would add only 5.
    EXPECT_EQ(TotalTouches(bitmap), 11 + 10);
}

TEST(YDrawerToYBitmap, BlitSlotsPickTheirLoops)
{
    YBitmap source = FilledBitmap(2, 2, YColor(10, 20, 30, 128));
    YBitmap bitmap = FilledBitmap(4, 4, kBlack);
    YDrawerToYBitmap drawer(&bitmap);
    // Copy ignores the weight of 0 and stores the source bytes with their alpha of 128. The target
    // is larger than the 2 x 2 source, and the part beyond the source stays as it was.
    drawer.BitBlt(YRect{0, 0, 3, 3}, source, YPoint{}, 0, Copy);
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(10, 20, 30, 128));
    EXPECT_EQ(bitmap.GetPixel(2, 2), kBlack);
    YBitmap empty;
    drawer.PatBlt(YRect{0, 0, 3, 3}, empty, YRect{0, 0, 0, 0}, 255, Copy);
    drawer.StretchBltH(YRect{0, 0, 3, 3}, empty, YRect{0, 0, 0, 0}, 255, Copy);
    EXPECT_EQ(bitmap.GetPixel(2, 2), kBlack);
    drawer.SetPixel(YPoint{3, 3}, YColor(1, 2, 3, 0));
    drawer.SetPixel(YPoint{4, 3}, YColor(1, 2, 3, 0));
    EXPECT_EQ(bitmap.GetPixel(3, 3), YColor(1, 2, 3, 0));
}

TEST(YDrawer, BitmapFillsPickTheirBlitOrRefuseTheirFlags)
{
    YBitmap source = FilledBitmap(2, 2, YColor(255, 255, 255, 255));
    YBitmap bitmap = FilledBitmap(4, 4, kBlack);
    YDrawerToYBitmap drawer(&bitmap);
    // Fill value 7 is accepted but draws nothing, while 8 is refused with an exception.
    drawer.DrawBitmapFill(YRect{0, 0, 3, 3}, source, YRect{0, 0, 1, 1}, YBitmapFill(7), 255, Copy);
    EXPECT_TRUE(AllPixelsAre(bitmap, kBlack));
    EXPECT_EQ(FailureOf(
                  [&] {
                      drawer.DrawBitmapFill(YRect{0, 0, 3, 3}, source, YRect{0, 0, 1, 1}, YBitmapFill(8), 255, Copy);
                  }),
              "Invalid bitmap layout flags specified for processing.");
    YBitmap empty;
    // An empty source returns before the flags are looked at, so the same invalid value raises no
    // failure here.
    EXPECT_EQ(FailureOf(
                  [&] {
                      drawer.DrawBitmapFill(YRect{0, 0, 3, 3}, empty, YRect{0, 0, 1, 1}, YBitmapFill(8), 255, Copy);
                  }),
              "");
    drawer.DrawBitmapFill(YRect{0, 0, 3, 3}, source, YRect{0, 0, 1, 1}, YBitmapFill::Stretch, 255, Copy);
    // Stretching is not exact even for one flat colour: 255 becomes 253 in all four channels, as
    // two weightings by 255 would give (255 to 254 to 253).
    EXPECT_TRUE(AllPixelsAre(bitmap, YColor(253, 253, 253, 253)));
}

TEST(YDrawer, NinePartBitmapsKeepTheirCornersUnscaled)
{
    // Source 30 x 30 with the corner regions marked by their own colour.
    YBitmap source(30, 30);
    // Red holds the column third and green the row third, so a pixel in the result names the
    // source part it came from.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
            source.GetRow(y)[x] =
                YColor(uint8_t(x < 10 ? 0 : (x < 20 ? 1 : 2)), uint8_t(y < 10 ? 0 : (y < 20 ? 1 : 2)), 0, 255);
    YBitmap bitmap = FilledBitmap(100, 50, YColor(9, 9, 9, 9));
    YDrawerToYBitmap drawer(&bitmap);
    // The corners keep 10 x 10 pixels, so the right ones start at column 90 and the lower ones at
    // row 40. Pattern copies values unchanged; a stretched fill would scale them down, and marks
    // as small as 1 and 2 could be lost.
    drawer.DrawBitmapWithBorders(YRect{0, 0, 99, 49}, source, YRect{0, 0, 29, 29}, YPoint{10, 10}, YBitmapFill::Pattern,
                                 YBitmapFill::Pattern, YBitmapFill::Pattern, 255, Copy);
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(0, 0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(99, 49), YColor(2, 2, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(90, 0), YColor(2, 0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(0, 40), YColor(0, 2, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(50, 5), YColor(1, 0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(5, 25), YColor(0, 1, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(50, 25), YColor(1, 1, 0, 255));
}

TEST(YDrawer, StyleShapesDrawTheirBorderBands)
{
    // "Triangle exterior", width 3, over (0,0,9,9).
    YBitmap bitmap = FilledBitmap(10, 10, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    YStyleShape shape;
    shape.rect = YRect{0, 0, 9, 9};
    shape.borderOp = AddAndOverflow;
    shape.borderColor = YColor(1, 0, 0, 255);
    shape.borderWidth = 3;
    shape.corners = YCornerType::TriangleExterior;
    drawer.PaintStyleShape(shape);
    const auto counts = TouchCounts(bitmap);
    // First and last touched column of rows 0, 1 and 2; rows 9, 8 and 7 mirror them. A count of
    // exactly 1 also shows that the border bands do not overlap, since a second touch would read
    // 2.
    const std::pair<int, int> rows[] = {{2, 6}, {1, 7}, {0, 8}};
    for (int i = 0; i < 3; ++i)
        for (int x = 0; x < 10; ++x)
        {
            const int inside = x >= rows[i].first && x <= rows[i].second;
            EXPECT_EQ(counts[i][x], inside) << x << "," << i;
            EXPECT_EQ(counts[9 - i][x], inside) << x << "," << 9 - i;
        }
    // Samples from the left band (columns 0 and 2) and the right band (columns 7 and 9), one touch
    // each. The centre has none.
    EXPECT_EQ(counts[3][0] + counts[6][2] + counts[4][7] + counts[5][9], 4);
    EXPECT_EQ(counts[4][4], 0);

    // Both alphas 0: nothing, even with an opaque second fill colour.
    YBitmap none = FilledBitmap(10, 10, YColor(0, 0, 0, 0));
    YDrawerToYBitmap noneDrawer(&none);
    shape.borderColor.a = 0;
    shape.fillColor2 = YColor(255, 255, 255, 255);
    // Copy stores a colour whatever the destination holds, so a fill that used the second colour
    // would be visible.
    shape.fillOp = Copy;
    noneDrawer.PaintStyleShape(shape);
    EXPECT_TRUE(AllPixelsAre(none, YColor(0, 0, 0, 0)));
}

TEST(YDrawer, ClipGuardRestoresOnlyWhatItSet)
{
    YBitmap bitmap = FilledBitmap(20, 20, kBlack);
    YDrawerToYBitmap drawer(&bitmap);
    drawer.SetClipRect(YRect{0, 0, 9, 9});
    {
        YDrawer::ClipRectGuard guard(drawer);
        // Without overlap the guard reports empty and leaves the drawer's clip as it was. A caller
        // therefore has to ask IsEmpty before drawing, or it would draw in the old clip.
        guard.IntersectClipRect(YRect{12, 12, 15, 15});
        EXPECT_TRUE(guard.IsEmpty());
        EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 9, 9}));
        guard.IntersectClipRect(YRect{5, 5, 15, 15});
        EXPECT_FALSE(guard.IsEmpty());
        EXPECT_EQ(drawer.GetClipRect(), (YRect{5, 5, 9, 9}));
        // With false, the current clip of 5 to 9 is not applied; intersecting with it would leave
        // nothing.
        guard.IntersectClipRect(YRect{1, 1, 2, 2}, false);
        EXPECT_EQ(drawer.GetClipRect(), (YRect{1, 1, 2, 2}));
    }
    // The guard changed the clip twice, yet its end brings back the rectangle from before the
    // first change.
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 9, 9}));
}

TEST(YDrawer, TextShadowIsDrawnForTallFontsOnly)
{
    FixedTestFont font;
    YBitmap bitmap = FilledBitmap(20, 20, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    drawer.SetTextShadowAlpha(255);
    // Ten rows high: no shadow.
    drawer.DrawAlignedText(font, YRect{0, 0, 19, 19}, YString("a"), YAlignment::Left, YColor(255, 0, 0, 255), Overlay);
    // The glyph covers columns 1 to 3 and rows 2 to 6. A shadow one pixel right and down would end
    // at (4, 7), a pixel the glyph itself does not reach.
    EXPECT_EQ(bitmap.GetPixel(4, 7).a, 0);
    // Raises the line from 10 rows to 11, which is enough for the shadow to appear.
    font.SetVerticalSpace(1);
    bitmap.Fill(YColor(0, 0, 0, 0));
    drawer.DrawAlignedText(font, YRect{0, 0, 19, 19}, YString("a"), YAlignment::Left, YColor(255, 0, 0, 255), Overlay);
    EXPECT_EQ(bitmap.GetPixel(1, 2), YColor(255, 0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(4, 7), YColor(0, 255, 255, 255)); // the shadow's lower right corner
}

// The software drawer lays a shadowed text out once for text and shadow: the
// bytes are those of the shadow drawn as a text of its own, then the text,
// for every alignment, through a drawer with an offset, and clipped anywhere.
TEST(YDrawer, ShadowedTextDrawsTheBytesOfShadowThenText)
{
    FixedTestFont font(3);
    font.SetVerticalSpace(1);
    const YString text("ab cd ef gh\nij kl\tm");
    const YColor colour(250, 40, 90, 180);
    // The shadow is the text colour's complement (255 - 250 = 5, 255 - 40 = 215, 255 - 90 = 165),
    // with the text's alpha weighted by the shadow alpha of 200.
    const YColor shadow(5, 215, 165, YPixelRules::Weight(180, 200));
    for (const YAlignment alignment : {YAlignment::Left, YAlignment::HCenter | YAlignment::VCenter, YAlignment::Right,
                                       YAlignment::Justify | YAlignment::Bottom})
        for (const YColorOp op : {Alphablend, Overlay, Copy})
            for (const YRect& clip : {YRect{0, 0, 39, 29}, YRect{6, 9, 20, 16}, YRect{0, 0, 11, 11}})
            {
                SCOPED_TRACE(testing::Message()
                             << int(alignment) << " op " << int(op) << " clip " << clip.left << "," << clip.top);
                YBitmap drawn = FilledBitmap(40, 30, YColor(30, 60, 90, 200));
                YBitmap reference = drawn;
                YDrawerToYBitmap target(&drawn);
                YDrawer offset(&target, 2, 3);
                // Set on the inner drawer, so the clip is in bitmap coordinates and matches the
                // one given to the reference drawer.
                target.SetClipRect(clip);
                offset.SetTextShadowAlpha(200);
                offset.DrawAlignedText(font, YRect{0, 0, 30, 22}, text, alignment, colour, op);
                YDrawerToYBitmap separate(&reference);
                separate.SetClipRect(clip);
                // The offset (2, 3) is written out by hand: the text rectangle becomes (2, 3, 32,
                // 25) and the shadow lies one pixel right and down. The shadow has to come first,
                // because the text is blended over it.
                separate.AlignedTextOut(font, YRect{3, 4, 33, 26}, text, alignment, shadow, op);
                separate.AlignedTextOut(font, YRect{2, 3, 32, 25}, text, alignment, colour, op);
                ASSERT_EQ(Fingerprint(drawn), Fingerprint(reference));
            }
}
