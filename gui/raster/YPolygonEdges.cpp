/*
 * Puts polygon edges into the two orders a scan-line fill needs: the whole list by starting row,
 * and the edges met on one row by their current x. The first sort partitions long ranges and keeps
 * the pieces on a growable stack, hands ranges of up to 1024 edges to a recursive quicksort, and
 * finishes the shortest with a selection sort. The second is a separate exchange sort that stops
 * at the first pass without a swap.
 */
#include "gui/raster/YPolygonEdges.h"

#include <utility>

namespace
{
// Compares by the edge sort key: negative, 0 or positive.
int CompareEdges(const YPolygonEdge& a, const YPolygonEdge& b) noexcept
{
    // y1 and direction take no part in the key, so edges that differ only there compare equal and
    // may end up in either order.
    if (a.y0 != b.y0)
        return a.y0 < b.y0 ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    if (a.x1 != b.x1)
        return a.x1 < b.x1 ? -1 : 1;
    if (a.x0 != b.x0)
        return a.x0 < b.x0 ? -1 : 1;
    return 0;
}

bool Greater(const YPolygonEdge& a, const YPolygonEdge& b) noexcept
{
    return CompareEdges(a, b) > 0;
}

void SelectionSort(YPolygonEdge* e, int32_t first, int32_t last) noexcept
{
    for (int32_t end = last; end > first; --end)
    {
        int32_t best = first;
        for (int32_t k = first + 1; k <= end; ++k)
            if (Greater(e[k], e[best]))
                best = k;
        std::swap(e[best], e[end]);
    }
}

// Splits lo..hi around a copy of the median of three. On return lo..leftEnd holds edges not above
// the pivot and rightStart..hi edges not below it; whatever lies between equals the pivot and is
// already in its final place.
void Partition(YPolygonEdge* e, int32_t lo, int32_t hi, int32_t& rightStart, int32_t& leftEnd) noexcept
{
    const int32_t mid = lo + (hi - lo) / 2;
    if (Greater(e[lo], e[hi]))
        std::swap(e[lo], e[hi]);
    if (Greater(e[lo], e[mid]))
        std::swap(e[lo], e[mid]);
    if (Greater(e[mid], e[hi]))
        std::swap(e[mid], e[hi]);
    const YPolygonEdge pivot = e[mid];
    // p follows the slot that holds the pivot, since a swap can move it; the upward scan steps
    // over that slot and the downward scan stops there.
    int32_t p = mid;
    int32_t i = lo;
    int32_t j = hi;
    int32_t c = 0;
    for (;;)
    {
        int32_t k = i + 1;
        while (k <= hi && (k == p || !Greater(e[k], pivot)))
            ++k;
        i = k;
        c = j - 1;
        while (c > p && Greater(e[c], pivot))
            --c;
        if (c < i)
            break;
        std::swap(e[i], e[c]);
        if (c == p)
            p = i;
        j = c;
    }
    rightStart = i;
    // Equal edges next to the split are left out of the left range. When all edges are equal, i
    // has run past hi and k falls back to lo, so no work remains on either side.
    int32_t k = c;
    while (k >= lo)
    {
        if (k == p)
            --k;
        else if (k > lo && CompareEdges(e[k], pivot) == 0)
            --k;
        else
            break;
    }
    leftEnd = k;
}

void QuickSort(YPolygonEdge* e, int32_t first, int32_t last) noexcept
{
    if (last - first + 1 <= 7)
    {
        SelectionSort(e, first, last);
        return;
    }
    int32_t rightStart = 0;
    int32_t leftEnd = 0;
    Partition(e, first, last, rightStart, leftEnd);
    QuickSort(e, first, leftEnd);
    QuickSort(e, rightStart, last);
}

struct Range
{
    int32_t first;
    int32_t last;
};
} // namespace

void SortPolygonEdges(YPolygonEdgeArray& edges, int32_t first, int32_t last)
{
    YPolygonEdge* e = edges.Items();
    if (last - first + 1 <= 7)
    {
        SelectionSort(e, first, last);
        return;
    }
    YGrowableArray<Range> stack;
    for (;;)
    {
        if (last - first >= 1024)
        {
            int32_t rightStart = 0;
            int32_t leftEnd = 0;
            Partition(e, first, last, rightStart, leftEnd);
            // The two ranges do not overlap, so the order in which they are taken from the stack
            // does not affect the result.
            stack.Add(Range{first, leftEnd});
            stack.Add(Range{rightStart, last});
        }
        else
            QuickSort(e, first, last);
        if (stack.Count() == 0)
            return;
        const Range next = stack[stack.Count() - 1];
        stack.RemoveAt(stack.Count() - 1);
        first = next.first;
        last = next.last;
    }
}

void SortActiveEdges(YPolygonEdgeArray& edges) noexcept
{
    YPolygonEdge* e = edges.Items();
    const int32_t count = edges.Count();
    for (;;)
    {
        bool swapped = false;
        // The comparison must stay strict: swapping equal x would set the flag on every pass and
        // the loop would not end.
        for (int32_t k = 1; k < count; ++k)
            if (e[k - 1].x > e[k].x)
            {
                std::swap(e[k - 1], e[k]);
                swapped = true;
            }
        if (!swapped)
            return;
        swapped = false;
        for (int32_t k = count - 1; k >= 1; --k)
            if (e[k - 1].x > e[k].x)
            {
                std::swap(e[k - 1], e[k]);
                swapped = true;
            }
        if (!swapped)
            return;
    }
}
