#include <gtest/gtest.h>

#include <cmath>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterRound.h"
#include "tests/gui/raster/RasterTestSupport.h"

using B = YDrawerToYBitmap;
using enum YColorOp;

namespace
{
const YColor kOpaque{9, 9, 9, 255};

// The alpha bytes of a row after Copy of an opaque colour: the coverages.
std::vector<int> Alphas(const YBitmap& bitmap, int32_t y, int32_t x1, int32_t x2)
{
    std::vector<int> alphas;
    for (int32_t x = x1; x <= x2; ++x)
        alphas.push_back(bitmap.GetPixel(x, y).a);
    return alphas;
}
} // namespace

TEST(YRasterRound, CircleOutlinesStepTheirOctant)
{
    YBitmap bitmap = FilledBitmap(13, 13, kClear);
    B::Circle<Copy>(bitmap, YPoint{6, 6}, 5, kOpaque);
    const std::tuple<int, int, int> first[] = {{1, 5, 229}, {1, 4, 26},  {2, 5, 148}, {2, 4, 107},
                                               {3, 5, 0},   {3, 4, 255}, {4, 4, 0},   {0, 5, 255}};
    for (const auto& [dx, dy, alpha] : first)
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1})
            {
                EXPECT_EQ(bitmap.GetPixel(6 + sx * dx, 6 + sy * dy).a, alpha) << dx << "," << dy;
                EXPECT_EQ(bitmap.GetPixel(6 + sy * dy, 6 + sx * dx).a, alpha) << dy << "," << dx;
            }
    YBitmap counts = FilledBitmap(13, 13, kClear);
    B::Circle<AddAndOverflow>(counts, YPoint{6, 6}, 5, kCounter);
    EXPECT_EQ(TotalTouches(counts), 56);

    // Radius 1: diagonals at alpha 0; radius 0: the centre four times.
    YBitmap one = FilledBitmap(3, 3, kClear);
    B::Circle<Copy>(one, YPoint{1, 1}, 1, kOpaque);
    EXPECT_EQ(one.GetPixel(0, 0), YColor(9, 9, 9, 0));
    EXPECT_EQ(one.GetPixel(1, 0).a, 255);
    YBitmap zero = FilledBitmap(3, 3, kClear);
    B::Circle<AddAndOverflow>(zero, YPoint{1, 1}, 0, kCounter);
    EXPECT_EQ(TouchCounts(zero)[1][1], 4);
    EXPECT_EQ(TotalTouches(zero), 4);

    // A square missing the clip by one pixel draws nothing; far away or huge
    // circles write nothing outside the bitmap.
    YBitmap missed = FilledBitmap(10, 10, kClear);
    B::Circle<AddAndOverflow>(missed, YPoint{-6, 4}, 5, kCounter);
    B::Circle<AddAndOverflow>(missed, YPoint{INT32_MAX, INT32_MIN}, 46340, kCounter);
    EXPECT_EQ(TotalTouches(missed), 0);
}

TEST(YRasterRound, RoundRectangleOutlinesHaveAntiAliasedCorners)
{
    YBitmap bitmap = FilledBitmap(10, 10, kClear);
    B::RoundRectangle<Copy>(bitmap, YPoint{0, 0}, YPoint{9, 9}, 2, kOpaque);
    // Sites (1, 2) and (2, 1) away from each corner centre, (2, 2) at the
    // top left: 186; site (1, 1): 69; site (2, 2) is not drawn.
    EXPECT_EQ(bitmap.GetPixel(1, 0).a, 186);
    EXPECT_EQ(bitmap.GetPixel(0, 1).a, 186);
    EXPECT_EQ(bitmap.GetPixel(9, 8).a, 186);
    EXPECT_EQ(bitmap.GetPixel(1, 1).a, 69);
    EXPECT_EQ(bitmap.GetPixel(8, 8).a, 69);
    EXPECT_EQ(bitmap.GetPixel(0, 0).a, 0);
    EXPECT_EQ(bitmap.GetPixel(2, 0).a, 255);
    EXPECT_EQ(bitmap.GetPixel(0, 7).a, 255);

    // Radius 100 over (0,0)-(19,9): k = 4; every outline pixel once.
    YBitmap wide = FilledBitmap(20, 10, kClear);
    B::RoundRectangle<AddAndOverflow>(wide, YPoint{0, 0}, YPoint{19, 9}, 100, kCounter);
    const auto counts = TouchCounts(wide);
    // The top run covers columns 4..15, the arcs reach columns 2 and 17.
    YBitmap runOnly = FilledBitmap(20, 10, kClear);
    runOnly.SetClipRect(YRect{0, 0, 19, 0});
    B::RoundRectangle<AddAndOverflow>(runOnly, YPoint{0, 0}, YPoint{19, 9}, 100, kCounter);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(counts[0][x], x >= 2 && x <= 17 ? 1 : 0) << x;
    EXPECT_EQ(counts[4][0], 1);
    EXPECT_EQ(counts[5][0], 1);
    for (const auto& row : counts)
        for (int c : row)
            EXPECT_LE(c, 1);
    EXPECT_EQ(TotalTouches(runOnly), 16);

    // k = 0: the corners are drawn twice.
    YBitmap square = FilledBitmap(5, 5, kClear);
    B::RoundRectangle<AddAndOverflow>(square, YPoint{0, 0}, YPoint{4, 4}, 0, kCounter);
    EXPECT_EQ(TouchCounts(square)[0][0], 2);
    EXPECT_EQ(TouchCounts(square)[0][2], 1);
}

