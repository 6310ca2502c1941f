/*
 * Turns vertices into directed edges and fills between them row by row. The triangle and polygon
 * entry points clamp their vertices, build a closed ring of non-horizontal sides and pass it to
 * the edge-list fill. That fill sorts the edges by first row and keeps a second list of those
 * touching the current row, ordered by x. On each row it sums winding weights from left to right
 * and paints from the edge where a sum starts to the edge where it returns to zero; then it drops
 * finished edges, moves the others one row down, adds the new ones and sorts again.
 */
#pragma once

// The scan-line fill of polygon outlines (non-zero winding, no
// anti-aliasing) and the triangle and polygon primitives that build its edge
// lists. Vertices are clamped to -32767..32767 so that x fits the 16.16
// field; non-finite floating vertices are skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gui/drawing/YPixelRules.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YPolygonEdges.h"

namespace YRasterPolygonDetail
{
// 32767 * 65536 is 2147418112, which still fits int32_t; 32768 would not.
constexpr int64_t kLimit = 32767;

inline YPoint Clamped(int64_t x, int64_t y) noexcept
{
    return YPoint{int32_t(std::clamp(x, -kLimit, kLimit)), int32_t(std::clamp(y, -kLimit, kLimit))};
}

// Stores the side from p to c unless it is horizontal.
inline void AddEdge(YPolygonEdgeArray& edges, const YPoint& p, const YPoint& c)
{
    if (p.y == c.y)
        return;
    YPolygonEdge edge;
    const bool down = p.y < c.y;
    const YPoint& upper = down ? p : c;
    const YPoint& lower = down ? c : p;
    edge.direction = down ? 1 : -1;
    edge.x0 = upper.x;
    edge.y0 = upper.y;
    edge.x1 = lower.x;
    edge.y1 = lower.y;
    // Shifted as unsigned so that a negative x is well defined: -1 becomes -65536.
    edge.x = int32_t(uint32_t(upper.x) << 16);
    edges.Add(edge);
}

// The closed ring of the vertices, starting with the side from the last to
// the first.
template <class Vertex>
void AddRing(YPolygonEdgeArray& edges, int32_t count, Vertex vertex)
{
    if (count < 1)
        return;
    // Finds the last usable vertex to close the ring. Vertices the callback rejects are left out
    // and their neighbours joined directly; a single usable vertex only yields a side to itself,
    // which is dropped as horizontal.
    YPoint previous{};
    bool havePrevious = false;
    for (int32_t i = count - 1; i >= 0 && !havePrevious; --i)
        havePrevious = vertex(i, previous);
    if (!havePrevious)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        YPoint current;
        if (!vertex(i, current))
            continue;
        AddEdge(edges, previous, current);
        previous = current;
    }
}

// An edge counts half on its two end rows, because both sides meeting at a vertex are active
// there. Two sides running on downwards give 1 + 1 = 2, like one side passing through; at a peak
// or a dip they give 1 - 1 = 0.
inline int32_t Weight(const YPolygonEdge& edge, int32_t y) noexcept
{
    return y == edge.y0 || y == edge.y1 ? edge.direction : 2 * edge.direction;
}

// x of an edge on a row below its first, from its ends.
inline int32_t XOnRow(const YPolygonEdge& edge, int32_t y) noexcept
{
    if (edge.y1 == edge.y0)
        return int32_t(int64_t(edge.x0) * 65536);
    // Worked out from the ends on each row, so rounding does not build up. From (10, 0) to (13,
    // 2), row 1 gives 10 + 1.5, stored as 753664.
    const int64_t q = (int64_t(edge.x1 - edge.x0) * (y - edge.y0) * 65536) / (edge.y1 - edge.y0);
    return int32_t(int64_t(edge.x0) * 65536 + q);
}
} // namespace YRasterPolygonDetail

