/*
 * Checks polygon edge sorting and removal, polygon and triangle filling, and polylines by drawing
 * into small bitmaps built afresh in each test. The fill tests draw with AddAndOverflow and
 * kCounter, so a pixel ends up holding how often it was written, and TouchCounts or TotalTouches
 * reads that back. This exposes double writes as well as gaps, which a plain colour would hide.
 * The polyline test reads blended colours instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/YException.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterLines.h"
#include "gui/raster/YRasterPolygons.h"
#include "tests/gui/raster/RasterTestSupport.h"

using B = YDrawerToYBitmap;
using enum YColorOp;

namespace
{

YPolygonEdge Edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t direction)
{
    // The running x is 16.16 fixed point, so x0 must stay below 32768 in magnitude or the product
    // overflows.
    return YPolygonEdge{x0 * 65536, x0, y0, x1, y1, direction};
}

// Columns touched on each row, as (first, last, count).
std::vector<std::tuple<int, int, int>> Runs(const YBitmap& bitmap)
{
    std::vector<std::tuple<int, int, int>> runs;
    for (const auto& row : TouchCounts(bitmap))
    {
        // An untouched row yields (-1, -1, 0). Count sums touches, not columns, so a solid run
        // written once has count equal to last - first + 1.
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < int(row.size()); ++x)
            if (row[x])
            {
                if (first < 0)
                    first = x;
                last = x;
                count += row[x];
            }
        runs.emplace_back(first, last, count);
    }
    return runs;
}
} // namespace

TEST(YPolygonEdges, ActiveEdgesSortStablyByX)
{
    YPolygonEdgeArray edges;
    // Count() is read before the edge is added, so the two edges at x 3 carry directions 1 and 2,
    // which reveal whether their order survives the sort.
    for (const int32_t x : {5, 3, 3, 1})
        edges.Add(YPolygonEdge{x << 16, 0, 0, 0, 0, x == 3 ? int32_t(edges.Count()) : 0});
    SortActiveEdges(edges);
    EXPECT_EQ(edges[0].x >> 16, 1);
    EXPECT_EQ(edges[1].direction, 1);
    EXPECT_EQ(edges[2].direction, 2);
    EXPECT_EQ(edges[3].x >> 16, 5);
    try
    {
        RemoveEdgeAt(edges, -1, true);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Index out of range.");
    }
    // Index 4 equals Count(), one past the end; neither failed removal may change the array.
    EXPECT_THROW(RemoveEdgeAt(edges, 4, false), YException);
    EXPECT_EQ(edges.Count(), 4);
}

TEST(YPolygonEdges, EdgeSortOrdersByTheKey)
{
    for (const int32_t count : {2, 7, 8, 100, 3000})
    {
        YPolygonEdgeArray edges;
        uint32_t state = 7;
        for (int32_t i = 0; i < count; ++i)
        {
            state = state * 1103515245 + 12345;
            // The shifts leave values that fit a positive int32_t, so the remainders are never
            // negative. With only 40 start rows, 3000 edges must share many of them, and the later
            // parts of the key get used.
            edges.Add(Edge(int32_t(state >> 20) % 50, int32_t(state >> 8) % 40, int32_t(state >> 4) % 30, 100, 1));
        }
        SortPolygonEdges(edges, 0, count - 1);
        for (int32_t i = 1; i < count; ++i)
        {
            const YPolygonEdge& a = edges[i - 1];
            const YPolygonEdge& b = edges[i];
            ASSERT_TRUE(std::tie(a.y0, a.x, a.x1, a.x0) <= std::tie(b.y0, b.x, b.x1, b.x0)) << count << " at " << i;
        }
    }
}

TEST(YRasterPolygons, EdgeListsFillByTheNonZeroRule)
{
    YBitmap bitmap = FilledBitmap(8, 8, kClear);
    YPolygonEdgeArray edges;
    edges.Add(Edge(0, 0, 0, 4, -1));
    edges.Add(Edge(4, 0, 0, 4, 1));
    B::FillEdgeList<AddAndOverflow>(bitmap, edges, kCounter);
    // On row y the slanted edge is at x = 4 - y, giving 5 + 4 + 3 + 2 + 1 = 15 pixels; the end row
    // 4 is included.
    EXPECT_EQ(TotalTouches(bitmap), 15);
    const auto runs = Runs(bitmap);
    for (int y = 0; y <= 4; ++y)
        EXPECT_EQ(runs[y], std::make_tuple(0, 4 - y, 5 - y)) << y;

    // Two vertices (0,0) and (3,6): one pixel a row at x rounded up.
    YBitmap needle = FilledBitmap(8, 8, kClear);
    YPolygonEdgeArray two;
    two.Add(Edge(0, 0, 3, 6, 1));
    two.Add(Edge(0, 0, 3, 6, -1));
    B::FillEdgeList<AddAndOverflow>(needle, two, kCounter);
    // x grows by 3/6 a row: 0, 0.5, 1, 1.5, 2, 2.5, 3 before rounding.
    const int columns[7] = {0, 1, 1, 2, 2, 3, 3};
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(Runs(needle)[y], std::make_tuple(columns[y], columns[y], 1)) << y;
    YPolygonEdgeArray empty;
    B::FillEdgeList<AddAndOverflow>(needle, empty, kCounter);
    EXPECT_EQ(empty.Capacity(), 0);
}

TEST(YRasterPolygons, PolygonsAndTrianglesFillTheirClosedOutline)
{
    // Both vertex orders must fill alike, as the sign of the winding does not matter.
    for (const bool reversed : {false, true})
    {
        YPointArray square;
        const YPoint corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < 4; ++i)
            square.Add(corners[reversed ? 3 - i : i]);
        YBitmap bitmap = FilledBitmap(14, 14, kClear);
        B::FillPolygon<AddAndOverflow>(bitmap, square, YPoint{0, 0}, kCounter);
        // The right and bottom edges belong to the shape, so a side of 10 covers 11 x 11 pixels.
        EXPECT_EQ(TotalTouches(bitmap), 121);
        EXPECT_EQ(Runs(bitmap)[10], std::make_tuple(0, 10, 11));

        // Offset (3, 2) and a clip of (2,2)-(9,9).
        YBitmap clipped = FilledBitmap(14, 14, kClear);
        clipped.SetClipRect(YRect{2, 2, 9, 9});
        B::FillPolygon<AddAndOverflow>(clipped, square, YPoint{3, 2}, kCounter);
        // The shifted square starts at (3, 2), and the clip includes its last column and row:
        // columns 3 to 9 by rows 2 to 9.
        EXPECT_EQ(TotalTouches(clipped), 7 * 8);
    }
    YBitmap triangle = FilledBitmap(14, 14, kClear);
    B::FillTriangle<AddAndOverflow>(triangle, YPoint{2, 1}, YPoint{12, 5}, YPoint{4, 12}, kCounter);
    EXPECT_EQ(Runs(triangle)[1], std::make_tuple(2, 2, 1));
    EXPECT_EQ(Runs(triangle)[12], std::make_tuple(4, 4, 1));
    EXPECT_EQ(Runs(triangle)[0], std::make_tuple(-1, -1, 0));

    // The floating ring truncates toward zero to the same square; a NaN
    // vertex is left out; huge vertices are clamped, nothing written outside.
    YPointFArray ring;
    for (const YPointF p : {YPointF{-0.7, 0.9}, YPointF{10.9, 0.2}, YPointF{10.5, 10.99}, YPointF{0.2, 10.4}})
        ring.Add(p);
    YBitmap floating = FilledBitmap(14, 14, kClear);
    B::FillPolygonF<AddAndOverflow>(floating, ring, YPoint{0, 0}, kCounter);
    EXPECT_EQ(TotalTouches(floating), 121);
    ring.Add(YPointF{std::nan(""), 5.0});
    YBitmap withNaN = FilledBitmap(14, 14, kClear);
    B::FillPolygonF<AddAndOverflow>(withNaN, ring, YPoint{0, 0}, kCounter);
    EXPECT_EQ(TotalTouches(withNaN), 121);
    YPointFArray huge;
    for (const YPointF p : {YPointF{-1e300, -1e300}, YPointF{1e300, 0}, YPointF{5, 1e300}})
        huge.Add(p);
    YBitmap clamped = FilledBitmap(6, 6, kClear);
    B::FillPolygonF<AddAndOverflow>(clamped, huge, YPoint{INT32_MAX, 0}, kCounter);
    // Only an upper bound is checked: 36 is one touch for each pixel of the 6 x 6 bitmap.
    EXPECT_LE(TotalTouches(clamped), 36);
}

TEST(YRasterPolygons, StarsFillTheirCentre)
{
    YPointArray star;
    for (int k = 0; k < 5; ++k)
    {
        // Steps of 144 degrees from the top make the outline cross itself and wind twice round the
        // centre, which an even-odd rule would leave empty.
        const double angle = -M_PI / 2 + k * 4 * M_PI / 5;
        star.Add(
            YPoint{int32_t(std::lround(20 + 18 * std::cos(angle))), int32_t(std::lround(20 + 18 * std::sin(angle)))});
    }
    YBitmap bitmap = FilledBitmap(41, 41, kClear);
    B::FillPolygon<AddAndOverflow>(bitmap, star, YPoint{0, 0}, kCounter);
    EXPECT_EQ(TouchCounts(bitmap)[20][20], 1);
    // A winding of two must still write a pixel just once.
    for (const auto& row : TouchCounts(bitmap))
        for (int c : row)
            EXPECT_LE(c, 1);
}

TEST(YRasterPolygons, PolyLinesBlendTheSharedVertexTwice)
{
    YBitmap bitmap = FilledBitmap(10, 10, YColor(0, 0, 0, 255));
    YPointArray points;
    for (const YPoint p : {YPoint{1, 1}, YPoint{8, 1}, YPoint{8, 6}})
        points.Add(p);
    B::PolyLine<Alphablend>(bitmap, points, YPoint{0, 0}, YColor(255, 0, 0, 128));
    EXPECT_EQ(bitmap.GetPixel(4, 1).r, 127);
    EXPECT_EQ(bitmap.GetPixel(8, 4).r, 127);
    // Both segments include (8, 1), so red goes from 0 to 127 and then about half the remaining
    // way to 190.
    EXPECT_EQ(bitmap.GetPixel(8, 1).r, 190);
    // Drawing leaves the pen on the last point.
    EXPECT_EQ(bitmap.Pen(), (YPoint{8, 6}));
}