TEST(YRasterRound, FilledRoundRectanglesCoverTheirCornersByDistance)
{
    YBitmap bitmap = FilledBitmap(6, 6, kClear);
    B::FillRoundRectangle<Copy>(bitmap, YPoint{0, 0}, YPoint{5, 5}, 2, kOpaque);
    const std::vector<int> outer{43, 194, 255, 255, 194, 43};
    const std::vector<int> second{194, 255, 255, 255, 255, 194};
    const std::vector<int> full(6, 255);
    EXPECT_EQ(Alphas(bitmap, 0, 0, 5), outer);
    EXPECT_EQ(Alphas(bitmap, 5, 0, 5), outer);
    EXPECT_EQ(Alphas(bitmap, 1, 0, 5), second);
    EXPECT_EQ(Alphas(bitmap, 4, 0, 5), second);
    EXPECT_EQ(Alphas(bitmap, 2, 0, 5), full);

    YBitmap twelve = FilledBitmap(12, 10, kClear);
    B::FillRoundRectangle<Copy>(twelve, YPoint{0, 0}, YPoint{11, 9}, 4, kOpaque);
    EXPECT_EQ(Alphas(twelve, 0, 0, 11), (std::vector<int>{0, 0, 134, 223, 255, 255, 255, 255, 223, 134, 0, 0}));
    EXPECT_EQ(twelve.GetPixel(0, 1), YColor(9, 9, 9, 0)); // handed to the rule with alpha 0
    EXPECT_EQ(twelve.GetPixel(0, 2).a, 134);
    EXPECT_EQ(twelve.GetPixel(0, 3).a, 223);

    // Every pixel of the shape once; clipped results equal the unclipped ones.
    YBitmap counts = FilledBitmap(12, 10, kClear);
    B::FillRoundRectangle<AddAndOverflow>(counts, YPoint{0, 0}, YPoint{11, 9}, 4, kCounter);
    for (const auto& row : TouchCounts(counts))
        for (int c : row)
            EXPECT_LE(c, 1);
    YBitmap clipped = FilledBitmap(12, 10, kClear);
    clipped.SetClipRect(YRect{1, 1, 6, 8});
    B::FillRoundRectangle<Copy>(clipped, YPoint{0, 0}, YPoint{11, 9}, 4, kOpaque);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x)
            EXPECT_EQ(clipped.GetPixel(x, y), x >= 1 && x <= 6 && y >= 1 && y <= 8 ? twelve.GetPixel(x, y) : kClear);

    // One pixel tall: the plain rectangle; reversed corners: nothing.
    YBitmap thin = FilledBitmap(6, 3, kClear);
    B::FillRoundRectangle<AddAndOverflow>(thin, YPoint{0, 1}, YPoint{4, 1}, 7, kCounter);
    EXPECT_EQ(TotalTouches(thin), 5);
    B::FillRoundRectangle<AddAndOverflow>(thin, YPoint{5, 2}, YPoint{0, 0}, 1, kCounter);
    EXPECT_EQ(TotalTouches(thin), 5);
}

