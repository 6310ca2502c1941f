#pragma once

#include <cstdint>

#include "framework/core/YGrowableArray.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YPen.h"
#include "gui/drawing/YRect.h"
#include "gui/opengl/YDrawerOpenGL.h"

// The vertex arrays of the OpenGL drawer's lines, round shapes and bands,
// computed on the processor so that they can be checked without a context.
// Points lie on pixel centres (integer point (i, j) is the centre of pixel
// (i, j)); filled shapes give pixel edges, x1 - 0.5 ... x2 + 0.5. Every
// function writes into arrays it is given, growing them when they are too
// small and never shrinking them, so the drawer's scratch arrays are reused
// from call to call. Any thread; the arrays belong to the caller.

using YGLVertexArray = YGrowableArray<YOpenGLVertex>;
// One colour per vertex as glColorPointer reads it: four GL_UNSIGNED_BYTEs.
using YGLColorArray = YGrowableArray<YColor>;
using YDoubleArray = YGrowableArray<double>;

namespace YOpenGLShapes
{
// The number of arc points per quarter of a round shape of the radius: the
// radius itself, limited so that a huge radius still makes a bounded, round
// polygon (the vertex count stays far inside 32 bits).
constexpr int32_t kMaxArcPoints = 4096;
int32_t ArcPointCount(int32_t radius) noexcept;

// The n points that divide a quarter circle into n + 1 equal steps without
// its two ends, at the angles (i + 1) * (pi / 2) / (n + 1). Outward:
// a = R sin, b = R cos. Inward: a = R - R cos, b = R - R sin, the offsets
// measured from the corner of the arc's bounding square.
void ComputeQuarterArc(int32_t n, bool inward, double radius, YDoubleArray& a, YDoubleArray& b);

// The closed outline of a rectangle with corners of the radius, n arc points
// each (4n + 8 vertices, clockwise from the top side's left end), from the
// arc of ComputeQuarterArc(n, inward, radius). The rectangle is in doubles so
// that the filled form can pass pixel edges.
void RoundRectangleLoop(const YRectT<double>& rect, double radius, const YDoubleArray& a, const YDoubleArray& b,
                        YGLVertexArray& vertices);

// The closed outline of a circle (4n + 4 vertices, clockwise from the top),
// with the outward arc of ComputeQuarterArc(n, false, radius). scale
// multiplies the arc and the radius (the filled circle's outer ring); the
// vertices are written stride apart, so that two rings can interleave.
void CircleLoop(double cx, double cy, double radius, const YDoubleArray& a, const YDoubleArray& b, double scale,
                YOpenGLVertex* vertices, int32_t stride) noexcept;

// The filled circle of radius n: 8n + 10 vertices interleaving the inner
// ring at n - 0.5 (even positions) with the outer ring at n + 0.5 (odd
// positions), closed by repeating the first pair; the inner vertices in the
// colour, the outer ones in its transparent form. The inner ring alone
// (stride of two vertices) is the disc, the whole array as a triangle strip
// the soft rim around it.
void FillCircleRing(double cx, double cy, int32_t radius, YColor color, YDoubleArray& a, YDoubleArray& b,
                    YGLVertexArray& vertices, YGLColorArray& colors);

// The corners of a filled triangle, each moved outwards by half of the unit
// directions of its two sides, so that its edges reach the pixel edges.
void GrowTriangle(const YPoint& a, const YPoint& b, const YPoint& c, YPointF corners[3]) noexcept;

// The three triangle strips of a poly-line wider than one pixel, each of 2m
// vertices for m points: [0, 2m) the soft edge on the normals' side,
// [2m, 4m) the soft edge on the other side, [4m, 6m) the solid core of
// width - 1 pixels. Colours are given for the two edges (the first 4m).
// (Line normals: ComputeLineNormals, declared with the drawer.)
void WidePolyLineStrips(const YPointFArray& points, const YPoint& offset, int32_t width, YColor color,
                        YPointFArray& normals, YGLVertexArray& vertices, YGLColorArray& colors);

// The band of a graph line wider than one pixel, widened so that steep
// stretches join their neighbours, with a one-pixel soft edge above and
// below, as three strips of 2m vertices: [0, 2m) the upper edge, [2m, 4m)
// the lower edge, [4m, 6m) the band. Colours for the first 4m.
void HorizontalPolyLineBand(const YPointFArray& points, const YPoint& offset, int32_t width, YColor color,
                            YPointFArray& normals, YGLVertexArray& vertices, YGLColorArray& colors);

// The area between a graph line and a baseline as a strip of 2m vertices.
void GraphBand(const YPointFArray& points, int32_t baseline, const YPoint& offset, YGLVertexArray& vertices);

// The area between two graph lines as a strip of pairs (upper k, lower k) for
// the points both lines have.
void IntervalBand(const YPointFArray& upper, const YPointFArray& lower, const YPoint& offset, YGLVertexArray& vertices);

// True when the closed outline through the points is a convex polygon that
// goes round once, so that OpenGL can fill it as it is.
bool IsConvexPolygon(const YPointF* points, int32_t count) noexcept;

// Splits the polygon of the points plus the offset (closed from the last
// point to the first) into triangles, three vertices each, filled by the
// non-zero winding rule as the bitmap drawer fills it; self-intersections
// and overlapping loops are resolved. False when the tessellator failed.
bool TessellatePolygon(const YPointF* points, int32_t count, const YPoint& offset, YGLVertexArray& triangles);

// The OpenGL line width of a pen's width: glLineWidth refuses widths below 1
// and would keep the previous one.
constexpr float LineWidth(int32_t penWidth) noexcept
{
    return float(penWidth < 1 ? 1 : penWidth);
}

// The transparent form of a colour: the same R, G, B with alpha 0.
constexpr YColor Transparent(YColor color) noexcept
{
    return YColor(color.r, color.g, color.b, 0);
}
} // namespace YOpenGLShapes
