/*
 * Turns circles, rounded rectangles, triangles, poly-lines and graph bands into float vertices for
 * OpenGL. Round shapes start from one quarter arc, which the loop functions mirror into four, so
 * ComputeQuarterArc has to run first and in the matching form: inward for rectangles, outward for
 * circles. Wide lines get a normal for each point and become three strips in one array, whose soft
 * edges fade to alpha 0. Results go to the caller's arrays, and these are sized before pointers
 * into them are taken, since growing may move them.
 */
#include "gui/opengl/YOpenGLShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace YOpenGLShapes
{
namespace
{
// Lengths are raised to this before dividing by them, so two coinciding points give a zero normal
// instead of NaN.
constexpr double kMinLength = 1e-10;

YOpenGLVertex Vertex(double x, double y) noexcept
{
    return YOpenGLVertex{float(x), float(y)};
}

YPointF Unit(const YPointF& v) noexcept
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    // Coinciding points have no direction; returning here avoids a division by zero.
    if (length == 0.0)
        return YPointF{};
    return YPointF{v.x / length, v.y / length};
}

// Each vertex array is sized for the strips it holds before any is written.
void SizeStrips(int32_t count, int32_t strips, int32_t coloured, YGLVertexArray& vertices, YGLColorArray& colors)
{
    // Each point takes two vertices in every strip. Five points with three strips, two of them
    // coloured, need 30 vertices and 20 colours.
    vertices.SetCount(strips * 2 * count);
    colors.SetCount(coloured * 2 * count);
}
} // namespace

int32_t ArcPointCount(int32_t radius) noexcept
{
    return std::clamp(radius, 0, kMaxArcPoints);
}

void ComputeQuarterArc(int32_t n, bool inward, double radius, YDoubleArray& a, YDoubleArray& b)
{
    // A negative count is treated as zero, which also keeps the divisor n + 1 at 1 or more.
    n = std::max(n, 0);
    a.SetCount(n);
    b.SetCount(n);
    const double step = (std::numbers::pi / 2.0) / double(n + 1);
    for (int32_t i = 0; i < n; ++i)
    {
        // Counting from i + 1 leaves out angle 0, and the last angle stays short of 90 degrees;
        // the loops add those end points themselves. With n = 2 and radius 10 the angles are 30
        // and 60 degrees: outward a is 5 and 8.66, inward a is 1.34 and 5.
        const double angle = double(i + 1) * step;
        const double s = radius * std::sin(angle);
        const double c = radius * std::cos(angle);
        a[i] = inward ? radius - c : s;
        b[i] = inward ? radius - s : c;
    }
}

void RoundRectangleLoop(const YRectT<double>& rect, double radius, const YDoubleArray& a, const YDoubleArray& b,
                        YGLVertexArray& vertices)
{
    const int32_t n = std::min(a.Count(), b.Count());
    vertices.SetCount(4 * n + 8);
    YOpenGLVertex* v = vertices.Items();
    const double x1 = rect.left, y1 = rect.top, x2 = rect.right, y2 = rect.bottom;
    *v++ = Vertex(x1 + radius, y1);
    *v++ = Vertex(x2 - radius, y1);
    // Each corner swaps the roles of a and b, so that the outline keeps going clockwise. With
    // radius 10 and n = 2 this corner goes through (x2 - 5, y1 + 1.34) and then (x2 - 1.34, y1 +
    // 5), from the top side down to the right side.
    for (int32_t i = 0; i < n; ++i)
        *v++ = Vertex(x2 - b[i], y1 + a[i]);
    *v++ = Vertex(x2, y1 + radius);
    *v++ = Vertex(x2, y2 - radius);
    for (int32_t i = 0; i < n; ++i)
        *v++ = Vertex(x2 - a[i], y2 - b[i]);
    *v++ = Vertex(x2 - radius, y2);
    *v++ = Vertex(x1 + radius, y2);
    for (int32_t i = 0; i < n; ++i)
        *v++ = Vertex(x1 + b[i], y2 - a[i]);
    *v++ = Vertex(x1, y2 - radius);
    *v++ = Vertex(x1, y1 + radius);
    for (int32_t i = 0; i < n; ++i)
        *v++ = Vertex(x1 + a[i], y1 + b[i]);
}