template <YColorOp Op>
void YDrawerToYBitmap::FillEdgeList(YBitmap& target, YPolygonEdgeArray& edges, const YColor& color)
{
    using namespace YRasterPolygonDetail;
    const int32_t count = edges.Count();
    if (count <= 0)
        return;
    SortPolygonEdges(edges, 0, count - 1);
    const YRect clip = target.GetClipRect();
    const uint32_t a = YPixelRules::SpanWeight(color.a);
    YPolygonEdgeArray active;
    int32_t y = edges[0].y0;
    int32_t next = 0;
    auto addStarting = [&]
    {
        while (next < count && edges[next].y0 == y)
            active.Add(edges[next++]);
    };
    // These edges need no sort by x: the edge sort has already ordered those that share a first
    // row.
    addStarting();
    for (;;)
    {
        if (y > clip.bottom)
            break;
        // Rows above the clip rectangle are walked without painting, so that the active edges are
        // right when the first visible row is reached.
        if (y >= clip.top && active.Count() > 0)
        {
            YColor* row = target.GetRow(y);
            int32_t free = clip.left;
            int32_t i = 0;
            while (i < active.Count())
            {
                // The left end rounds up and the right end down. free is the first column not yet
                // painted on this row, so spans that touch do not blend a pixel twice.
                const int32_t start = std::max(free, int32_t((int64_t(active[i].x) + 65535) >> 16));
                if (start > clip.right)
                    break;
                int32_t w = Weight(active[i], y);
                int32_t j = i + 1;
                // Weights 2, 2, -2, -2 sum to zero only at the fourth edge, so nested outlines
                // running the same way form one span.
                while (j < active.Count())
                {
                    w += Weight(active[j], y);
                    if (w == 0)
                        break;
                    ++j;
                }
                if (j >= active.Count())
                    break; // an outline that does not close: nothing more on this row
                int32_t end = active[j].x >> 16;
                if (end < clip.left)
                    free = start;
                else
                {
                    // A span between two pixel columns still paints one pixel: from 2.25 to 2.75
                    // start is 3 and end is 2, which is raised to 3.
                    end = std::max(std::min(end, clip.right), start);
                    for (int32_t x = start; x <= end; ++x)
                        YPixelRules::Apply<Op>(row[x], color, a);
                    free = end + 1;
                }
                i = j + 1;
            }
        }
        // Edges are removed only after their last row is painted, so y1 is filled too. After a
        // removal k stays, because the next edge has moved into its place.
        for (int32_t k = 0; k < active.Count();)
        {
            if (y >= active[k].y1)
                RemoveEdgeAt(active, k, true);
            else
            {
                active[k].x = XOnRow(active[k], y + 1);
                ++k;
            }
        }
        ++y;
        addStarting();
        // Edges may have crossed on the way down, and new ones were appended at the end; the
        // pairing above needs them in order of x.
        SortActiveEdges(active);
        // A single closed ring has no empty row between its top and bottom, so an empty list means
        // that it is finished.
        if (active.Count() == 0)
            break;
    }
}

template <YColorOp Op>
void YDrawerToYBitmap::FillTriangle(YBitmap& target, const YPoint& a, const YPoint& b, const YPoint& c,
                                    const YColor& color)
{
    using namespace YRasterPolygonDetail;
    const YPoint corners[3] = {Clamped(a.x, a.y), Clamped(b.x, b.y), Clamped(c.x, c.y)};
    YPolygonEdgeArray edges;
    AddEdge(edges, corners[2], corners[0]);
    AddEdge(edges, corners[0], corners[1]);
    AddEdge(edges, corners[1], corners[2]);
    FillEdgeList<Op>(target, edges, color);
}

template <YColorOp Op>
void YDrawerToYBitmap::FillPolygon(YBitmap& target, const YPointArray& points, const YPoint& offset,
                                   const YColor& color)
{
    using namespace YRasterPolygonDetail;
    YPolygonEdgeArray edges;
    AddRing(edges, points.Count(),
            [&](int32_t i, YPoint& out)
            {
                // The offset is added in 64 bits, so the sum cannot wrap before it is clamped.
                out = Clamped(int64_t(points[i].x) + offset.x, int64_t(points[i].y) + offset.y);
                return true;
            });
    FillEdgeList<Op>(target, edges, color);
}

template <YColorOp Op>
void YDrawerToYBitmap::FillPolygonF(YBitmap& target, const YPointFArray& points, const YPoint& offset,
                                    const YColor& color)
{
    using namespace YRasterPolygonDetail;
    YPolygonEdgeArray edges;
    AddRing(edges, points.Count(),
            [&](int32_t i, YPoint& out)
            {
                const double x = double(offset.x) + points[i].x;
                const double y = double(offset.y) + points[i].y;
                if (!std::isfinite(x) || !std::isfinite(y))
                    return false;
                // Clamped before the conversion, since converting a double outside the int32_t
                // range is undefined. The fraction is cut toward zero: 2.9 becomes 2 and -2.9
                // becomes -2.
                const double limit = double(kLimit);
                out = YPoint{int32_t(std::clamp(x, -limit, limit)), int32_t(std::clamp(y, -limit, limit))};
                return true;
            });
    FillEdgeList<Op>(target, edges, color);
}
