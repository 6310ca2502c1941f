// The OpenGL drawer's lines, rectangles, round shapes, triangles and
// polygons. Round shapes are vertex arrays built in the drawer's scratch
// arrays (YOpenGLShapeGeometry); thin lines and outlines rely on OpenGL's
// smoothed lines, filled circles on a rim of vertex colours fading out.
#include <GL/glew.h>

#include <algorithm>
#include <cstdint>

#include "framework/core/YException.h"
#include "gui/opengl/YDrawerOpenGL.h"
#include "gui/opengl/YOpenGLShapeGeometry.h"

namespace
{
// The radius of a rounded rectangle, limited to half its width and height
// (as the bitmap drawer limits it), so that the corners never cross.
int32_t CornerRadius(const YRect& rect, int32_t radius) noexcept
{
    // The sides are subtracted in 64 bits, so a rectangle spanning nearly the whole int32 range
    // doesn't overflow. For left 0, right 9, top 0, bottom 4 and radius 8 the candidates are 8, 4
    // and 2, and the result is 2. A zero or negative radius passes through; callers treat it as
    // square corners.
    return int32_t(
        std::min<int64_t>({radius, (int64_t(rect.right) - rect.left) / 2, (int64_t(rect.bottom) - rect.top) / 2}));
}

YPointF ToPointF(const YPoint& p) noexcept
{
    return YPointF{double(p.x), double(p.y)};
}
} // namespace

void YDrawerOpenGL::ComputeQuarterArc(int32_t n, bool inward, double radius)
{
    // The arc lands in the shared arrays arcA_ and arcB_, so it must be used before the next round
    // shape overwrites it.
    YOpenGLShapes::ComputeQuarterArc(n, inward, radius, arcA_, arcB_);
}

void YDrawerOpenGL::LineTo(const YPoint& point, const YPen& pen)
{
    YGuardedVoid("YDrawerOpenGL::LineTo", [&] { ContinueStrip(ToPointF(point), pen); });
}

void YDrawerOpenGL::LineToF(const YPointF& point, const YPen& pen)
{
    YGuardedVoid("YDrawerOpenGL::LineToF", [&] { ContinueStrip(point, pen); });
}

// A strip's first point takes the pen's operation and width for the whole
// strip; every point brings its colour, which shades the segment to it. Each
// segment is drawn when its end arrives, so no glBegin stays open between
// calls and other drawing may come between the points of a strip, as it may
// on the bitmap drawer.
void YDrawerOpenGL::ContinueStrip(const YPointF& point, const YPen& pen)
{
    // The first point draws nothing. It only becomes the start of the segment that the second
    // point completes, so a strip of one point leaves no mark.
    if (stripVertexCount_ == 0)
    {
        stripOp_ = pen.op;
        stripWidth_ = pen.width;
    }
    else
    {
        // The state is set again for every segment, because whatever was drawn since the previous
        // point may have left another blending mode or line width behind.
        ApplyScissor();
        SetBlending(stripOp_);
        glLineWidth(YOpenGLShapes::LineWidth(stripWidth_));
        glBegin(GL_LINES);
        // OpenGL gives a vertex the colour current when it is submitted, so each colour has to
        // come before its vertex.
        SetColor(stripColor_);
        SubmitVertex(stripPoint_);
        SetColor(pen.color);
        SubmitVertex(point);
        glEnd();
    }
    // This runs for the first point as well as the later ones: every point is the start of the
    // segment that may follow it.
    stripPoint_ = point;
    stripColor_ = pen.color;
    // ContinueStrip tests the count only against zero, so it can stop at INT32_MAX. Wrapping would
    // be undefined behaviour and could make a running strip look new.
    if (stripVertexCount_ < INT32_MAX)
        ++stripVertexCount_;
}

void YDrawerOpenGL::LineToF()
{
    // Nothing has to be flushed, as every segment was drawn when its end arrived. With the count
    // at zero the next point starts a new strip and chooses operation and width anew.
    stripVertexCount_ = 0;
}

void YDrawerOpenGL::Line(const YPoint& from, const YPoint& to, const YPen& pen)
{
    // A single line uses none of the strip fields here, so a strip in progress still continues
    // from its own last point.
    YGuardedVoid("YDrawerOpenGL::Line",
                 [&]
                 {
                     PrepareOperation(pen.color, pen.op);
                     // The width has to be set before glBegin; OpenGL rejects glLineWidth between
                     // glBegin and glEnd.
                     glLineWidth(YOpenGLShapes::LineWidth(pen.width));
                     glBegin(GL_LINES);
                     SubmitVertex(from);
                     SubmitVertex(to);
                     glEnd();
                 });
}

void YDrawerOpenGL::LineToF(const YPointF& from, const YPointF& to, const YPen& pen)
{
    YGuardedVoid("YDrawerOpenGL::LineToF",
                 [&]
                 {
                     PrepareOperation(pen.color, pen.op);
                     glLineWidth(YOpenGLShapes::LineWidth(pen.width));
                     glBegin(GL_LINES);
                     SubmitVertex(from);
                     SubmitVertex(to);
                     glEnd();
                 });
}

