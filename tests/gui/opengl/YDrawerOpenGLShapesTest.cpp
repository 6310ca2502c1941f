// The OpenGL drawer's lines, shapes and bands, drawn under a real context
// and read back through the drawer's screenshot.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "gui/opengl/YDrawerOpenGL.h"
#include "tests/gui/opengl/OpenGLDrawerFixture.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
using enum YColorOp;

const YColor kWhite(255, 255, 255, 255);
const YColor kBlue(0, 0, 255, 255);

// Copies a braced list into a growable array, in list order. The element type has to be named in
// the call, because nested braces such as {{2, 2}, {30, 16}} give the compiler nothing to deduce
// it from.
template <class T>
YGrowableArray<T> Array(std::initializer_list<T> list)
{
    YGrowableArray<T> array;
    for (const T& item : list)
        array.Add(item);
    return array;
}

} // namespace

// Adds a path that paints with the OpenGL drawer alone, for tests that check pixels against fixed
// values; a test that needs the software image as its reference calls PaintBoth instead.
class OpenGLShapes : public OpenGLDrawerFixture
{
protected:
    // One frame of the size on a background, read back top row first.
    YBitmap Paint(int32_t width, int32_t height, YColor background, const std::function<void(YDrawer&)>& draw)
    {
        drawer_.BeginPaint(YPoint{width, height});
        Clear(background);
        draw(drawer_);
        drawer_.EndPaint();
        return ScreenShot();
    }
};

TEST_F(OpenGLShapes, FilledRectanglesCoverTheirPixelsExactly)
{
    const YBitmap shot = Paint(20, 12, kBlack,
                               [](YDrawer& d) {
                                   // Both edges of the rectangle belong to it: x 3..9 is seven
                                   // pixels and y 2..6 is five. An opaque colour in Copy leaves
                                   // nothing to blend, so the test can ask for equality.
                                   d.FillRectangle(YRect{3, 2, 9, 6}, YColor(10, 200, 30, 255), Copy);
                               });
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 20; ++x)
        {
            const bool inside = x >= 3 && x <= 9 && y >= 2 && y <= 6;
            EXPECT_EQ(shot.GetPixel(x, y), inside ? YColor(10, 200, 30, 255) : kBlack) << x << "," << y;
        }
}

TEST_F(OpenGLShapes, VerticalGradientRunsFromTheTopEdgeToTheBottomEdge)
{
    // On the red background a top row that the gradient missed would read r = 255 and fail the
    // first check below.
    const YBitmap shot = Paint(8, 40, kRed,
                               [](YDrawer& d)
                               {
                                   d.FillRectangleGradient(YRect{0, 0, 7, 39}, kBlack, kWhite, 2, Copy);
                                   // The right edge 4 lies left of the left edge 5, so the
                                   // rectangle is empty. Its blue would show on the grey ramp as a
                                   // b above r.
                                   d.FillRectangleGradient(YRect{5, 0, 4, 39}, kBlue, kBlue, 2, Copy);
                               });
    // Over 40 rows the ramp rises about 6.4 per row. Sampled at pixel centres, the first and last
    // rows come to about 3 and 252, which the margin of 8 at either end allows for.
    EXPECT_LE(shot.GetPixel(3, 0).r, 8);
    EXPECT_GE(shot.GetPixel(3, 39).r, 247);
    for (int32_t y = 1; y < 40; ++y)
        EXPECT_GE(shot.GetPixel(3, y).r, shot.GetPixel(3, y - 1).r);
    // The empty rectangle (x2 < x1) drew nothing.
    EXPECT_EQ(shot.GetPixel(4, 20).b, shot.GetPixel(4, 20).r);
}