void CircleLoop(double cx, double cy, double radius, const YDoubleArray& a, const YDoubleArray& b, double scale,
                YOpenGLVertex* vertices, int32_t stride) noexcept
{
    const int32_t n = std::min(a.Count(), b.Count());
    const double r = radius * scale;
    auto put = [&](double x, double y)
    {
        *vertices = Vertex(x, y);
        // A stride of 2 leaves every other vertex untouched for a second ring.
        vertices += stride;
    };
    put(cx, cy - r);
    // y grows downwards, so subtracting b starts at the top. The next quarter swaps a and b to go
    // on clockwise from the right.
    for (int32_t i = 0; i < n; ++i)
        put(cx + scale * a[i], cy - scale * b[i]);
    put(cx + r, cy);
    for (int32_t i = 0; i < n; ++i)
        put(cx + scale * b[i], cy + scale * a[i]);
    put(cx, cy + r);
    for (int32_t i = 0; i < n; ++i)
        put(cx - scale * a[i], cy + scale * b[i]);
    put(cx - r, cy);
    for (int32_t i = 0; i < n; ++i)
        put(cx - scale * b[i], cy - scale * a[i]);
}

void FillCircleRing(double cx, double cy, int32_t radius, YColor color, YDoubleArray& a, YDoubleArray& b,
                    YGLVertexArray& vertices, YGLColorArray& colors)
{
    const int32_t n = ArcPointCount(radius);
    const double inner = double(radius) - 0.5;
    const double outer = double(radius) + 0.5;
    // The arc is computed once, for the inner ring. The outer ring scales it by outer / inner, so
    // both rings have their points at the same angles and pair up. Radius 3 gives rings at 2.5 and
    // 3.5 and a scale of 1.4.
    ComputeQuarterArc(n, false, inner, a, b);
    const int32_t ring = 4 * n + 4;
    vertices.SetCount(2 * ring + 2);
    colors.SetCount(2 * ring + 2);
    CircleLoop(cx, cy, inner, a, b, 1.0, vertices.Items(), 2);
    CircleLoop(cx, cy, inner, a, b, outer / inner, vertices.Items() + 1, 2);
    // A triangle strip does not close itself; without this repeated pair the rim would lack its
    // last piece.
    vertices[2 * ring] = vertices[0];
    vertices[2 * ring + 1] = vertices[1];
    const YColor clear = Transparent(color);
    for (int32_t k = 0; k < 2 * ring + 2; k += 2)
    {
        colors[k] = color;
        colors[k + 1] = clear;
    }
}

void GrowTriangle(const YPoint& a, const YPoint& b, const YPoint& c, YPointF corners[3]) noexcept
{
    const YPointF pa{double(a.x), double(a.y)}, pb{double(b.x), double(b.y)}, pc{double(c.x), double(c.y)};
    // e, g and u are the unit directions along the sides a to b, b to c and c to a.
    const YPointF e = Unit(YPointF{pb.x - pa.x, pb.y - pa.y});
    const YPointF g = Unit(YPointF{pc.x - pb.x, pc.y - pb.y});
    const YPointF u = Unit(YPointF{pa.x - pc.x, pa.y - pc.y});
    // Each corner moves away from both its neighbours, whichever way round the triangle is given.
    // For (0, 0), (10, 0), (0, 10), e is (1, 0) and u is (0, -1), so the first corner moves to
    // (-0.5, -0.5).
    corners[0] = YPointF{pa.x + (u.x - e.x) / 2.0, pa.y + (u.y - e.y) / 2.0};
    corners[1] = YPointF{pb.x + (e.x - g.x) / 2.0, pb.y + (e.y - g.y) / 2.0};
    corners[2] = YPointF{pc.x + (g.x - u.x) / 2.0, pc.y + (g.y - u.y) / 2.0};
}

