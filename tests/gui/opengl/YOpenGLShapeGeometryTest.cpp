// The OpenGL drawer's vertex arrays, checked without a context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "gui/opengl/YOpenGLShapeGeometry.h"

using namespace YOpenGLShapes;

namespace
{
const double kSin45 = std::sqrt(0.5);

YPointFArray Points(std::initializer_list<YPointF> list)
{
    YPointFArray points;
    for (const YPointF& p : list)
        points.Add(p);
    return points;
}

double Distance(const YOpenGLVertex& v, double cx, double cy)
{
    return std::hypot(double(v.x) - cx, double(v.y) - cy);
}

// Twice the signed area of the triangles, summed.
double TriangleArea(const YGLVertexArray& triangles)
{
    double area = 0.0;
    for (int32_t i = 0; i + 2 < triangles.Count(); i += 3)
    {
        const YOpenGLVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        // The absolute half cross product counts a triangle as positive whichever way it winds, so
        // overlapping triangles add up instead of cancelling out, and a doubly covered area shows
        // as too large a sum.
        area += std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x)) / 2.0;
    }
    return area;
}

// The vertices hold single-precision coordinates, so they get a tolerance of 1e-5, where the
// double arrays are checked to 1e-12.
void ExpectVertex(const YOpenGLVertex& v, double x, double y)
{
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
}
} // namespace