TEST_F(OpenGLShapes, FilledCircleHasASolidCentreAndAFadingRim)
{
    const YBitmap shot = Paint(9, 9, kBlack, [](YDrawer& d) { d.FillCircle(YPoint{4, 4}, 1, kWhite, Alphablend); });
    EXPECT_GE(shot.GetPixel(4, 4).r, 250);
    // With radius 1 the rim fades from 0.5 to 1.5 around the centre. This pixel lies at distance
    // 1, halfway down the fade, so it must be neither full nor empty; the one at distance 2 is
    // already outside.
    EXPECT_GT(shot.GetPixel(5, 4).r, 40);
    EXPECT_LT(shot.GetPixel(5, 4).r, 250);
    EXPECT_LT(shot.GetPixel(6, 4).r, 10);
    EXPECT_EQ(shot.GetPixel(4, 7), kBlack);
}

TEST_F(OpenGLShapes, ConcavePolygonsAreFilledAsTheBitmapDrawerFillsThem)
{
    const auto draw = [](YDrawer& d)
    {
        // A concave arrow and a five-pointed star (non-zero winding fills its
        // centre).
        const YPointArray arrow = Array<YPoint>({{2, 2}, {30, 16}, {2, 30}, {12, 16}});
        d.FillPolygon(arrow, kWhite, Copy, YPoint{0, 0});
        const YPointFArray star = Array<YPointF>({{7, 0}, {11, 13}, {0, 5}, {14, 5}, {3, 13}});
        d.FillPolygon(star, kWhite, Copy, YPoint{34, 8});
    };
    YBitmap soft, shot;
    PaintBoth(52, 34, kBlack, draw, soft, shot);
    // The notch of the arrow stays empty, the star's centre is filled.
    EXPECT_EQ(shot.GetPixel(6, 16), kBlack);
    // Less the offset (34, 8) this is the star's point (7, 7), in the inner pentagon that the
    // outline winds round twice. An even-odd fill would leave it black.
    EXPECT_EQ(shot.GetPixel(41, 15), kWhite);
    // The two drawers may only differ on the outline: a differing pixel has
    // both colours among its software neighbours.
    for (int32_t y = 0; y < 34; ++y)
        for (int32_t x = 0; x < 52; ++x)
        {
            if (shot.GetPixel(x, y) == soft.GetPixel(x, y))
                continue;
            // A pixel wrongly left out in the middle of a shape has white software neighbours
            // alone, and a stray one on the background black ones alone, so either fails. The
            // window is clamped to the 52 x 34 image, so border pixels look at fewer neighbours.
            bool black = false, white = false;
            for (int32_t v = std::max(0, y - 1); v <= std::min(33, y + 1); ++v)
                for (int32_t u = std::max(0, x - 1); u <= std::min(51, x + 1); ++u)
                {
                    black = black || soft.GetPixel(u, v) == kBlack;
                    white = white || soft.GetPixel(u, v) == kWhite;
                }
            EXPECT_TRUE(black && white) << x << "," << y;
        }
}

TEST_F(OpenGLShapes, ShortArraysDrawTwoPointLinesAndThreePointPolygons)
{
    const YBitmap shot = Paint(20, 20, kBlack,
                               [](YDrawer& d)
                               {
                                   const YPointArray line = Array<YPoint>({{1, 2}, {18, 2}});
                                   d.PolyLine(line, YPen{kWhite, Copy, 1}, YPoint{0, 0});
                                   // The same two-point case through the floating-point overload,
                                   // on a row of its own so that each line is checked separately.
                                   const YPointFArray lineF = Array<YPointF>({{1, 5}, {18, 5}});
                                   d.PolyLineF(lineF, YPen{kWhite, Copy, 1}, YPoint{0, 0});
                                   const YPointArray triangle = Array<YPoint>({{2, 8}, {17, 8}, {2, 18}});
                                   d.FillPolygon(triangle, kWhite, Copy, YPoint{0, 0});
                                   // A single point makes no segment, so nothing may be drawn. The
                                   // point sits on row 1, just above the white line, so the black
                                   // pixel expected there also shows that the line keeps to its
                                   // own row.
                                   const YPointArray one = Array<YPoint>({{10, 1}});
                                   d.PolyLine(one, YPen{kRed, Copy, 1}, YPoint{0, 0});
                               });
    EXPECT_EQ(shot.GetPixel(9, 2).g, 255);
    EXPECT_EQ(shot.GetPixel(9, 5).g, 255);
    // On row 10 the triangle reaches from x = 2 to its slanted side at x = 14, so this pixel lies
    // well inside, away from outline rounding.
    EXPECT_EQ(shot.GetPixel(4, 10), kWhite);
    EXPECT_EQ(shot.GetPixel(10, 1), kBlack);
}