namespace
{
void LineNormals(YPointFArray& normals, const YPointF* points, int32_t count, double length)
{
    normals.SetCount(count);
    if (count < 2)
    {
        for (YPointF& n : normals)
            n = YPointF{};
        return;
    }
    auto normalOf = [&](int32_t k)
    {
        const double dx = points[k].x - points[k - 1].x;
        const double dy = points[k].y - points[k - 1].y;
        const double l = std::max(std::sqrt(dx * dx + dy * dy), kMinLength);
        // The segment's direction turned by a quarter: one going right, (1, 0), has the normal (0,
        // 1), which points down on the screen.
        return YPointF{-dy / l, dx / l};
    };
    for (int32_t k = 1; k < count; ++k)
        normals[k] = normalOf(k);
    // normals[k] belongs to the segment ending at k. The first point ends none and borrows the
    // normal of the segment it starts.
    normals[0] = normals[1];
    // Inner points take the bisector of their two segments' normals. The
    // next segment's normal is still unchanged when it is read.
    for (int32_t k = 1; k < count - 1; ++k)
    {
        const YPointF s{normals[k].x + normals[k + 1].x, normals[k].y + normals[k + 1].y};
        // Where the line nearly turns back on itself the two normals cancel out and their sum has
        // no useful direction; the point then keeps the normal of its incoming segment.
        if (std::fabs(s.x) + std::fabs(s.y) > 0.5)
            normals[k] = s;
    }
    for (int32_t k = 1; k < count - 1; ++k)
    {
        // A sum of two unit normals can be up to 2 long, so it is brought back to length 1 before
        // the common scaling below.
        const double l = std::max(std::sqrt(normals[k].x * normals[k].x + normals[k].y * normals[k].y), kMinLength);
        normals[k] = YPointF{normals[k].x / l, normals[k].y / l};
    }
    // Doubles near 1 lie much further apart than 1e-20, so this skips the scaling only when length
    // is exactly 1.
    if (std::fabs(length - 1.0) >= 1e-20)
        for (YPointF& n : normals)
            n = YPointF{n.x * length, n.y * length};
}

// Widens the band of each point (top and bottom at even and odd positions)
// by width - 1 passes, the first from right to left, then alternating: a
// right-to-left pass makes band k + 1 cover band k for k = m - 2 down to 0,
// a left-to-right pass band k - 1 cover band k for k = 1 up. Each pass
// carries extents one point further, so after p passes band k covers the
// original bands k - ceil(p / 2) ... k + floor(p / 2); the sliding minimum
// and maximum over those windows give the result of any number of passes in
// one sweep. The bands' tops must not lie below their bottoms.
void WidenBands(YOpenGLVertex* band, int32_t m, int32_t width)
{
    const int64_t passes = std::max<int64_t>(0, int64_t(width) - 1);
    // Windows never need to reach further than the m bands. For width 4 there are 3 passes, so
    // behind is 2 and ahead is 1, and band k covers bands k - 2 to k + 1.
    const int64_t behind = std::min<int64_t>((passes + 1) / 2, m);
    const int64_t ahead = std::min<int64_t>(passes / 2, m);
    if (m < 2 || passes == 0)
        return;
    // Monotonic queues of point indices: each index enters once.
    std::vector<int32_t> lows(static_cast<size_t>(m)), highs(static_cast<size_t>(m));
    // The results are kept apart until the sweep ends, because the queues hold indices and still
    // read the original heights of earlier bands.
    std::vector<YOpenGLVertex> widened(static_cast<size_t>(m));
    int32_t lowHead = 0, lowTail = 0, highHead = 0, highTail = 0;
    int64_t next = 0;
    auto top = [&](int32_t k) { return band[2 * k].y; };
    auto bottom = [&](int32_t k) { return band[2 * k + 1].y; };
    for (int32_t k = 0; k < m; ++k)
    {
        // next carries on from one k to the next, so each band enters the window once and the
        // sweep takes linear time.
        for (const int64_t last = std::min<int64_t>(m - 1, k + ahead); next <= last; ++next)
        {
            const int32_t i = int32_t(next);
            // An earlier index whose top is not above the new one leaves the window sooner and can
            // no longer be the minimum, so it is dropped. The head therefore always holds the
            // window's smallest y; the second queue does the same for the largest.
            while (lowTail > lowHead && top(lows[size_t(lowTail - 1)]) >= top(i))
                --lowTail;
            lows[size_t(lowTail++)] = i;
            while (highTail > highHead && bottom(highs[size_t(highTail - 1)]) <= bottom(i))
                --highTail;
            highs[size_t(highTail++)] = i;
        }
        const int64_t first = k - behind;
        // The queue cannot run empty here: its last index is at least k, which is never before the
        // window's start.
        while (lows[size_t(lowHead)] < first)
            ++lowHead;
        while (highs[size_t(highHead)] < first)
            ++highHead;
        // This vertex is only a pair of heights: x holds the top and y the bottom.
        widened[size_t(k)] = YOpenGLVertex{top(lows[size_t(lowHead)]), bottom(highs[size_t(highHead)])};
    }
    for (int32_t k = 0; k < m; ++k)
    {
        band[2 * k].y = widened[size_t(k)].x;
        band[2 * k + 1].y = widened[size_t(k)].y;
    }
}
} // namespace

