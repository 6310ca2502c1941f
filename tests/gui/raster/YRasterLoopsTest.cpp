/*
 * Draws small shapes, lines, blits, masks and stretched pictures and checks single pixels against
 * values that can be worked out by hand. Two ways of measuring recur: AddAndOverflow with kCounter
 * ignores the weight, so it counts how often each pixel is written, even at coverage 0, while Copy
 * with an opaque colour leaves the coverage in the alpha byte. Clip rectangles are set on the
 * bitmap before drawing, and their edges are inclusive. The line clippers are also tested
 * directly, without a bitmap.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YLineClip.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YRasterLines.h"
#include "gui/raster/YRasterStretch.h"
#include "gui/raster/YWaveLines.h"
#include "tests/gui/raster/RasterSweep.h"
#include "tests/gui/raster/RasterTestSupport.h"

using B = YDrawerToYBitmap;
using enum YColorOp;

namespace
{
// The alpha byte of every pixel after Copy at full colour alpha: the
// coverage each pixel received (when each was touched once).
int CoverageAt(const YBitmap& bitmap, int32_t x, int32_t y)
{
    return bitmap.GetPixel(x, y).a;
}
} // namespace

TEST(YRasterLoops, VerticalSpansOrderTheirBoundsAndClip)
{
    YBitmap bitmap = FilledBitmap(4, 10, YColor(0, 0, 0, 0));
    bitmap.SetClipRect(YRect{0, 2, 3, 7});
    // The bounds are given from bottom to top. Clipped to rows 2 to 7 they leave 6 pixels; the
    // next call adds a single one, and column 4 lies outside the four-wide bitmap, which makes the
    // total of 7.
    B::VerticalSpan<AddAndOverflow>(bitmap, 1, 9, 0, kCounter);
    B::VerticalSpan<AddAndOverflow>(bitmap, 2, 4, 4, kCounter);
    B::VerticalSpan<AddAndOverflow>(bitmap, 4, 0, 9, kCounter);
    const auto counts = TouchCounts(bitmap);
    for (int y = 0; y < 10; ++y)
    {
        EXPECT_EQ(counts[y][1], y >= 2 && y <= 7 ? 1 : 0) << y;
        EXPECT_EQ(counts[y][2], y == 4 ? 1 : 0) << y;
    }
    EXPECT_EQ(TotalTouches(bitmap), 7);
}

TEST(YRasterLoops, RectangleOutlinesTouchTheirPixelsAsTheSidesMeet)
{
    struct Case
    {
        YRect rect;
        int total;
        std::vector<std::pair<YPoint, int>> probes;
    };
    // The horizontal edges are drawn in full and the sides run from top + 1 to bottom - 1, with
    // their bounds put in order. For rows 3 to 6 that is 4 + 4 + 2 * 2 = 12. For rows 3 to 4 the
    // sides run from 4 to 3, cover both rows again and touch the corners twice. For the single row
    // 3 they run from 4 to 2, which adds three pixels per side: 8 + 6 = 14, with pixels above and
    // below the rectangle.
    const Case cases[] = {
        {{2, 3, 5, 6}, 12, {{{2, 3}, 1}, {{5, 6}, 1}, {{2, 4}, 1}, {{5, 5}, 1}, {{3, 4}, 0}}},
        {{5, 3, 2, 6}, 12, {{{2, 3}, 1}, {{5, 6}, 1}, {{2, 5}, 1}}},
        {{4, 1, 4, 5}, 8, {{{4, 1}, 1}, {{4, 5}, 1}, {{4, 3}, 2}}},
        {{2, 3, 5, 4}, 12, {{{2, 3}, 2}, {{5, 4}, 2}, {{3, 3}, 1}}},
        {{2, 3, 5, 3}, 14, {{{3, 3}, 2}, {{2, 3}, 3}, {{2, 2}, 1}, {{5, 4}, 1}}},
    };
    for (const Case& c : cases)
    {
        YBitmap bitmap = FilledBitmap(10, 10, YColor(0, 0, 0, 0));
        B::Rectangle<AddAndOverflow>(bitmap, c.rect, kCounter);
        EXPECT_EQ(TotalTouches(bitmap), c.total) << c.rect.left << "," << c.rect.top;
        const auto counts = TouchCounts(bitmap);
        for (const auto& [p, n] : c.probes)
            EXPECT_EQ(counts[p.y][p.x], n) << p.x << "," << p.y;
    }
    // A first row above the clip keeps the second row and the clipped runs.
    YBitmap bitmap = FilledBitmap(10, 10, YColor(0, 0, 0, 0));
    // Row 3 falls away with its four pixels. The sides in rows 4 and 5 and the four pixels of the
    // bottom row remain, 8 in all.
    bitmap.SetClipRect(YRect{0, 4, 9, 9});
    B::Rectangle<AddAndOverflow>(bitmap, YRect{2, 3, 5, 6}, kCounter);
    EXPECT_EQ(TotalTouches(bitmap), 8);
}

TEST(YRasterLoops, PatternFillsStayAnchoredAtTheUnclippedCorner)
{
    // Red holds the column and green the row, so a target pixel tells which pattern pixel was
    // read.
    YBitmap pattern(20, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 20; ++x)
            pattern.GetRow(y)[x] = YColor(uint8_t(x), uint8_t(y), 0, 255);
    YBitmap target = FilledBitmap(120, 110, kBlack);
    // The clip starts five columns inside the rectangle. The four-wide tile is still counted from
    // column 100, so column 105 shows tile column 5 % 4 = 1, which is pattern column 11; counting
    // from the clip edge would give 10.
    target.SetClipRect(YRect{105, 0, 119, 109});
    B::PatBlt<Copy>(target, YRect{100, 100, 109, 103}, pattern, YRect{10, 20, 13, 23}, YColor(255, 255, 255, 255),
                    YPoint{100, 100});
    EXPECT_EQ(target.GetPixel(105, 100), YColor(11, 20, 0, 255));
    EXPECT_EQ(target.GetPixel(109, 103), YColor(11, 23, 0, 255));
    EXPECT_EQ(target.GetPixel(108, 101), YColor(10, 21, 0, 255));
    EXPECT_EQ(target.GetPixel(104, 100), kBlack);

    // Alpha 0: Alphablend still lowers the channels by one; Copy makes the
    // pixels transparent in the pattern's colours.
    YBitmap grey = FilledBitmap(4, 4, YColor(200, 200, 200, 255));
    B::PatBlt<Alphablend>(grey, YRect{0, 0, 3, 3}, pattern, YRect{0, 0, 1, 1}, YColor(255, 255, 255, 0), YPoint{});
    EXPECT_EQ(grey.GetPixel(3, 3), YColor(199, 199, 199, 255));
    B::PatBlt<Copy>(grey, YRect{0, 0, 3, 3}, pattern, YRect{0, 0, 1, 1}, YColor(255, 255, 255, 0), YPoint{});
    EXPECT_EQ(grey.GetPixel(3, 3), YColor(1, 1, 0, 0));
    // A source rectangle outside the pattern draws nothing.
    B::PatBlt<Copy>(grey, YRect{0, 0, 3, 3}, pattern, YRect{18, 0, 25, 3}, YColor(255, 255, 255, 255), YPoint{});
    EXPECT_EQ(grey.GetPixel(0, 0), YColor(0, 0, 0, 0));
}

// Parts of rows (copied row by row) and whole rows of bitmaps of one width
// (copied at once), clipped to the target's clip rectangle and to the source.
TEST(YRasterLoops, CopyBltCopiesTheClippedRectangleOfAnyWidth)
{
    // The fixed seed makes a failing round repeatable by its number.
    RasterSweep sweep(11);
    for (int round = 0; round < 300; ++round)
    {
        const YBitmap source = sweep.PictureWithin(1, 40, 1, 12);
        const bool sameWidth = sweep.OneIn(2);
        YBitmap target =
            sameWidth ? sweep.Picture(source.GetWidth(), sweep.Between(1, 12)) : sweep.PictureWithin(1, 40, 1, 12);
        if (sweep.OneIn(2))
        {
            // The clip is kept inside the bitmap because the reference loop below uses it as its
            // only limit when it writes to rows directly.
            YRect clip = sweep.Rect(0, std::min(target.GetWidth(), target.GetHeight()) - 1);
            clip.right = std::min(clip.right, target.GetWidth() - 1);
            clip.bottom = std::min(clip.bottom, target.GetHeight() - 1);
            target.SetClipRect(clip);
        }
        YRect rect = sweep.Rect(-5, 45);
        YPoint point{sweep.Between(-5, 45), sweep.Between(-5, 15)};
        // Full rows need equal widths, a rectangle over the whole width and a source point at
        // column 0. Random values would hardly ever meet all three, so they are forced in half of
        // the rounds with equal width.
        if (sameWidth && sweep.OneIn(2))
        {
            rect.left = 0;
            rect.right = target.GetWidth() - 1;
            point.x = 0;
        }
        // The reference result starts as a copy taken before the blit, so pixels that must stay
        // untouched are compared as well.
        YBitmap expected = target;
        const YRect& clip = target.GetClipRect();
        for (int32_t y = std::max(rect.top, clip.top); y <= std::min(rect.bottom, clip.bottom); ++y)
            for (int32_t x = std::max(rect.left, clip.left); x <= std::min(rect.right, clip.right); ++x)
            {
                // The source position is counted from the unclipped corner of the rectangle.
                // Clipping the target must therefore not shift the picture.
                const int32_t sx = point.x + x - rect.left;
                const int32_t sy = point.y + y - rect.top;
                if (sx >= 0 && sy >= 0 && sx < source.GetWidth() && sy < source.GetHeight())
                    expected.GetRow(y)[x] = source.GetPixel(sx, sy);
            }
        B::CopyBlt(target, rect, source, point);
        ASSERT_EQ(Fingerprint(expected), Fingerprint(target)) << "round " << round;
    }
}

TEST(YRasterLoops, BlitsClipToTheSourceAndWeighByTheSourceAlpha)
{
    YBitmap source = FilledBitmap(3, 2, YColor(100, 150, 200, 128));
    source.GetRow(0)[0] = YColor(10, 20, 30, 255);
    YBitmap target = FilledBitmap(10, 10, kBlack);
    // Target (4, 4) corresponds to source (-2, -1), so source (0, 0) lands on (6, 5) and the 3x2
    // picture covers columns 6 to 8 and rows 5 to 6. Its alpha 128 acts as the weight: 100 over
    // black gives 12800 >> 8 = 50.
    B::BitBlt<Alphablend>(target, YRect{4, 4, 9, 9}, source, YPoint{-2, -1}, YColor(255, 255, 255, 255));
    EXPECT_EQ(target.GetPixel(6, 5), YColor(9, 19, 29, 255));
    EXPECT_EQ(target.GetPixel(7, 5), YColor(50, 75, 100, 255));
    EXPECT_EQ(target.GetPixel(9, 5), kBlack);
    EXPECT_EQ(target.GetPixel(6, 7), kBlack);
    EXPECT_EQ(target.GetPixel(5, 4), kBlack);

    YBitmap copy = FilledBitmap(4, 4, kBlack);
    // Cleared first, so that the flag checked below can only have been set by CopyBlt.
    copy.ClearModified();
    B::CopyBlt(copy, YRect{0, 0, 3, 3}, source, YPoint{0, 0});
    // CopyBlt takes over the alpha byte as it is and does not blend with it.
    EXPECT_EQ(copy.GetPixel(1, 1), YColor(100, 150, 200, 128));
    EXPECT_EQ(copy.GetPixel(3, 0), kBlack);
    EXPECT_TRUE(copy.IsModified());

    // Rectangles and source points far outside draw nothing and overflow nothing.
    YBitmap far = FilledBitmap(4, 4, kBlack);
    B::BitBlt<Add>(far, YRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, source, YPoint{INT32_MAX, 0},
                   YColor(255, 255, 255, 255));
    B::BitBlt<Add>(far, YRect{INT32_MIN, 0, 3, 3}, source, YPoint{INT32_MIN, INT32_MIN}, YColor(255, 255, 255, 255));
    EXPECT_TRUE(AllPixelsAre(far, kBlack));

    YBitmap sum = FilledBitmap(4, 4, YColor(200, 200, 200, 9));
    // The global alpha is 0, yet the colours are added in full: 200 + 100 = 300 wraps to 44, 200 +
    // 150 to 94 and 200 + 200 to 144.
    B::BitBlt<AddAndOverflow>(sum, YRect{0, 0, 0, 0}, source, YPoint{1, 1}, YColor(255, 255, 255, 0));
    EXPECT_EQ(sum.GetPixel(0, 0), YColor(44, 94, 144, 9));
}

TEST(YRasterLoops, AlphaMasksVisitOnlyTheirRunsWhenTheyHaveThem)
{
    YAlphaMask mask;
    mask.SetSize(3, 10);
    // Only the middle column is covered, by 10 * y + 1, so the coverage read back names the mask
    // row it came from.
    for (int32_t y = 0; y < 10; ++y)
        mask.GetCoverage()[y * 3 + 1] = uint8_t(10 * y + 1);
    const YColor red(255, 0, 0, 255);

    YBitmap plain = FilledBitmap(3, 12, YColor(200, 200, 200, 255));
    // The source point (0, -2) puts mask row 0 on target row 2. Without a run list pixels of
    // coverage 0 are visited too, and Alphablend at weight 0 lowers them from 200 to 199.
    B::AlphaMask<Alphablend>(plain, YRect{0, 0, 2, 11}, mask, YPoint{0, -2}, red);
    EXPECT_EQ(plain.GetPixel(0, 1), YColor(200, 200, 200, 255));
    EXPECT_EQ(plain.GetPixel(0, 2), YColor(199, 199, 199, 255));
    EXPECT_EQ(plain.GetPixel(1, 2), YColor(199, 198, 198, 255)); // coverage 1, weight 1
    EXPECT_EQ(plain.GetPixel(1, 11).g, YPixelRules::Mix(200, 0, 91));

    mask.BuildRunList();
    YBitmap runs = FilledBitmap(3, 12, YColor(200, 200, 200, 255));
    // With runs the uncovered pixels are skipped; Copy would otherwise turn (0, 5) into
    // transparent red. Target row 5 is mask row 3, hence the alpha 31.
    B::AlphaMask<Copy>(runs, YRect{0, 0, 2, 11}, mask, YPoint{0, -2}, red);
    EXPECT_EQ(runs.GetPixel(0, 5), YColor(200, 200, 200, 255));
    EXPECT_EQ(runs.GetPixel(1, 5), YColor(255, 0, 0, 31));
    EXPECT_EQ(runs.GetPixel(1, 1), YColor(200, 200, 200, 255));

    YBitmap inverted = FilledBitmap(3, 10, YColor(0, 0, 0, 255));
    // The mask still has its runs, but an inverted draw must not be limited to them: its uncovered
    // pixels are those that become opaque. Coverage 0 gives 255 and coverage 1 gives 254.
    B::AlphaMask<Copy>(inverted, YRect{0, 0, 2, 9}, mask, YPoint{0, 0}, red, true);
    EXPECT_EQ(inverted.GetPixel(0, 0), YColor(255, 0, 0, 255));
    EXPECT_EQ(inverted.GetPixel(1, 0), YColor(255, 0, 0, 254));
}

// Coverage written after the run list was built leaves the runs in charge:
// the pixels of the runs change, whatever their coverage now, and no other.
TEST(YRasterLoops, AlphaMasksWrittenAfterTheirRunsKeepThem)
{
    YAlphaMask mask;
    mask.SetSize(3, 1);
    mask.GetCoverage()[1] = 255;
    mask.BuildRunList();
    EXPECT_TRUE(mask.RunsMatchCoverage());
    // Moves the coverage out of the run: pixel 0 is now covered but in no run, and pixel 1 is in
    // the run with coverage 0. RunsMatchCoverage notices the difference, but nothing rebuilds the
    // list.
    mask.GetCoverage()[0] = 255;
    mask.GetCoverage()[1] = 0;
    EXPECT_FALSE(mask.RunsMatchCoverage());
    const YColor grey(200, 200, 200, 255);
    // Both kinds of row kernels have to treat the outdated list alike.
    for (const bool sse : {false, true})
    {
        YBitmap drawn = FilledBitmap(3, 1, grey);
        if (sse)
            B::AlphaMask<Alphablend, YSse2Rows>(drawn, YRect{0, 0, 2, 0}, mask, YPoint{0, 0}, YColor(255, 0, 0, 255));
        else
            B::AlphaMask<Alphablend, YScalarRows>(drawn, YRect{0, 0, 2, 0}, mask, YPoint{0, 0}, YColor(255, 0, 0, 255));
        EXPECT_EQ(drawn.GetPixel(0, 0), grey);
        EXPECT_EQ(drawn.GetPixel(1, 0), YColor(199, 199, 199, 255)); // in the run, at weight 0
        EXPECT_EQ(drawn.GetPixel(2, 0), grey);
    }
}

TEST(YRasterLoops, IntegerLinesShareCoverageWithTheNeighbour)
{
    for (const bool reversed : {false, true})
    {
        YBitmap bitmap = FilledBitmap(6, 3, YColor(0, 0, 0, 0));
        const YPoint a{0, 0}, b{4, 1};
        B::Line<Copy>(bitmap, reversed ? b : a, reversed ? a : b, YColor(9, 9, 9, 255));
        // Each column's two values add up to 255. The line sinks by a quarter of a pixel per step,
        // so the upper row loses about 64 each time and the row below gains it. Drawing from the
        // other end must give the same numbers.
        const int expected[3][6] = {{255, 191, 128, 64, 0, 0}, {0, 64, 127, 191, 255, 0}, {0, 0, 0, 0, 0, 0}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(CoverageAt(bitmap, x, y), expected[y][x]) << x << "," << y << " reversed " << reversed;
    }
    // Straight lines touch one pixel per step; a zero-length line one pixel.
    for (const auto& [from, to, touches] : {std::tuple{YPoint{0, 0}, YPoint{5, 0}, 6},
                                            {YPoint{1, 1}, YPoint{1, 4}, 4},
                                            {YPoint{0, 0}, YPoint{4, 4}, 5},
                                            {YPoint{2, 2}, YPoint{2, 2}, 1}})
    {
        YBitmap bitmap = FilledBitmap(8, 8, YColor(0, 0, 0, 0));
        B::Line<AddAndOverflow>(bitmap, from, to, kCounter);
        // The counter also sees writes of weight 0, so these totals show that straight and
        // diagonal lines do not visit a neighbour at all.
        EXPECT_EQ(TotalTouches(bitmap), touches);
    }
}

TEST(YRasterLoops, LineToMovesThePenAndSkipsItsOwnPosition)
{
    YBitmap bitmap = FilledBitmap(8, 8, YColor(0, 0, 0, 0));
    bitmap.Pen() = YPoint{1, 1};
    // Unlike Line, which draws one pixel when both ends are equal, LineTo draws nothing when the
    // pen is already there.
    B::LineTo<AddAndOverflow>(bitmap, YPoint{1, 1}, kCounter);
    EXPECT_EQ(TotalTouches(bitmap), 0);
    B::LineTo<AddAndOverflow>(bitmap, YPoint{5, 1}, kCounter);
    B::LineTo<AddAndOverflow>(bitmap, YPoint{5, 4}, kCounter);
    EXPECT_EQ(bitmap.Pen(), (YPoint{5, 4}));
    // Each LineTo draws both of its ends, so with a blending operation the corner of a polyline is
    // blended twice.
    EXPECT_EQ(TouchCounts(bitmap)[1][5], 2); // the shared vertex
    // Far outside: clipped, nothing written outside the bitmap.
    B::Line<AddAndOverflow>(bitmap, YPoint{-100000, -3}, YPoint{100000, 3}, kCounter);
    EXPECT_EQ(TouchCounts(bitmap)[0][0], 1);
    EXPECT_EQ(TouchCounts(bitmap)[7][7], 0);
}

TEST(YRasterLoops, AntiAliasedSegmentsSampleOnePixelLengthApart)
{
    // Pixel centres: one full touch each.
    YBitmap centres = FilledBitmap(6, 4, YColor(0, 0, 0, 0));
    B::LineToFSegment<AddAndOverflow>(centres, kCounter, 0.0, 2.0, 3.0, 2.0);
    EXPECT_EQ(TotalTouches(centres), 4);

    // (0,0)-(3,4): five samples, the end only reached by the fifth's spread.
    YBitmap slope = FilledBitmap(6, 6, YColor(0, 0, 0, 0));
    B::LineToFSegment<AddAndOverflow>(slope, kCounter, 0.0, 0.0, 3.0, 4.0);
    // The first sample sits on a pixel centre and touches one pixel, the other four spread over
    // four pixels each: 1 + 4 * 4 = 17.
    EXPECT_EQ(TotalTouches(slope), 17);
    YBitmap end = FilledBitmap(6, 6, YColor(0, 0, 0, 0));
    B::LineToFSegment<Copy>(end, YColor(1, 1, 1, 255), 0.0, 0.0, 3.0, 4.0);
    // The fifth sample lies at (2.4, 3.2), so pixel (3, 4) gets 0.4 * 0.2 = 0.08 of 255, which is
    // 20.
    EXPECT_EQ(CoverageAt(end, 3, 4), 20);

    // (0,0)-(2.5,0) is sampled at 0, 1 and 2 only.
    YBitmap partial = FilledBitmap(6, 2, YColor(0, 0, 0, 0));
    B::LineToFSegment<AddAndOverflow>(partial, kCounter, 0.0, 0.0, 2.5, 0.0);
    EXPECT_EQ(TotalTouches(partial), 3);

    // Half-way samples: each blends its two pixels with 128 and 127.
    YBitmap halves = FilledBitmap(6, 4, YColor(0, 0, 0, 0));
    B::LineToFSegment<AddAndOverflow>(halves, kCounter, 0.5, 2.0, 3.5, 2.0);
    // Samples at 0.5, 1.5, 2.5 and 3.5 each touch the pixel on either side, so the inner pixels
    // are written twice.
    EXPECT_EQ(TouchCounts(halves)[2], (std::vector<int>{1, 2, 2, 2, 1, 0}));

    // Vertical both ways; a one-column clip takes nothing.
    for (const bool down : {true, false})
    {
        YBitmap vertical = FilledBitmap(8, 5, YColor(0, 0, 0, 0));
        B::LineToFSegment<AddAndOverflow>(vertical, kCounter, 5.0, down ? 0.0 : 3.0, 5.0, down ? 3.0 : 0.0);
        EXPECT_EQ(TotalTouches(vertical), 4);
        EXPECT_EQ(TouchCounts(vertical)[3][5], 1);
        vertical.SetClipRect(YRect{5, 0, 5, 4});
        B::LineToFSegment<AddAndOverflow>(vertical, kCounter, 5.0, 0.0, 5.0, 3.0);
        // Still 4 from the draw before the clip was set. A clip one column wide has no width as a
        // floating rectangle, so the second segment is dropped although it lies in that column.
        EXPECT_EQ(TotalTouches(vertical), 4);
    }

    // A NaN end draws nothing; LineToF keeps the pen on its own point.
    YBitmap nan = FilledBitmap(4, 4, YColor(0, 0, 0, 0));
    // The pen is not involved in this call, so the NaN cannot reach the LineToF calls below.
    B::LineToFSegment<AddAndOverflow>(nan, kCounter, 0.0, 0.0, std::nan(""), 2.0);
    nan.PenF() = YPointF{1, 1};
    B::LineToF<AddAndOverflow>(nan, YPointF{1, 1}, kCounter);
    EXPECT_EQ(TotalTouches(nan), 0);
    B::LineToF<AddAndOverflow>(nan, YPointF{3, 1}, kCounter);
    EXPECT_EQ(nan.PenF(), (YPointF{3, 1}));
    EXPECT_EQ(TotalTouches(nan), 3);
}

TEST(YLineClip, IntegerSegmentsAreCutToTheRectangle)
{
    const YRect r{0, 0, 10, 10};
    struct Case
    {
        YPoint p, q;
        bool kept;
        YPoint p2, q2;
    };
    // A cut end is rounded to whole pixels: (-5, 0) to (5, 3) crosses x = 0 at 1.5 and gives 1.
    // The ends can also come back exchanged, as (8, 2) to (2, 8) does, so callers must not rely on
    // their direction. Single points are kept or refused like other segments.
    const Case cases[] = {
        {{-5, 0}, {5, 3}, true, {0, 1}, {5, 3}},
        {{-10, 5}, {5, -10}, false, {}, {}},
        {{3, -5}, {3, 20}, true, {3, 0}, {3, 10}},
        {{8, 2}, {2, 8}, true, {2, 8}, {8, 2}},
        {{4, 4}, {4, 4}, true, {4, 4}, {4, 4}},
        {{-4, 4}, {-4, 4}, false, {}, {}},
        {{-3, 1}, {-1, 9}, false, {}, {}},
        {{1, 12}, {9, 15}, false, {}, {}},
        // Far apart: a 32-bit product overflows; the ends stay on the rectangle.
        {{-60000, -50000}, {60000, 50000}, true, {0, 0}, {10, 9}},
        {{INT32_MIN, 5}, {INT32_MAX, 5}, true, {0, 5}, {10, 5}},
    };
    for (const Case& c : cases)
    {
        YPoint p = c.p, q = c.q;
        ASSERT_EQ(ClipIntLineToRect(r, p, q), c.kept) << c.p.x << "," << c.p.y;
        if (c.kept)
        {
            EXPECT_EQ(p, c.p2) << c.p.x << "," << c.p.y;
            EXPECT_EQ(q, c.q2) << c.p.x << "," << c.p.y;
        }
    }
    YPoint p{3, 0}, q{3, 9};
    // An integer rectangle one column wide is valid, since its edges are inclusive. With right
    // before left it is empty and refuses the same segment.
    EXPECT_TRUE(ClipIntLineToRect(YRect{3, 0, 3, 5}, p, q));
    EXPECT_EQ(q, (YPoint{3, 5}));
    EXPECT_FALSE(ClipIntLineToRect(YRect{3, 0, 2, 5}, p, q));
}

TEST(YLineClip, FloatingSegmentsNeedARectangleWithWidthAndHeight)
{
    YPointF p{-5, 0}, q{5, 3};
    EXPECT_TRUE(ClipLineToRect(YRectT<double>{0, 0, 10, 10}, p, q));
    // The floating version keeps the fraction that the integer one rounds away.
    EXPECT_DOUBLE_EQ(p.y, 1.5);
    EXPECT_EQ(p.x, 0.0);
    YPointF a{3, 0}, b{3, 4};
    // The segment lies exactly on the rectangle, but equal left and right edges mean no width
    // here, in contrast to the integer clipper.
    EXPECT_FALSE(ClipLineToRect(YRectT<double>{3, 0, 3, 10}, a, b));
    YPointF c{-10, 5}, d{5, -10};
    EXPECT_FALSE(ClipLineToRect(YRectT<double>{0, 0, 10, 10}, c, d));
}

TEST(YRasterStretch, SamplesFollowTheCornerToCornerMapping)
{
    // A source three wide: 0, 100, 200 (opaque grey), onto five columns.
    YBitmap source(3, 1);
    for (int32_t x = 0; x < 3; ++x)
        source.GetRow(0)[x] = YColor(uint8_t(100 * x), uint8_t(100 * x), uint8_t(100 * x), 255);
    YBitmap target = FilledBitmap(9, 1, YColor(7, 7, 7, 7));
    // Nine columns over positions 0 to 4 advance by 0.5. Columns 5 to 8 would sample 2.5 to 4,
    // behind the last source column 2, and stay untouched.
    B::StretchBltH<Copy>(target, YRect{0, 0, 8, 0}, source, 0, 0, 0.0f, 4.0f, YColor(255, 255, 255, 255));
    // A sample passes through two blends, each of which lowers a full value by one, so 100 arrives
    // as 98 and 200 as 198. The opaque alpha drops to 253 in the same way.
    const int expected[9] = {0, 48, 98, 148, 198, 7, 7, 7, 7};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(target.GetPixel(x, 0).r, expected[x]) << x;
    EXPECT_EQ(target.GetPixel(0, 0).a, 253);

    // White 2x2 onto 4x4: Copy gives 253 everywhere, Alphablend over black 250.
    YBitmap white = FilledBitmap(2, 2, YColor(255, 255, 255, 255));
    YBitmap copy = FilledBitmap(4, 4, kBlack);
    B::StretchBlt<Copy>(copy, YRect{0, 0, 3, 3}, white, 0, 0, 1, 1, YColor(255, 255, 255, 255));
    YBitmap blend = FilledBitmap(4, 4, kBlack);
    // The sample has colour and alpha 253, and that alpha is the weight: 253 * 253 >> 8 = 250. The
    // target's own alpha stays 255.
    B::StretchBlt<Alphablend>(blend, YRect{0, 0, 3, 3}, white, 0, 0, 1, 1, YColor(255, 255, 255, 255));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
        {
            EXPECT_EQ(copy.GetPixel(x, y), YColor(253, 253, 253, 253));
            EXPECT_EQ(blend.GetPixel(x, y), YColor(250, 250, 250, 255));
        }

    // One white pixel: one blend with itself, 254; a column one pixel wide
    // blends its lower pixel with itself too.
    YBitmap dot = FilledBitmap(1, 1, YColor(255, 255, 255, 255));
    YBitmap dotted = FilledBitmap(3, 3, kBlack);
    B::StretchBltH<Copy>(dotted, YRect{0, 0, 2, 2}, dot, 0, 0, 0.0f, 0.0f, YColor(255, 255, 255, 255));
    EXPECT_TRUE(AllPixelsAre(dotted, YColor(254, 254, 254, 254)));
    YBitmap column = FilledBitmap(1, 2, YColor(255, 255, 255, 255));
    YColor lower;
    SampleBitmapBilinear(lower, column, 0.0f, 1.0f);
    EXPECT_EQ(lower, YColor(253, 253, 253, 253));

    // Destination 0..4 over source positions 0..2 samples 0, 0.5, 1, 1.5, 2.
    YBitmap ramp = FilledBitmap(3, 1, kBlack);
    ramp.GetRow(0)[1] = YColor(200, 200, 200, 255);
    YBitmap wide = FilledBitmap(5, 1, kBlack);
    B::StretchBlt<Copy>(wide, YRect{0, 0, 4, 0}, ramp, 0, 0, 2, 0, YColor(255, 255, 255, 255));
    // Compares the stretched row with the sampler called directly at the expected positions, so an
    // error in the step or in the start position shows up.
    for (int x = 0; x < 5; ++x)
    {
        YColor sample;
        SampleBitmapBilinear(sample, ramp, 0.5f * float(x), 0.0f);
        EXPECT_EQ(wide.GetPixel(x, 0), sample) << x;
    }
    EXPECT_EQ(wide.GetPixel(2, 0).r, 198);
}

TEST(YRasterStretch, RepeatedRowsAndColumnsKeepTheirPhase)
{
    YBitmap rows(2, 3);
    for (int32_t y = 0; y < 3; ++y)
        rows.GetRow(y)[0] = rows.GetRow(y)[1] = YColor(uint8_t(10 * (y + 1)), 0, 0, 255);
    YBitmap target = FilledBitmap(1, 6, kBlack);
    target.SetClipRect(YRect{0, 1, 0, 5});
    // Source rows 1 and 2 take turns from the unclipped top. Row 0 would show 18 but is clipped,
    // so the first visible row must be 28; restarting at the clip would swap the two.
    B::StretchBltH<Copy>(target, YRect{0, 0, 0, 5}, rows, 1, 2, 0.0f, 0.0f, YColor(255, 255, 255, 255));
    const int rowValues[6] = {0, 28, 18, 28, 18, 28};
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(target.GetPixel(0, y).r, rowValues[y]) << y;

    YBitmap columns(2, 1);
    columns.GetRow(0)[0] = YColor(10, 0, 0, 255);
    columns.GetRow(0)[1] = YColor(20, 0, 0, 255);
    YBitmap across = FilledBitmap(7, 1, kBlack);
    across.SetClipRect(YRect{2, 0, 6, 0});
    // The same for columns: column 2 is an even distance from the left edge and shows source
    // column 0, which is 10 lowered to 8.
    B::StretchBltV<Copy>(across, YRect{0, 0, 6, 0}, columns, 0, 1, 0.0f, 0.0f, YColor(255, 255, 255, 255));
    const int expected[7] = {0, 0, 8, 18, 8, 18, 8};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(across.GetPixel(x, 0).r, expected[x]) << x;

    // A repeated range that misses the source draws nothing.
    YBitmap untouched = FilledBitmap(3, 3, kBlack);
    // The source has a single row, so rows 5 to 9 lie behind it, and columns -9 to -2 lie before
    // it.
    B::StretchBltH<Copy>(untouched, YRect{0, 0, 2, 2}, columns, 5, 9, 0.0f, 1.0f, YColor(255, 255, 255, 255));
    B::StretchBltV<Copy>(untouched, YRect{0, 0, 2, 2}, columns, -9, -2, 0.0f, 0.0f, YColor(255, 255, 255, 255));
    EXPECT_TRUE(AllPixelsAre(untouched, kBlack));
}

TEST(YWaveLines, PixelsTakeTheColourAndTheStoredAlpha)
{
    YBitmap bitmap = FilledBitmap(6, 6, YColor(200, 200, 200, 9));
    const YWaveColor wave{YColor(100, 50, 0, 255), 128};
    WaveSpan(bitmap, 1, 5, 2, wave);
    // A span scales the colour, 100 to 77 and 50 to 38, and stores the alpha 128 unchanged. The
    // line below does the opposite: it keeps the colour and scales the alpha by the coverage, 191
    // and 64 in column 1. Neither mixes in the grey that was there.
    EXPECT_EQ(bitmap.GetPixel(1, 2), YColor(77, 38, 0, 128));
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(200, 200, 200, 9));
    WaveLine(bitmap, YPoint{0, 0}, YPoint{4, 1}, wave);
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(100, 50, 0, YPixelRules::Weight(128, 191)));
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(100, 50, 0, YPixelRules::Weight(128, 64)));
    EXPECT_EQ(bitmap.GetPixel(4, 1), YColor(100, 50, 0, 128));
    bitmap.Pen() = YPoint{5, 5};
    // As with LineTo, going to the pen's own position draws nothing, so the pixel keeps its old
    // colour.
    WaveLineTo(bitmap, YPoint{5, 5}, wave);
    EXPECT_EQ(bitmap.GetPixel(5, 5), YColor(200, 200, 200, 9));
    WaveLineTo(bitmap, YPoint{5, 3}, wave);
    EXPECT_EQ(bitmap.GetPixel(5, 4), YColor(100, 50, 0, 128));
    EXPECT_EQ(bitmap.Pen(), (YPoint{5, 3}));
}