TEST_F(OpenGLShapes, StripColoursShadeTheirSegments)
{
    const YBitmap shot = Paint(40, 5, kBlack,
                               [](YDrawer& d)
                               {
                                   // The two points carry different pens, and the segment between
                                   // them is expected to blend from the first colour to the
                                   // second.
                                   d.LineTo(YPoint{0, 2}, YPen{kRed, Copy, 1});
                                   d.LineTo(YPoint{39, 2}, YPen{kBlue, Copy, 1});
                                   d.LineToF();
                               });
    // With a linear blend over x 0..39, x = 2 is about 95% red, x = 20 close to half of each and x
    // = 37 about 95% blue. The limits of 200, 80 and 55 leave room for rounding.
    const YColor start = shot.GetPixel(2, 2), middle = shot.GetPixel(20, 2), end = shot.GetPixel(37, 2);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 55);
    EXPECT_GT(middle.r, 80);
    EXPECT_GT(middle.b, 80);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 55);
}

TEST_F(OpenGLShapes, WidePolyLineHasASolidCoreAndSoftEdges)
{
    const YBitmap shot = Paint(30, 12, kBlack,
                               [](YDrawer& d)
                               {
                                   const YPointFArray line = Array<YPointF>({{2, 5.5}, {27, 5.5}});
                                   d.PolyLineF(line, YPen{kWhite, Alphablend, 3}, YPoint{0, 0});
                               });
    // d = 1: the core covers y 4.5 .. 6.5 (rows 5 and 6), one soft pixel each
    // side.
    EXPECT_GE(shot.GetPixel(15, 5).r, 250);
    EXPECT_GE(shot.GetPixel(15, 6).r, 250);
    // Row 4 holds the soft edge, so it has to lie between the two limits: a hard-edged line would
    // give 0 or 255 here. Rows 2 and 9 lie beyond the fade and may keep a trace below 5 at most.
    EXPECT_GT(shot.GetPixel(15, 4).r, 50);
    EXPECT_LT(shot.GetPixel(15, 4).r, 220);
    EXPECT_LT(shot.GetPixel(15, 2).r, 5);
    EXPECT_LT(shot.GetPixel(15, 9).r, 5);
}

TEST_F(OpenGLShapes, HorizontalPolyLineOfWidthOneIsThePolyLine)
{
    const YPointFArray graph = Array<YPointF>({{1, 3}, {10, 12.5}, {20, 4.25}, {28, 9}});
    // The graph mixes steep and flatter stretches and fractional heights, so that a different way
    // of drawing width 1 would show up in the exact comparison with PolyLineF below.
    const YBitmap band = Paint(30, 16, kBlack,
                               [&](YDrawer& d) {
                                   d.PaintHorizontalPolyLine(graph, YPen{kWhite, Alphablend, 1}, {});
                               });
    const YBitmap line = Paint(30, 16, kBlack,
                               [&](YDrawer& d) {
                                   d.PolyLineF(graph, YPen{kWhite, Alphablend, 1}, {});
                               });
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 30; ++x)
            EXPECT_EQ(band.GetPixel(x, y), line.GetPixel(x, y));
    // Wider, its steep stretch becomes a vertical band that joins the flat parts.
    const YBitmap wide = Paint(30, 16, kBlack,
                               [&](YDrawer& d) {
                                   d.PaintHorizontalPolyLine(graph, YPen{kWhite, Alphablend, 4}, {});
                               });
    // The first pixel is at the vertex (10, 12.5), where the line turns back up. The second is on
    // the stretch from (1, 3) to (10, 12.5), which passes x = 5 at about y = 7.2. Both must be
    // solid at width 4.
    EXPECT_GE(wide.GetPixel(10, 12).r, 250);
    EXPECT_GE(wide.GetPixel(5, 7).r, 250);
}

