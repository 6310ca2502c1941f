#pragma once

#include <cstdint>

#include "framework/core/YGrowableArray.h"

// One non-horizontal side of a polygon outline for the scan-line fill: x on
// the row being filled (16.16 fixed point), the upper end (x0, y0), the
// lower end (x1, y1), and the direction in which the outline runs along it
// (+1 downwards, -1 upwards).
struct YPolygonEdge
{
    int32_t x = 0;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t direction = 0;
};

using YPolygonEdgeArray = YGrowableArray<YPolygonEdge>;

// Sorts positions first..last by the key (y0, x, x1, x0): a quicksort with
// a median-of-three partition, an explicit range stack for ranges of 1025
// edges or more and a selection sort for 7 or fewer. Not stable.
void SortPolygonEdges(YPolygonEdgeArray& edges, int32_t first, int32_t last);
// Sorts the whole list by x, keeping the order of equal x (a bidirectional
// bubble sort, one pass when already in order).
void SortActiveEdges(YPolygonEdgeArray& edges) noexcept;
// Removes one edge; an index outside the list throws "Index out of range."
// and changes nothing. With shrink the storage is fitted to the new count.
inline void RemoveEdgeAt(YPolygonEdgeArray& edges, int32_t index, bool shrink)
{
    edges.RemoveAt(index, shrink);
}