void WidePolyLineStrips(const YPointFArray& points, const YPoint& offset, int32_t width, YColor color,
                        YPointFArray& normals, YGLVertexArray& vertices, YGLColorArray& colors)
{
    const int32_t m = points.Count();
    // d is half the solid core's width and f stretches it by one pixel for the soft edge. Width 4
    // gives d = 1.5 and f = 2.5 / 1.5, so the edge ends 2.5 from the line. The width must be above
    // 1, as width 1 makes d zero and f divides by it.
    const double d = double(width) / 2.0 - 0.5;
    const double f = (1.0 + d) / d;
    LineNormals(normals, points.Items(), m, d);
    SizeStrips(m, 3, 2, vertices, colors);
    const YColor clear = Transparent(color);
    YOpenGLVertex* edge1 = vertices.Items();
    YOpenGLVertex* edge2 = edge1 + 2 * m;
    YOpenGLVertex* core = edge2 + 2 * m;
    for (int32_t k = 0; k < m; ++k)
    {
        const double px = points[k].x + offset.x, py = points[k].y + offset.y;
        const YPointF& n = normals[k];
        edge1[2 * k] = Vertex(px + f * n.x, py + f * n.y);
        edge1[2 * k + 1] = Vertex(px + n.x, py + n.y);
        edge2[2 * k] = Vertex(px - f * n.x, py - f * n.y);
        edge2[2 * k + 1] = Vertex(px - n.x, py - n.y);
        // The core reuses the solid vertices of both edges, so the three strips meet exactly.
        core[2 * k] = edge1[2 * k + 1];
        core[2 * k + 1] = edge2[2 * k + 1];
    }
    // Even vertices are the outer, transparent ones and odd ones lie on the core. The core's own
    // 2m vertices have no colours in this array.
    for (int32_t k = 0; k < 4 * m; k += 2)
    {
        colors[k] = clear;
        colors[k + 1] = color;
    }
}

void HorizontalPolyLineBand(const YPointFArray& points, const YPoint& offset, int32_t width, YColor color,
                            YPointFArray& normals, YGLVertexArray& vertices, YGLColorArray& colors)
{
    const int32_t m = points.Count();
    const double h = double(width) / 2.0 - 0.5;
    SizeStrips(m, 3, 2, vertices, colors);
    YOpenGLVertex* upper = vertices.Items();
    YOpenGLVertex* lower = upper + 2 * m;
    YOpenGLVertex* band = lower + 2 * m;
    for (int32_t k = 0; k < m; ++k)
    {
        const double x = points[k].x + offset.x, y = points[k].y + offset.y;
        // h reaches up and down from the point: width 4 at y = 10 gives a band from 8.5 to 11.5.
        band[2 * k] = Vertex(x, y - h);
        band[2 * k + 1] = Vertex(x, y + h);
    }
    // The band is widened before the edges are built, as these have to follow its final top and
    // bottom.
    WidenBands(band, m, width);
    LineNormals(normals, points.Items(), m, 1.0);
    const YColor clear = Transparent(color);
    for (int32_t k = 0; k < m; ++k)
    {
        const YOpenGLVertex t = band[2 * k], b = band[2 * k + 1];
        const YPointF& n = normals[k];
        upper[2 * k] = t;
        // For points running from left to right the normals point down, so subtracting one puts
        // the soft edge above the band and adding one puts it below.
        upper[2 * k + 1] = Vertex(double(t.x) - n.x, double(t.y) - n.y);
        lower[2 * k] = b;
        lower[2 * k + 1] = Vertex(double(b.x) + n.x, double(b.y) + n.y);
    }
    // The order is the reverse of WidePolyLineStrips: here the solid vertex on the band comes
    // first in each pair.
    for (int32_t k = 0; k < 4 * m; k += 2)
    {
        colors[k] = color;
        colors[k + 1] = clear;
    }
}

