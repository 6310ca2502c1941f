// Placeholder bodies of the lines, shapes, poly-lines and graph bands, so
// that the drawer links before they are written: each draws nothing.
#include "gui/opengl/YDrawerOpenGL.h"

void YDrawerOpenGL::LineTo(const YPoint&, const YPen&) {}
void YDrawerOpenGL::Line(const YPoint&, const YPoint&, const YPen&) {}
void YDrawerOpenGL::LineToF(const YPointF&, const YPen&) {}
void YDrawerOpenGL::LineToF(const YPointF&, const YPointF&, const YPen&) {}
void YDrawerOpenGL::LineToF()
{
    stripVertexCount_ = 0;
}
void YDrawerOpenGL::Rectangle(YRect, YColor, YColorOp) {}
void YDrawerOpenGL::FillRectangle(YRect, YColor, YColorOp) {}
void YDrawerOpenGL::FillRectangleGradient(YRect, YColor, YColor, int32_t, YColorOp) {}
void YDrawerOpenGL::RoundRectangle(YRect, int32_t, YColor, YColorOp) {}
void YDrawerOpenGL::FillRoundRectangle(YRect, int32_t, YColor, YColorOp) {}
void YDrawerOpenGL::Circle(YPoint, int32_t, YColor, YColorOp) {}
void YDrawerOpenGL::FillCircle(YPoint, int32_t, YColor, YColorOp) {}
void YDrawerOpenGL::FillTriangle(YPoint, YPoint, YPoint, YColor, YColorOp) {}
void YDrawerOpenGL::PolyLine(const YPointArray&, const YPen&, const YPoint&) {}
void YDrawerOpenGL::PolyLineF(const YPointFArray&, const YPen&, const YPoint&) {}
void YDrawerOpenGL::FillPolygon(const YPointArray&, YColor, YColorOp, const YPoint&) {}
void YDrawerOpenGL::FillPolygon(const YPointFArray&, YColor, YColorOp, const YPoint&) {}
void YDrawerOpenGL::PaintHorizontalPolyLine(const YPointFArray&, const YPen&, const YPoint&) {}
void YDrawerOpenGL::PaintHorizontalGraph(YPointFArray&, int32_t, YColor, YColorOp, const YPoint&) {}
void YDrawerOpenGL::PaintHorizontalIntervalGraph(YPointFArray&, const YPointFArray&, YColor, YColorOp, const YPoint&) {}
void YDrawerOpenGL::ComputeQuarterArc(int32_t, bool, double) {}
