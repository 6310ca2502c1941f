// The OpenGL drawer's poly-lines and the bands of graphs. Lines wider than
// one pixel are triangle strips with a one-pixel soft edge made of vertex
// colours that fade to transparent; the strips are built in the drawer's
// scratch arrays (YOpenGLShapeGeometry).
#include <GL/glew.h>

#include <algorithm>

#include "framework/core/YException.h"
#include "gui/opengl/YDrawerOpenGL.h"
#include "gui/opengl/YOpenGLShapeGeometry.h"

void YDrawerOpenGL::PolyLine(const YPointArray& points, const YPen& pen, const YPoint& offset)
{
    if (points.Count() < 2)
        return;
    YGuardedVoid("YDrawerOpenGL::PolyLine",
                 [&]
                 {
                     PrepareOperation(pen.color, pen.op);
                     // Set before glBegin, since the line width cannot change between glBegin and
                     // glEnd.
                     glLineWidth(YOpenGLShapes::LineWidth(pen.width));
                     glBegin(GL_LINE_STRIP);
                     for (const YPoint& p : points)
                         SubmitVertex(YPoint{p.x + offset.x, p.y + offset.y});
                     glEnd();
                 });
}

// Takes one of two ways by pen width: a thin line is one GL_LINE_STRIP over its points, a wider
// one is three triangle strips.
void YDrawerOpenGL::PolyLineF(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    const int32_t m = points.Count();
    if (m < 2)
        return;
    YGuardedVoid("YDrawerOpenGL::PolyLineF",
                 [&]
                 {
                     if (pen.width <= 1)
                     {
                         // vertices_ is shared scratch: it is sized to the m points and then
                         // overwritten whole, so nothing from an earlier shape is drawn.
                         vertices_.SetCount(m);
                         for (int32_t k = 0; k < m; ++k)
                             vertices_[k] = YOpenGLVertex{float(points[k].x + offset.x), float(points[k].y + offset.y)};
                         PrepareOperation(pen.color, pen.op);
                         glLineWidth(1.0f);
                         DrawVertexArray(GL_LINE_STRIP, vertices_.Items(), m);
                         return;
                     }
                     // Leaves three strips of 2m vertices one after the other in vertices_, and
                     // colours for the first two in colors_. For m = 3 the strips start at 0, 6
                     // and 12, with 12 colours in all.
                     YOpenGLShapes::WidePolyLineStrips(points, offset, pen.width, pen.color, normals_, vertices_,
                                                       colors_);
                     PrepareOperation(pen.color, pen.op);
                     const YOpenGLVertex* v = vertices_.Items();
                     DrawVertexArray(GL_TRIANGLE_STRIP, v, 2 * m, colors_.Items());
                     DrawVertexArray(GL_TRIANGLE_STRIP, v + 2 * m, 2 * m, colors_.Items() + 2 * m);
                     // The colour array has left the current colour undefined, so it is set again
                     // for the solid middle, which has no colours of its own.
                     SetColor(pen.color);
                     DrawVertexArray(GL_TRIANGLE_STRIP, v + 4 * m, 2 * m);
                 });
}

void YDrawerOpenGL::PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint& offset)
{
    if (pen.width <= 1)
    {
        // PolyLineF has its own point check and guard, so this call stands outside the guard
        // below.
        PolyLineF(points, pen, offset);
        return;
    }
    const int32_t m = points.Count();
    if (m < 2)
        return;
    YGuardedVoid("YDrawerOpenGL::PaintHorizontalPolyLine",
                 [&]
                 {
                     // Fills the scratch arrays in the same layout as the wide strips of
                     // PolyLineF; the three draws below depend on it.
                     YOpenGLShapes::HorizontalPolyLineBand(points, offset, pen.width, pen.color, normals_, vertices_,
                                                           colors_);
                     PrepareOperation(pen.color, pen.op);
                     const YOpenGLVertex* v = vertices_.Items();
                     DrawVertexArray(GL_TRIANGLE_STRIP, v, 2 * m, colors_.Items());
                     DrawVertexArray(GL_TRIANGLE_STRIP, v + 2 * m, 2 * m, colors_.Items() + 2 * m);
                     SetColor(pen.color);
                     DrawVertexArray(GL_TRIANGLE_STRIP, v + 4 * m, 2 * m);
                 });
}

void YDrawerOpenGL::PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp op,
                                         const YPoint& offset)
{
    if (points.Count() < 2)
        return;
    YGuardedVoid("YDrawerOpenGL::PaintHorizontalGraph",
                 [&]
                 {
                     // The helper decides how many vertices the band has, which is why the draw
                     // takes vertices_.Count(); the array has to hold this band and nothing left
                     // over.
                     YOpenGLShapes::GraphBand(points, baseline, offset, vertices_);
                     PrepareOperation(color, op);
                     DrawVertexArray(GL_TRIANGLE_STRIP, vertices_.Items(), vertices_.Count());
                 });
}

// The shorter line decides whether there is anything to fill: 5 upper and 3 lower points count as
// 3, while 5 and 1 draw nothing.
void YDrawerOpenGL::PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color,
                                                 YColorOp op, const YPoint& offset)
{
    // Only the points both lines have are paired.
    if (std::min(upper.Count(), lower.Count()) < 2)
        return;
    YGuardedVoid("YDrawerOpenGL::PaintHorizontalIntervalGraph",
                 [&]
                 {
                     YOpenGLShapes::IntervalBand(upper, lower, offset, vertices_);
                     // Comes after the band is built, so a failure while building leaves scissor,
                     // colour and blending as they were.
                     PrepareOperation(color, op);
                     DrawVertexArray(GL_TRIANGLE_STRIP, vertices_.Items(), vertices_.Count());
                 });
}