void GraphBand(const YPointFArray& points, int32_t baseline, const YPoint& offset, YGLVertexArray& vertices)
{
    const int32_t m = points.Count();
    vertices.SetCount(2 * m);
    // The baseline moves with the offset just as the points do, so the area keeps its height.
    const double base = double(baseline) + offset.y;
    for (int32_t k = 0; k < m; ++k)
    {
        const double x = points[k].x + offset.x;
        vertices[2 * k] = Vertex(x, points[k].y + offset.y);
        vertices[2 * k + 1] = Vertex(x, base);
    }
}

void IntervalBand(const YPointFArray& upper, const YPointFArray& lower, const YPoint& offset, YGLVertexArray& vertices)
{
    const int32_t m = std::min(upper.Count(), lower.Count());
    vertices.SetCount(2 * m);
    for (int32_t k = 0; k < m; ++k)
    {
        vertices[2 * k] = Vertex(upper[k].x + offset.x, upper[k].y + offset.y);
        vertices[2 * k + 1] = Vertex(lower[k].x + offset.x, lower[k].y + offset.y);
    }
}

bool IsConvexPolygon(const YPointF* points, int32_t count) noexcept
{
    // Convex and going round once: every turn has the same sense, and the
    // outline's x and y directions each change sign at most twice.
    int turnSign = 0;
    int xChanges = 0, yChanges = 0;
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    auto sign = [](double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };
    auto track = [](int s, int& first, int& last, int& changes)
    {
        if (s == 0)
            return;
        if (first == 0)
            first = s;
        else if (s != last)
            ++changes;
        last = s;
    };
    for (int32_t i = 0; i < count; ++i)
    {
        const YPointF& p = points[i];
        // The remainder wraps the indices round, so the closing side and the turns at both its
        // ends are tested too.
        const YPointF& q = points[(i + 1) % count];
        const YPointF& r = points[(i + 2) % count];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double fx = r.x - q.x, fy = r.y - q.y;
        // The cross product of two successive sides gives the sense of the turn. It is zero for
        // points in a straight line or repeated points, which neither set nor break the common
        // sense.
        const int turn = sign(ex * fy - ey * fx);
        if (turn != 0)
        {
            if (turnSign == 0)
                turnSign = turn;
            else if (turn != turnSign)
                return false;
        }
        track(sign(ex), firstX, lastX, xChanges);
        track(sign(ey), firstY, lastY, yChanges);
    }
    // The loop does not compare the last direction with the first, so that change is added here. A
    // square's x directions are +, 0, -, 0: one change in the loop and one here.
    if (firstX != 0 && lastX != firstX)
        ++xChanges;
    if (firstY != 0 && lastY != firstY)
        ++yChanges;
    // Equal turns alone are not enough: a five-pointed star drawn in one stroke always turns the
    // same way but goes round twice, and its x direction changes sign four times.
    return xChanges <= 2 && yChanges <= 2;
}
} // namespace YOpenGLShapes

void ComputeLineNormals(YGrowableArray<YPointF>& normals, const YPointFArray& points, double length)
{
    // LineNormals sits in an unnamed namespace, so code outside reaches it through this function.
    YOpenGLShapes::LineNormals(normals, points.Items(), points.Count(), length);
}