TEST_F(OpenGLShapes, IntervalGraphPairsOnlyThePointsBothLinesHave)
{
    // The upper line has a third point at x = 20 without a partner in the lower line. The band
    // must therefore end at x = 10: (6, 5) is filled and (15, 5) is not.
    YPointFArray upper = Array<YPointF>({{2, 2}, {10, 2}, {20, 2}});
    const YPointFArray lower = Array<YPointF>({{2, 8}, {10, 8}});
    const YBitmap shot =
        Paint(24, 12, kBlack, [&](YDrawer& d) { d.PaintHorizontalIntervalGraph(upper, lower, kWhite, Copy, {}); });
    EXPECT_EQ(shot.GetPixel(6, 5), kWhite);
    EXPECT_EQ(shot.GetPixel(15, 5), kBlack);
    // The array is passed as a mutable object, so its count is checked after the call: drawing
    // must not leave points added or removed. The same holds for the graph below.
    EXPECT_EQ(upper.Count(), 3);
    YPointFArray graph = Array<YPointF>({{2, 2}, {20, 6}});
    const YBitmap area = Paint(24, 12, kBlack,
                               [&](YDrawer& d) {
                                   // The area lies between the graph and the base line at y = 10,
                                   // moved right by the offset of 1, so it starts at x = 3. Row 9
                                   // is just inside it and row 11 below the base line.
                                   d.PaintHorizontalGraph(graph, 10, kWhite, Copy, YPoint{1, 0});
                               });
    EXPECT_EQ(area.GetPixel(4, 9), kWhite);
    EXPECT_EQ(area.GetPixel(4, 11), kBlack);
    EXPECT_EQ(graph.Count(), 2);
}

TEST_F(OpenGLShapes, RoundShapesOfNoRadiusFallBackToTheirPlainForms)
{
    const YBitmap shot = Paint(20, 20, kBlack,
                               [](YDrawer& d)
                               {
                                   // A circle of radius 0 comes down to its centre pixel.
                                   d.Circle(YPoint{3, 3}, 0, kWhite, Copy);
                                   // Without a radius the corners stay square, which is why the
                                   // opposite corners (8, 8) and (15, 15) are the pixels checked.
                                   d.FillRoundRectangle(YRect{8, 8, 15, 15}, 0, kWhite, Copy);
                                   // A negative radius must act like none: a plain outline with
                                   // its left edge at x = 1 and an untouched interior at (3, 14).
                                   d.RoundRectangle(YRect{1, 10, 5, 18}, -3, kRed, Copy);
                               });
    EXPECT_EQ(shot.GetPixel(3, 3), kWhite);
    EXPECT_EQ(shot.GetPixel(8, 8), kWhite);
    EXPECT_EQ(shot.GetPixel(15, 15), kWhite);
    EXPECT_EQ(shot.GetPixel(3, 14), kBlack);
    EXPECT_GT(shot.GetPixel(1, 14).r, 200);
}

TEST_F(OpenGLShapes, CircleOutlineStaysOnItsRadius)
{
    const YBitmap shot = Paint(21, 21, kBlack, [](YDrawer& d) { d.Circle(YPoint{10, 10}, 6, kWhite, Alphablend); });
    // Counts stray pixels on both sides of the ring, outside as well as inside: the band allowed
    // is 1.5 either side of radius 6, and values up to 20 pass as faint residue.
    int touchedInside = 0;
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x)
        {
            const double r = std::hypot(x - 10.0, y - 10.0);
            if (shot.GetPixel(x, y).r > 20 && (r < 4.5 || r > 7.5))
                ++touchedInside;
        }
    EXPECT_EQ(touchedInside, 0);
    // An empty image would also have no stray pixels, so the top (10, 4) and the right (16, 10) of
    // the ring, both exactly 6 from the centre, must be clearly lit.
    EXPECT_GT(shot.GetPixel(10, 4).r, 150);
    EXPECT_GT(shot.GetPixel(16, 10).r, 150);
}