TEST(YRasterRound, FilledCirclesHaveAnAntiAliasedRim)
{
    YBitmap one = FilledBitmap(3, 3, kClear);
    B::FillCircle<Copy>(one, YPoint{1, 1}, 1, kOpaque);
    EXPECT_EQ(Alphas(one, 0, 0, 2), (std::vector<int>{149, 255, 149}));
    EXPECT_EQ(Alphas(one, 1, 0, 2), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(Alphas(one, 2, 0, 2), (std::vector<int>{149, 255, 149}));

    YBitmap three = FilledBitmap(7, 7, kClear);
    B::FillCircle<Copy>(three, YPoint{3, 3}, 3, kOpaque);
    EXPECT_EQ(Alphas(three, 0, 0, 6), (std::vector<int>{0, 100, 213, 255, 213, 100, 0}));
    EXPECT_EQ(three.GetPixel(0, 0), kClear); // not touched
    EXPECT_EQ(Alphas(three, 1, 0, 6), (std::vector<int>{100, 255, 255, 255, 255, 255, 100}));
    EXPECT_EQ(Alphas(three, 2, 0, 6), (std::vector<int>{213, 255, 255, 255, 255, 255, 213}));

    YBitmap none = FilledBitmap(5, 5, kClear);
    B::FillCircle<AddAndOverflow>(none, YPoint{2, 2}, 0, kCounter);
    B::FillCircle<AddAndOverflow>(none, YPoint{2, 2}, -2, kCounter);
    B::FillCircle<AddAndOverflow>(none, YPoint{INT32_MIN, 2}, 46340, kCounter);
    EXPECT_EQ(TotalTouches(none), 0);

    // Cut below the centre row: the first visible row is a span row.
    YBitmap cut = FilledBitmap(7, 7, kClear);
    cut.SetClipRect(YRect{0, 4, 6, 6});
    B::FillCircle<Copy>(cut, YPoint{3, 3}, 3, kOpaque);
    EXPECT_EQ(Alphas(cut, 4, 0, 6), (std::vector<int>{213, 255, 255, 255, 255, 255, 213}));
    EXPECT_EQ(cut.GetPixel(3, 3), kClear);
}

namespace
{
// Checks a 32 x 32 bitmap drawn with Copy of an opaque colour by a disc (or
// a round corner) of the radius about the centre: pixels more than three
// pixels inside its edge are covered fully, those more than three outside
// are untouched.
void ExpectDiscEdge(const YBitmap& bitmap, int64_t cx, int64_t cy, int64_t radius)
{
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
        {
            const double distance = std::hypot(double(x - cx), double(y - cy));
            if (distance < double(radius) - 3)
            {
                EXPECT_EQ(bitmap.GetPixel(x, y).a, 255) << x << ", " << y << " radius " << radius;
            }
            else if (distance > double(radius) + 3)
            {
                EXPECT_EQ(bitmap.GetPixel(x, y), kClear) << x << ", " << y << " radius " << radius;
            }
        }
}
} // namespace

// Filled shapes far larger than the bitmap draw the part that shows, where a
// radius's square in single precision once gave the root of a negative
// number (a NaN turned into an integer) or moved the edge by pixels.
TEST(YRasterRound, HugeFilledShapesDrawTheirVisiblePart)
{
    // The fuzzer's case: 370,546,186 x 805,306,367 pixels, radius 83,886,086;
    // the bitmap lies outside the corner's arc.
    constexpr int32_t kRadius = 83886086;
    YBitmap corner = FilledBitmap(16, 16, kClear);
    B::FillRoundRectangle<Copy>(corner, YPoint{0, 0}, YPoint{370546185, 805306366}, kRadius, kOpaque);
    EXPECT_TRUE(AllPixelsAre(corner, kClear));

    // Its top edge where it runs straight: the rows from the edge down.
    YBitmap edge = FilledBitmap(16, 16, kClear);
    B::FillRoundRectangle<Copy>(edge, YPoint{-kRadius - 1000, 3}, YPoint{370546185, 805306366}, kRadius, kOpaque);
    for (int32_t y = 0; y < 16; ++y)
        EXPECT_EQ(Alphas(edge, y, 0, 15), std::vector<int>(16, y >= 3 ? 255 : 0)) << y;

    // Across the arcs, halfway round their corner.
    for (const int32_t radius : {5000000, kRadius, 1000000000})
    {
        const int64_t d = std::llround(radius / std::sqrt(2.0));
        const int32_t left = int32_t(16 + d - radius);
        YBitmap rounded = FilledBitmap(32, 32, kClear);
        B::FillRoundRectangle<Copy>(rounded, YPoint{left, left}, YPoint{left + 2 * radius + 10, left + 2 * radius + 10},
                                    radius, kOpaque);
        ExpectDiscEdge(rounded, 16 + d, 16 + d, radius);
        YBitmap disc = FilledBitmap(32, 32, kClear);
        B::FillCircle<Copy>(disc, YPoint{int32_t(16 + d), int32_t(16 + d)}, radius, kOpaque);
        ExpectDiscEdge(disc, 16 + d, 16 + d, radius);
    }
}