TEST(OpenGLShapeGeometry, QuarterArcSplitsTheQuarterIntoEqualSteps)
{
    YDoubleArray a, b;
    // Two inner points split the 90 degrees into three steps, at 30 and 60 degrees; the ends of
    // the quarter are not stored. a holds radius times sine and b radius times cosine, so a[0] is
    // 6 * 0.5 = 3.
    ComputeQuarterArc(2, false, 6.0, a, b);
    ASSERT_EQ(a.Count(), 2);
    EXPECT_NEAR(a[0], 3.0, 1e-12); // sin 30°
    EXPECT_NEAR(b[0], 6.0 * std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_NEAR(a[1], 6.0 * std::sqrt(3.0) / 2.0, 1e-12);
    // With the flag set, the values are measured inwards from the radius: 1 - 0.7071 = 0.2929. At
    // 45 degrees sine and cosine are equal, so a and b agree.
    ComputeQuarterArc(1, true, 1.0, a, b);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_NEAR(a[0], 1.0 - kSin45, 1e-12);
    EXPECT_NEAR(b[0], 1.0 - kSin45, 1e-12);
}

TEST(OpenGLShapeGeometry, RoundRectangleOfRadiusOneHasTwelveVerticesWithCornersAt45Degrees)
{
    YDoubleArray a, b;
    YGLVertexArray v;
    ComputeQuarterArc(1, true, 1.0, a, b);
    // Each corner gives its n arc points and the two ends of its arc, so n = 1 makes 4 * 3 = 12
    // vertices. The loop starts at the left end of the top side and runs clockwise on the screen.
    RoundRectangleLoop(YRectT<double>{0, 0, 9, 9}, 1.0, a, b, v);
    ASSERT_EQ(v.Count(), 12);
    // The distance of a 45 degree point from the rectangle's corner. The top right arc has its
    // centre at (8, 1), and 8 + 0.7071 equals 9 - c.
    const double c = 1.0 - kSin45;
    const double expected[12][2] = {{1, 0}, {8, 0}, {9 - c, c}, {9, 1}, {9, 8}, {9 - c, 9 - c},
                                    {8, 9}, {1, 9}, {c, 9 - c}, {0, 8}, {0, 1}, {c, c}};
    for (int32_t i = 0; i < 12; ++i)
        ExpectVertex(v[i], expected[i][0], expected[i][1]);
}

TEST(OpenGLShapeGeometry, CircleOutlineHas4nPlus4VerticesOnTheRadius)
{
    YDoubleArray a, b;
    ComputeQuarterArc(3, false, 3.0, a, b);
    YGLVertexArray v;
    // CircleLoop writes through a plain pointer, so the array must have its full size first: 4 * 3
    // + 4 = 16 vertices.
    v.SetCount(16);
    CircleLoop(10.0, 20.0, 3.0, a, b, 1.0, v.Items(), 1);
    // A quarter takes n + 1 = 4 entries, so vertices 0, 4, 8 and 12 are the top, right, bottom and
    // left points. The top is at 20 - 3 = 17, since y grows downwards.
    ExpectVertex(v[0], 10, 17);
    ExpectVertex(v[4], 13, 20);
    ExpectVertex(v[8], 10, 23);
    ExpectVertex(v[12], 7, 20);
    for (const YOpenGLVertex& p : v)
        EXPECT_NEAR(Distance(p, 10, 20), 3.0, 1e-5);
    // Clockwise on the screen (y downwards): x grows along the first quarter.
    EXPECT_GT(v[1].x, v[0].x);
    EXPECT_GT(v[2].x, v[1].x);
}

TEST(OpenGLShapeGeometry, FilledCircleRingFadesFromTheDiscToATransparentRim)
{
    YDoubleArray a, b;
    YGLVertexArray v;
    YGLColorArray colors;
    const YColor red(255, 0, 0, 200);
    FillCircleRing(5.0, 5.0, 1, red, a, b, v, colors);
    // The 4n + 4 = 8 directions for n = 1 give one inner and one outer vertex each, and a ninth
    // pair closes the ring: 9 * 2 = 18. The colours run in step with the vertices.
    ASSERT_EQ(v.Count(), 18); // 8n + 10
    ASSERT_EQ(colors.Count(), 18);
    for (int32_t k = 0; k < 18; k += 2)
    {
        // The fade is one pixel wide and centred on the radius of 1: full colour at 0.5, the same
        // colour with alpha 0 at 1.5.
        EXPECT_NEAR(Distance(v[k], 5, 5), 0.5, 1e-5);
        EXPECT_NEAR(Distance(v[k + 1], 5, 5), 1.5, 1e-5);
        EXPECT_EQ(colors[k], red);
        EXPECT_EQ(colors[k + 1], YColor(255, 0, 0, 0));
    }
    // The last pair repeats the first. Without it the ring would keep a gap between its last
    // direction and the start.
    ExpectVertex(v[16], v[0].x, v[0].y);
    ExpectVertex(v[17], v[1].x, v[1].y);
}

TEST(OpenGLShapeGeometry, HugeRadiusKeepsTheVertexCountBounded)
{
    // Small radii pass through unchanged, negative ones give no arc points, and the largest int is
    // cut to the limit, so vertex counts computed from the result stay small.
    EXPECT_EQ(ArcPointCount(3), 3);
    EXPECT_EQ(ArcPointCount(-2), 0);
    EXPECT_EQ(ArcPointCount(2147483647), kMaxArcPoints);
}

TEST(OpenGLShapeGeometry, TriangleCornersMoveOutAlongTheirSides)
{
    YPointF corners[3];
    GrowTriangle(YPoint{0, 0}, YPoint{10, 0}, YPoint{0, 10}, corners);
    // A corner moves half a pixel outwards along each of its two sides. The right angle at (0, 0)
    // moves by 0.5 to the left and 0.5 up.
    EXPECT_NEAR(corners[0].x, -0.5, 1e-12);
    EXPECT_NEAR(corners[0].y, -0.5, 1e-12);
    // The side from (0, 0) pushes this corner by 0.5 in x. The slanted side pushes it by half of
    // (0.7071, -0.7071), giving about (10.854, -0.354).
    EXPECT_NEAR(corners[1].x, 10.0 + 0.5 + kSin45 / 2.0, 1e-12);
    EXPECT_NEAR(corners[1].y, -kSin45 / 2.0, 1e-12);
    // Two equal corners: the zero side adds nothing, the triangle stays flat.
    GrowTriangle(YPoint{3, 3}, YPoint{3, 3}, YPoint{8, 3}, corners);
    // A division by the zero side length would put NaN into a corner, and a comparison with NaN
    // fails.
    EXPECT_NEAR(corners[0].y, 3.0, 1e-12);
    EXPECT_NEAR(corners[1].y, 3.0, 1e-12);
    EXPECT_NEAR(corners[2].y, 3.0, 1e-12);
}

TEST(OpenGLShapeGeometry, LineNormalsPointRightOfTravelAndBisectCorners)
{
    YPointFArray normals;
    // Right, then down: y downwards, so the right-hand side of travel is +y,
    // then -x.
    const YPointFArray line = Points({{0, 0}, {10, 0}, {10, 10}});
    ComputeLineNormals(normals, line, 2.0);
    ASSERT_EQ(normals.Count(), 3);
    // The end points take the normal of their single segment, scaled to the given length of 2.
    EXPECT_NEAR(normals[0].x, 0.0, 1e-12);
    EXPECT_NEAR(normals[0].y, 2.0, 1e-12);
    // The corner takes the direction halfway between (0, 2) and (-2, 0), scaled back to length 2.
    // It is not lengthened to the mitre of 2.83, so the line gets slightly thinner at a corner.
    EXPECT_NEAR(normals[1].x, -2.0 * kSin45, 1e-12);
    EXPECT_NEAR(normals[1].y, 2.0 * kSin45, 1e-12);
    EXPECT_NEAR(normals[2].x, -2.0, 1e-12);
    EXPECT_NEAR(normals[2].y, 0.0, 1e-12);
    // Turning back keeps the incoming normal; a repeated point does not
    // divide by zero.
    const YPointFArray back = Points({{0, 0}, {10, 0}, {0, 0}, {0, 0}});
    ComputeLineNormals(normals, back, 1.0);
    // The normals before and after the turn are (0, 1) and (0, -1). Their sum is zero and has no
    // direction, so the incoming normal is used.
    EXPECT_NEAR(normals[1].x, 0.0, 1e-12);
    EXPECT_NEAR(normals[1].y, 1.0, 1e-12);
    for (const YPointF& n : normals)
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
}

TEST(OpenGLShapeGeometry, WidePolyLineHasASolidCoreAndOneSoftPixelEachSide)
{
    YPointFArray normals;
    YGLVertexArray v;
    YGLColorArray colors;
    const YColor blue(0, 0, 255, 255);
    const YPointFArray line = Points({{0, 5}, {20, 5}});
    WidePolyLineStrips(line, YPoint{1, 2}, 3, blue, normals, v, colors);
    // There are three strips with two vertices for each of the two points: the soft edge on the
    // normal's side, the soft edge opposite and the core, starting at 0, 4 and 8. Only the two
    // soft strips have colour entries, hence 8 colours for 12 vertices.
    ASSERT_EQ(v.Count(), 12);
    ASSERT_EQ(colors.Count(), 8);
    // d = 1, f = 2: the core spans y 6..8, the soft edges reach 5 and 9.
    ExpectVertex(v[0], 1, 9);
    ExpectVertex(v[1], 1, 8);
    ExpectVertex(v[4], 1, 5);
    ExpectVertex(v[5], 1, 6);
    ExpectVertex(v[8], 1, 8);
    ExpectVertex(v[9], 1, 6);
    ExpectVertex(v[10], 21, 8);
    EXPECT_EQ(colors[0].a, 0);
    EXPECT_EQ(colors[1], blue);
}

TEST(OpenGLShapeGeometry, HorizontalPolyLineBandsJoinAcrossSteepSteps)
{
    YPointFArray normals;
    YGLVertexArray v;
    YGLColorArray colors;
    const YPointFArray graph = Points({{0, 0}, {1, 10}, {2, 10}, {3, 10}});
    HorizontalPolyLineBand(graph, YPoint{0, 0}, 3, YColor(1, 2, 3, 255), normals, v, colors);
    // Six vertices go to each point: four for the two soft edges, then two for the band. With m =
    // 4 points the band starts at 4 * 4 = 16 and holds top and bottom in turn.
    ASSERT_EQ(v.Count(), 24);
    const YOpenGLVertex* band = v.Items() + 16;
    // h = 1. Two passes: right to left carries point 0's band into point 1,
    // left to right carries point 1's (now widened) band into point 0.
    EXPECT_FLOAT_EQ(band[2].y, -1.0f); // top of point 1
    EXPECT_FLOAT_EQ(band[3].y, 11.0f); // bottom of point 1
    EXPECT_FLOAT_EQ(band[0].y, -1.0f); // top of point 0
    EXPECT_FLOAT_EQ(band[1].y, 11.0f); // bottom of point 0, from point 1
    EXPECT_FLOAT_EQ(band[4].y, 9.0f);  // point 2 is one pass too far away
    EXPECT_FLOAT_EQ(band[5].y, 11.0f);
    // The soft edges leave the band by one pixel along the normals.
    EXPECT_FLOAT_EQ(v[6].y, band[6].y); // upper edge of point 3 starts on the band
    // The graph is level at point 3, so the normal is vertical and the transparent rim lies
    // exactly one pixel above the band.
    EXPECT_NEAR(v[7].y, band[6].y - 1.0, 1e-6);
    EXPECT_EQ(colors[1].a, 0);
}

TEST(OpenGLShapeGeometry, HorizontalPolyLineWideningEqualsThePassesItStandsFor)
{
    // The widening passes themselves, one by one, as the reference.
    auto passes = [](std::vector<float> tops, std::vector<float> bottoms, int32_t width)
    {
        const int32_t m = int32_t(tops.size());
        for (int32_t pass = 0; pass < width - 1; ++pass)
        {
            // Widens the band at one point until it also covers the band of its neighbour, so the
            // two columns join without a gap.
            auto cover = [&](int32_t into, int32_t from)
            {
                tops[size_t(into)] = std::min({tops[size_t(into)], tops[size_t(from)], bottoms[size_t(from)]});
                bottoms[size_t(into)] = std::max({bottoms[size_t(into)], tops[size_t(from)], bottoms[size_t(from)]});
            };
            // Each direction is walked so that a step reads a neighbour not yet changed in the
            // same pass. A band therefore spreads by just one point per pass; walking the other
            // way would carry it across the whole line at once.
            if (pass % 2 == 0)
                for (int32_t k = m - 2; k >= 0; --k)
                    cover(k + 1, k);
            else
                for (int32_t k = 1; k < m; ++k)
                    cover(k - 1, k);
        }
        return std::make_pair(tops, bottoms);
    };
    uint32_t seed = 12345;
    // The fixed seed makes the same 200 graphs on each run. Unsigned arithmetic wraps by
    // definition, and the shift drops the low bits, which repeat quickly in this kind of
    // generator.
    auto random = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    YPointFArray normals;
    YGLVertexArray v;
    YGLColorArray colors;
    for (int32_t round = 0; round < 200; ++round)
    {
        // Between 2 and 13 points and widths from 2 to 31, so some pens make more passes than the
        // line has points and others fewer.
        const int32_t m = 2 + int32_t(random() % 12);
        const int32_t width = 2 + int32_t(random() % 30);
        YPointFArray graph;
        std::vector<float> tops, bottoms;
        const double h = width / 2.0 - 0.5;
        for (int32_t k = 0; k < m; ++k)
        {
            // Heights are multiples of 0.25 and h is a multiple of 0.5. A float holds such small
            // values exactly, which is why the results can be compared with ASSERT_EQ instead of a
            // tolerance.
            graph.Add(YPointF{double(k), double(random() % 100) / 4.0});
            tops.push_back(float(graph[k].y - h));
            bottoms.push_back(float(graph[k].y + h));
        }
        HorizontalPolyLineBand(graph, YPoint{0, 0}, width, YColor(), normals, v, colors);
        const auto expected = passes(tops, bottoms, width);
        for (int32_t k = 0; k < m; ++k)
        {
            ASSERT_EQ(v[4 * m + 2 * k].y, expected.first[size_t(k)]) << round << " " << k;
            ASSERT_EQ(v[4 * m + 2 * k + 1].y, expected.second[size_t(k)]) << round << " " << k;
        }
    }
    // A huge pen costs no more than a narrow one.
    const YPointFArray graph = Points({{0, 0}, {1, 40}, {2, -7}});
    // The reference above would need 2,000,000,000 passes for this width. Once each band has
    // reached the whole line nothing changes any more, so the work can be bounded by the number of
    // points. Here h is 1e9, and the band starts at 4 * 3 = 12.
    HorizontalPolyLineBand(graph, YPoint{0, 0}, 2000000001, YColor(), normals, v, colors);
    EXPECT_FLOAT_EQ(v[12].y, -7.0f - 1e9f);
    EXPECT_FLOAT_EQ(v[13].y, 40.0f + 1e9f);
}

TEST(OpenGLShapeGeometry, GraphBandsPairEachPointWithTheBaselineOrTheLowerLine)
{
    YGLVertexArray v;
    const YPointFArray upper = Points({{0, 1}, {5, 2}, {9, 3}});
    GraphBand(upper, 20, YPoint{1, 1}, v);
    ASSERT_EQ(v.Count(), 6);
    // The vertices come in pairs, the graph's point and then the baseline at the same x. The
    // offset (1, 1) moves both: (5, 2) becomes (6, 3), and the baseline 20 becomes 21.
    ExpectVertex(v[2], 6, 3);
    ExpectVertex(v[3], 6, 21);
    // The interval uses the points both lines have.
    const YPointFArray lower = Points({{0, 10}, {9, 12}});
    IntervalBand(upper, lower, YPoint{0, 0}, v);
    // Points pair up by index, not by x: upper's (5, 2) stands against lower's (9, 12), and
    // upper's third point is left out. Swapping the lines below shows that either one may be the
    // shorter.
    ASSERT_EQ(v.Count(), 4);
    ExpectVertex(v[3], 9, 12);
    IntervalBand(lower, upper, YPoint{0, 0}, v);
    EXPECT_EQ(v.Count(), 4);
}

TEST(OpenGLShapeGeometry, ConvexityTestRejectsConcaveAndSelfCrossingOutlines)
{
    // The first two squares run in opposite directions, and the third outline repeats a point; all
    // three count as convex. The star and the square walked twice turn the same way at each
    // corner, so looking at the turns alone would accept them, but they go round twice, 720
    // degrees in all.
    const struct
    {
        YPointFArray points;
        bool convex;
    } cases[] = {
        {Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {Points({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), true},
        {Points({{0, 0}, {10, 0}, {10, 0}, {5, 8}}), true},
        {Points({{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}}), false},
        {Points({{7, 0}, {11, 13}, {0, 5}, {14, 5}, {3, 13}}), false},
        {Points({{0, 0}, {10, 0}, {0, 10}, {10, 10}}), false},
        {Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsConvexPolygon(c.points.Items(), c.points.Count()), c.convex);
}

TEST(OpenGLShapeGeometry, TessellationFillsByTheNonZeroWindingRule)
{
    YGLVertexArray triangles;
    // A concave L of area 75.
    const YPointFArray l = Points({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
    ASSERT_TRUE(TessellatePolygon(l.Items(), l.Count(), YPoint{3, 4}, triangles));
    EXPECT_NEAR(TriangleArea(triangles), 75.0, 1e-6);
    // The offset (3, 4) is added to the results, so the outline's range of 0 to 10 becomes 3 to 13
    // and 4 to 14.
    for (const YOpenGLVertex& v : triangles)
        EXPECT_TRUE(v.x >= 3 && v.x <= 13 && v.y >= 4 && v.y <= 14);
    // A square walked twice winds twice: filled once, not left empty.
    const YPointFArray twice = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(TessellatePolygon(twice.Items(), twice.Count(), YPoint{0, 0}, triangles));
    // An even-odd rule would give 0 here, and triangles made for each round would give 200. The
    // array is the one used before, so a call replaces its contents.
    EXPECT_NEAR(TriangleArea(triangles), 100.0, 1e-6);
    // A five-pointed star has its centre filled as well.
    const YPointFArray star = Points({{0, -10}, {5.878, 8.09}, {-9.511, -3.09}, {9.511, -3.09}, {-5.878, 8.09}});
    ASSERT_TRUE(TessellatePolygon(star.Items(), star.Count(), YPoint{0, 0}, triangles));
    double outline = 0.0; // the star's outer outline, as a ten-sided polygon
    for (int32_t i = 0; i < 10; ++i)
    {
        // The outline's corners alternate between radius 10 and 3.81966, one every 36 degrees.
        // Each step adds the triangle it forms with the centre, and ten of them make about 112.26.
        const double r1 = i % 2 == 0 ? 10.0 : 10.0 * 0.381966, r2 = i % 2 == 0 ? 10.0 * 0.381966 : 10.0;
        const double t1 = i * M_PI / 5.0, t2 = (i + 1) * M_PI / 5.0;
        outline += r1 * r2 * std::sin(t2 - t1) / 2.0;
    }
    // The star's points are given to three decimals, so the areas agree only roughly. Leaving out
    // the centre would lose about 35, far more than the tolerance.
    EXPECT_NEAR(TriangleArea(triangles), outline, 0.05);
    // Coordinates the tessellator cannot take are refused, not swept.
    const YPointFArray bad = Points({{0, 0}, {10, 0}, {std::nan(""), 5}, {5, 5}, {0, 10}});
    EXPECT_FALSE(TessellatePolygon(bad.Items(), bad.Count(), YPoint{0, 0}, triangles));
    const YPointFArray huge = Points({{0, 0}, {1e300, 0}, {5, 5}, {0, 1e300}});
    // 1e300 is a finite number, so a check for NaN and infinity alone would let it through.
    EXPECT_FALSE(TessellatePolygon(huge.Items(), huge.Count(), YPoint{0, 0}, triangles));
    // Fewer than three points make no triangles.
    ASSERT_TRUE(TessellatePolygon(star.Items(), 2, YPoint{0, 0}, triangles));
    // Two points are a success with an empty result, unlike the refused coordinates above, so a
    // caller can tell nothing to draw from a failure.
    EXPECT_EQ(triangles.Count(), 0);
}