void YDrawerOpenGL::Rectangle(YRect rect, YColor color, YColorOp op)
{
    if (rect.IsEmpty())
        return;
    YGuardedVoid("YDrawerOpenGL::Rectangle",
                 [&]
                 {
                     PrepareOperation(color, op);
                     // Line width is lasting OpenGL state, so a wide pen used earlier would
                     // otherwise thicken this outline.
                     glLineWidth(1.0f);
                     glBegin(GL_LINE_LOOP);
                     // The corners are pixel centres and right and bottom belong to the rectangle,
                     // so the outline runs through its outermost pixels. GL_LINE_LOOP adds the
                     // fourth side from the last vertex to the first.
                     SubmitVertex(YPoint{rect.left, rect.top});
                     SubmitVertex(YPoint{rect.right, rect.top});
                     SubmitVertex(YPoint{rect.right, rect.bottom});
                     SubmitVertex(YPoint{rect.left, rect.bottom});
                     glEnd();
                 });
}

void YDrawerOpenGL::FillRectangle(YRect rect, YColor color, YColorOp op)
{
    if (rect.IsEmpty())
        return;
    YGuardedVoid("YDrawerOpenGL::FillRectangle",
                 [&]
                 {
                     PrepareOperation(color, op);
                     glBegin(GL_QUADS);
                     // Right and bottom are inclusive, so the quad is pushed out by half a pixel
                     // to reach the pixel edges. Left 2 and right 5 give 1.5 to 5.5, the four
                     // columns 2 to 5.
                     SubmitVertex(YPointF{rect.left - 0.5, rect.top - 0.5});
                     SubmitVertex(YPointF{rect.right + 0.5, rect.top - 0.5});
                     SubmitVertex(YPointF{rect.right + 0.5, rect.bottom + 0.5});
                     SubmitVertex(YPointF{rect.left - 0.5, rect.bottom + 0.5});
                     glEnd();
                 });
}

void YDrawerOpenGL::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp op)
{
    if (rect.IsEmpty())
        return;
    YGuardedVoid("YDrawerOpenGL::FillRectangleGradient",
                 [&]
                 {
                     PrepareOperation(first, op);
                     // Direction 1 runs left to right, any other top to bottom.
                     const bool horizontal = direction == 1;
                     glBegin(GL_QUADS);
                     // The vertices go round from the top left corner by the top right and bottom
                     // right to the bottom left. The first corner always has the first colour and
                     // the third the second colour; only the two between them depend on the
                     // direction.
                     SetColor(first);
                     SubmitVertex(YPointF{rect.left - 0.5, rect.top - 0.5});
                     SetColor(horizontal ? second : first);
                     SubmitVertex(YPointF{rect.right + 0.5, rect.top - 0.5});
                     SetColor(second);
                     SubmitVertex(YPointF{rect.right + 0.5, rect.bottom + 0.5});
                     SetColor(horizontal ? first : second);
                     SubmitVertex(YPointF{rect.left - 0.5, rect.bottom + 0.5});
                     glEnd();
                 });
}

void YDrawerOpenGL::DrawRoundRectangle(const YRectT<double>& bounds, int32_t radius, YColor color, YColorOp op,
                                       uint32_t primitive)
{
    // The arc is taken inward because RoundRectangleLoop measures its offsets from the rectangle's
    // corners. Callers pass a radius already limited by CornerRadius and above zero; a larger one
    // would make the corners overlap.
    ComputeQuarterArc(YOpenGLShapes::ArcPointCount(radius), true, double(radius));
    YOpenGLShapes::RoundRectangleLoop(bounds, double(radius), arcA_, arcB_, vertices_);
    PrepareOperation(color, op);
    // Only the outline depends on the line width; a filled polygon ignores it.
    if (primitive == GL_LINE_LOOP)
        glLineWidth(1.0f);
    DrawVertexArray(primitive, vertices_.Items(), vertices_.Count());
}

void YDrawerOpenGL::RoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (rect.IsEmpty())
        return;
    const int32_t r = CornerRadius(rect, radius);
    // A thin rectangle ends up here too, whatever radius was asked for: with right - left = 1 the
    // half width is 0.
    if (r <= 0)
    {
        Rectangle(rect, color, op);
        return;
    }
    YGuardedVoid("YDrawerOpenGL::RoundRectangle",
                 [&]
                 {
                     // The outline keeps the integer bounds, so its line runs along pixel centres
                     // as in Rectangle.
                     DrawRoundRectangle(
                         YRectT<double>{double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)},
                         r, color, op, GL_LINE_LOOP);
                 });
}

void YDrawerOpenGL::FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp op)
{
    if (rect.IsEmpty())
        return;
    const int32_t r = CornerRadius(rect, radius);
    if (r <= 0)
    {
        FillRectangle(rect, color, op);
        return;
    }
    YGuardedVoid("YDrawerOpenGL::FillRoundRectangle",
                 [&]
                 {
                     // The fill is widened to the pixel edges while the radius stays the same.
                     // Since r is at most half of each side, the loop stays convex, which
                     // GL_POLYGON requires.
                     DrawRoundRectangle(
                         YRectT<double>{rect.left - 0.5, rect.top - 0.5, rect.right + 0.5, rect.bottom + 0.5}, r, color,
                         op, GL_POLYGON);
                 });
}

