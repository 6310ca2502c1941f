// The software drawer's filled shapes beside pixman filling the same
// outlines (as triangle fans through an 8-bit coverage mask) on a
// 1024 x 1024 bitmap: a disc of radius 400, a round rectangle over the whole
// bitmap with corners of radius 120, and a ten-point star polygon. pixman
// anti-aliases every edge while our polygons are not anti-aliased, so the
// pictures differ at the edges; the covered area is the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <pixman.h>

#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
// Compares filled shapes by giving the drawer its own shape calls and pixman a list of triangles
// covering the same outline. The outline functions produce points in order around the shape, Fan
// joins them to a centre, and RunPixman times the filling of the result. Outlines and triangles
// are built before the timed loop starts. Both sides blend a half-transparent colour over the same
// plain background, without restoring it between iterations.
constexpr int32_t kSide = 1024;
constexpr double kPi = 3.14159265358979323846;

YBitmap Background()
{
    YBitmap picture(kSide, kSide);
    picture.Fill(YColor(30, 60, 90, 255));
    return picture;
}

// A closed outline as a fan of triangles around a point inside it.
std::vector<pixman_triangle_t> Fan(double cx, double cy, const std::vector<YPointF>& outline)
{
    std::vector<pixman_triangle_t> triangles;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const YPointF& a = outline[i];
        // The modulo joins the last point back to the first, so n points give n triangles. Every
        // outline point must be visible from the centre, otherwise triangles would cover area
        // outside the shape.
        const YPointF& b = outline[(i + 1) % outline.size()];
        triangles.push_back(pixman_triangle_t{{pixman_double_to_fixed(cx), pixman_double_to_fixed(cy)},
                                              {pixman_double_to_fixed(a.x), pixman_double_to_fixed(a.y)},
                                              {pixman_double_to_fixed(b.x), pixman_double_to_fixed(b.y)}});
    }
    return triangles;
}

// The points lie on the circle and the chords run just inside it. With radius 400 and 256 segments
// the gap is at most about 0.03 pixels.
std::vector<YPointF> CircleOutline(double cx, double cy, double r, int segments)
{
    std::vector<YPointF> points;
    for (int i = 0; i < segments; ++i)
        points.push_back(YPointF{cx + r * std::cos(2 * kPi * i / segments), cy + r * std::sin(2 * kPi * i / segments)});
    return points;
}

std::vector<YPointF> RoundRectOutline(double r)
{
    std::vector<YPointF> points;
    // The arc centres follow the rising angle with y pointing down: bottom right, bottom left, top
    // left, top right. Each arc includes both its ends, giving 68 points, and the straight sides
    // are the joins between arcs. With r = 120 the first arc ends at (903, 1023) and the second
    // starts at (120, 1023), which makes the bottom side.
    const double centres[4][2] = {{kSide - 1 - r, kSide - 1 - r}, {r, kSide - 1 - r}, {r, r}, {kSide - 1 - r, r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 16; ++i)
        {
            const double angle = kPi / 2 * (corner + i / 16.0);
            points.push_back(
                YPointF{centres[corner][0] + r * std::cos(angle), centres[corner][1] + r * std::sin(angle)});
        }
    return points;
}

std::vector<YPointF> StarOutline()
{
    std::vector<YPointF> points;
    for (int i = 0; i < 20; ++i)
    {
        // Even points are tips and odd points are notches, 18 degrees apart: i = 0 gives (1012,
        // 512) and i = 1 about (702.2, 573.8). Twenty points make ten tips.
        const double r = i % 2 ? 200.0 : 500.0;
        points.push_back(YPointF{512 + r * std::cos(kPi * i / 10), 512 + r * std::sin(kPi * i / 10)});
    }
    return points;
}

void RunPixman(benchmark::State& state, const std::vector<pixman_triangle_t>& triangles)
{
    YBitmap target = Background();
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSide, kSide,
                                                     reinterpret_cast<uint32_t*>(target.GetPixels()), kSide * 4);
    // The premultiplied 16-bit form of kColour; change both together or the two sides blend
    // different colours.
    const pixman_color_t colour{200 * 128 * 257 / 255, 100 * 128 * 257 / 255, 50 * 128 * 257 / 255, 128 * 257};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state)
    {
        // The triangles are gathered in one 8-bit mask before the colour is blended through it, so
        // the half-transparent colour is not applied twice where neighbouring triangles meet.
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, image, PIXMAN_a8, 0, 0, 0, 0, int(triangles.size()),
                                   triangles.data());
        benchmark::DoNotOptimize(target.GetPixels());
    }
    pixman_image_unref(solid);
    pixman_image_unref(image);
}

const YColor kColour(200, 100, 50, 128);

void BM_YDrawerFillCircle(benchmark::State& state)
{
    YBitmap target = Background();
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        drawer.FillCircle(YPoint{512, 512}, 400, kColour, YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerFillCircle)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanFillCircle(benchmark::State& state)
{
    RunPixman(state, Fan(512, 512, CircleOutline(512, 512, 400, 256)));
}
BENCHMARK(BM_ReferencePixmanFillCircle)->Unit(benchmark::kMillisecond);

void BM_YDrawerFillRoundRectangle(benchmark::State& state)
{
    YBitmap target = Background();
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        drawer.FillRoundRectangle(YRect{0, 0, kSide - 1, kSide - 1}, 120, kColour, YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerFillRoundRectangle)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanFillRoundRectangle(benchmark::State& state)
{
    // The shape is convex, so any inner point can serve as the fan's centre; it need not be the
    // exact middle.
    RunPixman(state, Fan(512, 512, RoundRectOutline(120)));
}
BENCHMARK(BM_ReferencePixmanFillRoundRectangle)->Unit(benchmark::kMillisecond);

void BM_YDrawerFillPolygon(benchmark::State& state)
{
    YBitmap target = Background();
    YDrawerToYBitmap drawer(&target);
    // The points are copied into the drawer's array type once, outside the timed loop.
    YPointFArray star;
    for (const YPointF& p : StarOutline())
        star.Add(p);
    for (auto _ : state)
    {
        drawer.FillPolygon(star, kColour, YColorOp::Alphablend, YPoint{0, 0});
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BM_YDrawerFillPolygon)->Unit(benchmark::kMillisecond);

void BM_ReferencePixmanFillPolygon(benchmark::State& state)
{
    // The star is concave at its notches, but its points circle (512, 512) at steadily rising
    // angles, so a fan from there covers it without overlap.
    RunPixman(state, Fan(512, 512, StarOutline()));
}
BENCHMARK(BM_ReferencePixmanFillPolygon)->Unit(benchmark::kMillisecond);
} // namespace
