// Polygon tessellation through GLU's tessellator. It runs on the processor
// only (no OpenGL call is made: every callback is ours), so it needs no
// context. Exceptions never cross GLU's C callbacks: a failure is recorded
// and reported when GLU returns.
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "gui/opengl/YOpenGLShapeGeometry.h"

namespace YOpenGLShapes
{
namespace
{
constexpr double kMaxCoordinate = 1e150; // GLU_TESS_MAX_COORD

struct TessellationState
{
    YGLVertexArray* triangles = nullptr;
    std::deque<std::array<GLdouble, 3>> coordinates;
    bool failed = false;
};

void GLAPIENTRY OnBegin(GLenum, void*) {}

// Asking for edge flags makes GLU hand out separate triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY OnVertex(void* vertex, void* data)
{
    auto* state = static_cast<TessellationState*>(data);
    const auto* c = static_cast<const GLdouble*>(vertex);
    try
    {
        state->triangles->Add(YOpenGLVertex{float(c[0]), float(c[1])});
    }
    catch (...)
    {
        state->failed = true;
    }
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* state = static_cast<TessellationState*>(data);
    try
    {
        state->coordinates.push_back({coords[0], coords[1], coords[2]});
        *out = state->coordinates.back().data();
    }
    catch (...)
    {
        state->failed = true;
        *out = nullptr;
    }
}

void GLAPIENTRY OnError(GLenum, void* data)
{
    static_cast<TessellationState*>(data)->failed = true;
}

struct TessellatorDeleter
{
    void operator()(GLUtesselator* tessellator) const noexcept { gluDeleteTess(tessellator); }
};
} // namespace

bool TessellatePolygon(const YPointF* points, int32_t count, const YPoint& offset, YGLVertexArray& triangles)
{
    triangles.Clear();
    if (count < 3)
        return true;
    // The tessellator's sweep needs finite coordinates within its range.
    for (int32_t i = 0; i < count; ++i)
    {
        const double x = points[i].x + offset.x, y = points[i].y + offset.y;
        if (!(std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate))
            return false;
    }
    std::unique_ptr<GLUtesselator, TessellatorDeleter> tessellator(gluNewTess());
    if (!tessellator)
        return false;
    TessellationState state;
    state.triangles = &triangles;
    GLUtesselator* t = tessellator.get();
    gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
    // The bitmap drawer fills by the non-zero winding rule.
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(t, 0.0, 0.0, 1.0);
    for (int32_t i = 0; i < count; ++i)
        state.coordinates.push_back({points[i].x + offset.x, points[i].y + offset.y, 0.0});
    gluTessBeginPolygon(t, &state);
    gluTessBeginContour(t);
    for (int32_t i = 0; i < count; ++i)
        gluTessVertex(t, state.coordinates[size_t(i)].data(), state.coordinates[size_t(i)].data());
    gluTessEndContour(t);
    gluTessEndPolygon(t);
    if (state.failed || triangles.Count() % 3 != 0)
    {
        triangles.Clear();
        return false;
    }
    return true;
}
} // namespace YOpenGLShapes