void YDrawerOpenGL::Circle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    if (radius <= 0)
    {
        SetPixel(centre, color);
        return;
    }
    YGuardedVoid("YDrawerOpenGL::Circle",
                 [&]
                 {
                     const int32_t n = YOpenGLShapes::ArcPointCount(radius);
                     ComputeQuarterArc(n, false, double(radius));
                     // CircleLoop writes through a bare pointer and cannot grow the array, so the
                     // size is set first: n points for each quarter plus the four axis points.
                     // Radius 3 gives 16 vertices.
                     vertices_.SetCount(4 * n + 4);
                     YOpenGLShapes::CircleLoop(centre.x, centre.y, double(radius), arcA_, arcB_, 1.0, vertices_.Items(),
                                               1);
                     PrepareOperation(color, op);
                     glLineWidth(1.0f);
                     DrawVertexArray(GL_LINE_LOOP, vertices_.Items(), vertices_.Count());
                 });
}

void YDrawerOpenGL::FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp op)
{
    // FillCircleRing needs a radius of at least 1, since its inner ring lies at radius - 0.5 and
    // would otherwise get a negative radius.
    if (radius <= 0)
    {
        SetPixel(centre, color);
        return;
    }
    YGuardedVoid("YDrawerOpenGL::FillCircle",
                 [&]
                 {
                     YOpenGLShapes::FillCircleRing(centre.x, centre.y, radius, color, arcA_, arcB_, vertices_, colors_);
                     // The count is two rings plus the closing pair, which the disc does not need
                     // because a polygon closes itself. Radius 3 gives 34 vertices, so ring is (34
                     // - 2) / 2 = 16.
                     const int32_t ring = (vertices_.Count() - 2) / 2;
                     PrepareOperation(color, op);
                     // The disc inside the rim: every second vertex.
                     DrawVertexArray(GL_POLYGON, vertices_.Items(), ring, nullptr, 2);
                     // The strip uses the disc's own boundary vertices as its inner side, so the
                     // rim joins the disc without a gap. Its colours come from the array, one per
                     // vertex.
                     DrawVertexArray(GL_TRIANGLE_STRIP, vertices_.Items(), vertices_.Count(), colors_.Items());
                 });
}

void YDrawerOpenGL::FillTriangle(YPoint a, YPoint b, YPoint c, YColor color, YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::FillTriangle",
                 [&]
                 {
                     YPointF corners[3];
                     // The given corners are pixel centres; without growing them the fill would
                     // stop half a pixel short of its outer pixels' edges.
                     YOpenGLShapes::GrowTriangle(a, b, c, corners);
                     PrepareOperation(color, op);
                     glBegin(GL_TRIANGLES);
                     for (const YPointF& corner : corners)
                         SubmitVertex(corner);
                     glEnd();
                 });
}

void YDrawerOpenGL::FillPolygon(const YPointArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    // Fewer than three points enclose no area.
    if (points.Count() < 3)
        return;
    YGuardedVoid("YDrawerOpenGL::FillPolygon",
                 [&]
                 {
                     // The normals' scratch array holds the points as doubles.
                     normals_.SetCount(points.Count());
                     for (int32_t i = 0; i < points.Count(); ++i)
                         normals_[i] = ToPointF(points[i]);
                     // normals_ can serve as input here because the overload writes its vertices
                     // to vertices_ and only reads the points.
                     YDrawerOpenGL::FillPolygon(normals_, color, op, offset);
                 });
}

void YDrawerOpenGL::FillPolygon(const YPointFArray& points, YColor color, YColorOp op, const YPoint& offset)
{
    const int32_t count = points.Count();
    if (count < 3)
        return;
    YGuardedVoid("YDrawerOpenGL::FillPolygon",
                 [&]
                 {
                     // A convex outline is one GL_POLYGON; any other is split
                     // into triangles covering it by the bitmap drawer's
                     // non-zero winding rule.
                     if (!YOpenGLShapes::IsConvexPolygon(points.Items(), count) &&
                         YOpenGLShapes::TessellatePolygon(points.Items(), count, offset, vertices_))
                     {
                         // The tessellator has already added the offset to the triangles, so they
                         // are drawn as they are.
                         PrepareOperation(color, op);
                         DrawVertexArray(GL_TRIANGLES, vertices_.Items(), vertices_.Count());
                         return;
                     }
                     // Convex outlines come here, and so do the others when the tessellator fails.
                     // The array is sized again and fully rewritten, so nothing of a failed
                     // attempt is drawn. The offset is added in double before narrowing to float.
                     vertices_.SetCount(count);
                     for (int32_t i = 0; i < count; ++i)
                         vertices_[i] = YOpenGLVertex{float(points[i].x + offset.x), float(points[i].y + offset.y)};
                     PrepareOperation(color, op);
                     DrawVertexArray(GL_POLYGON, vertices_.Items(), count);
                 });
}
