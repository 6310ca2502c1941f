#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "framework/core/YList.h"
#include "framework/core/YString.h"

// In-place quicksort of list slots first..last (inclusive), not stable: a
// selection sort for ranges of at most 7 items, median-of-three partitions,
// and an explicit split stack for ranges of 1,025 items or more so recursion
// stays shallow. The comparison returns a signed order; only its sign counts.
// Items are exchanged as raw bytes, never copied through constructors.

namespace YSortDetail
{
template <class T>
inline void SwapBytes(T* items, int32_t a, int32_t b) noexcept
{
    if (a == b)
        return;
    alignas(T) unsigned char scratch[sizeof(T)];
    std::memcpy(scratch, static_cast<const void*>(items + a), sizeof(T));
    std::memcpy(static_cast<void*>(items + a), static_cast<const void*>(items + b), sizeof(T));
    std::memcpy(static_cast<void*>(items + b), scratch, sizeof(T));
}

// Merges the sorted runs first..middle and middle..end (exclusive) in place,
// stably, by rotations (the symmetric merge of Kim and Kutzner).
template <class T, class Less>
void MergeInPlace(T* items, int32_t first, int32_t middle, int32_t end, Less& less)
{
    if (middle - first == 1)
    {
        // The single left item goes before the first right one it does not follow.
        int32_t i = middle, j = end;
        while (i < j)
        {
            const int32_t h = i + (j - i) / 2;
            if (less(items[h], items[first]))
                i = h + 1;
            else
                j = h;
        }
        std::rotate(items + first, items + first + 1, items + i);
        return;
    }
    if (end - middle == 1)
    {
        // The single right item goes after the last left one it does not precede.
        int32_t i = first, j = middle;
        while (i < j)
        {
            const int32_t h = i + (j - i) / 2;
            if (!less(items[middle], items[h]))
                i = h + 1;
            else
                j = h;
        }
        std::rotate(items + i, items + middle, items + end);
        return;
    }
    const int32_t mid = first + (end - first) / 2;
    const int32_t n = mid + middle;
    int32_t start = middle > mid ? n - end : first;
    int32_t r = middle > mid ? mid : middle;
    const int32_t p = n - 1;
    while (start < r)
    {
        const int32_t c = start + (r - start) / 2;
        if (!less(items[p - c], items[c]))
            start = c + 1;
        else
            r = c;
    }
    const int32_t stop = n - start;
    if (start < middle && middle < stop)
        std::rotate(items + start, items + middle, items + stop);
    if (first < start && start < mid)
        MergeInPlace(items, first, start, mid, less);
    if (mid < stop && stop < end)
        MergeInPlace(items, mid, stop, end, less);
}

// A stable sort without any storage of its own: insertion sorts of short
// blocks, then merges in place of ever longer runs. O(n log n) comparisons.
template <class T, class Less>
void StableSortInPlace(T* items, int32_t count, Less less)
{
    constexpr int32_t kBlock = 20;
    for (int32_t first = 0; first < count; first += kBlock)
    {
        const int32_t end = std::min(first + kBlock, count);
        for (int32_t i = first + 1; i < end; ++i)
            for (int32_t j = i; j > first && less(items[j], items[j - 1]); --j)
                std::swap(items[j], items[j - 1]);
    }
    for (int32_t block = kBlock; block < count; block *= 2)
        for (int32_t first = 0; first + block < count; first += 2 * block)
            MergeInPlace(items, first, first + block, std::min(first + 2 * block, count), less);
}

// Moves the largest item to the end, repeatedly; the first of equal largest
// items found stays chosen.
template <class T, class Compare>
void SmallSort(T* items, int32_t first, int32_t last, Compare& compare)
{
    for (int32_t j = last; j > first; --j)
    {
        int32_t m = first;
        for (int32_t k = first + 1; k <= j; ++k)
            if (compare(items[k], items[m]) > 0)
                m = k;
        SwapBytes(items, m, j);
    }
}

// Splits first..last; the left part is first..r, the right part i..last.
template <class T, class Compare>
std::pair<int32_t, int32_t> Partition(T* items, int32_t first, int32_t last, Compare& compare)
{
    if (compare(items[first], items[last]) > 0)
        SwapBytes(items, first, last);
    const int32_t mid = (first + last) / 2;
    if (compare(items[first], items[mid]) > 0)
        SwapBytes(items, first, mid);
    if (compare(items[mid], items[last]) > 0)
        SwapBytes(items, mid, last);
    int32_t p = mid, i = first, j = last, k = 0;
    for (;;)
    {
        if (i < p)
        {
            ++i;
            while (i < p && compare(items[i], items[p]) <= 0)
                ++i;
        }
        if (i >= p)
        {
            k = i;
            while (k < last && compare(items[k + 1], items[p]) <= 0)
                ++k;
            i = k + 1;
        }
        k = j - 1;
        while (k > p && compare(items[k], items[p]) > 0)
            --k;
        if (k < i)
            break;
        j = k;
        SwapBytes(items, i, k);
        if (k == p)
            p = i;
    }
    int32_t r;
    if (p > k)
        r = k + 1;
    else
    {
        r = k;
        while (r > p && compare(items[r], items[p]) == 0)
            --r;
    }
    if (r <= p)
    {
        --r;
        while (r > first && compare(items[r], items[p]) == 0)
            --r;
    }
    return {r, i};
}

template <class T, class Compare>
void SortRange(T* items, int32_t first, int32_t last, Compare& compare);

// The recursive step for ranges below the split-stack size.
template <class T, class Compare>
void SortRecursively(T* items, int32_t first, int32_t last, Compare& compare)
{
    if (last - first + 1 <= 7)
    {
        SmallSort(items, first, last, compare);
        return;
    }
    const auto [r, i] = Partition(items, first, last, compare);
    SortRange(items, first, r, compare);
    SortRange(items, i, last, compare);
}

template <class T, class Compare>
void SortRange(T* items, int32_t first, int32_t last, Compare& compare)
{
    if (last - first + 1 <= 7)
    {
        SmallSort(items, first, last, compare);
        return;
    }
    struct Split
    {
        int32_t first, last;
    };
    YArray<Split> stack;
    for (;;)
    {
        if (last - first >= 1024)
        {
            const auto [r, i] = Partition(items, first, last, compare);
            stack.Add({first, r});
            stack.Add({i, last});
        }
        else
            SortRecursively(items, first, last, compare);
        if (stack.IsEmpty())
            return;
        const Split next = stack[stack.Count() - 1];
        stack.RemoveAt(stack.Count() - 1);
        first = next.first;
        last = next.last;
    }
}
} // namespace YSortDetail

// Sorts slots first..last of a list or array with compare(a, b).
template <class List, class Compare>
void SortArray(List& list, int32_t first, int32_t last, Compare compare)
{
    if (last <= first)
        return;
    YSortDetail::SortRange(list.Items(), first, last, compare);
}

// Sorts a whole list or array.
template <class List, class Compare>
void SortArray(List& list, Compare compare)
{
    SortArray(list, 0, list.Count() - 1, compare);
}

// Texts by the common comparison (case- and accent-blind).
inline void SortStrings(YArray<YString>& strings)
{
    SortArray(strings, [](const YString& a, const YString& b) { return YString::Compare(a, b); });
}

// The order of two envelope points: by position (1e-20 tolerance), then a
// point with both flag bits 0 and 1 set goes first.
template <class Point>
int CompareEnvelopePoints(const Point* a, const Point* b) noexcept
{
    const double d = a->x - b->x;
    if (d < -1e-20)
        return -1;
    if (d > 1e-20)
        return 1;
    if ((a->Flags & 3) == 3)
        return -1;
    if ((b->Flags & 3) == 3)
        return 1;
    return 0;
}

// Sorts by position, equal points keeping their order: a stable merge sort
// that allocates nothing (the audio thread validates envelopes too), then exchange passes, alternately forward and
// backward, until a pass swaps nothing. The passes find nothing to do unless the tolerance makes positions compare
// unlike numbers (a ~ b and b ~ c but a < c); then they still leave no neighbours out of order.
template <class List>
void SortEnvelopePoints(List& points)
{
    auto* items = points.Items();
    const int32_t count = points.Count();
    YSortDetail::StableSortInPlace(items, count,
                                   [](const auto& a, const auto& b) { return CompareEnvelopePoints(b, a) > 0; });
    auto exchange = [&](int32_t j)
    {
        if (CompareEnvelopePoints(items[j - 1], items[j]) > 0)
        {
            YSortDetail::SwapBytes(items, j - 1, j);
            return true;
        }
        return false;
    };
    for (;;)
    {
        bool swapped = false;
        for (int32_t j = 1; j < count; ++j)
            swapped |= exchange(j);
        if (!swapped)
            return;
        swapped = false;
        for (int32_t j = count - 1; j >= 1; --j)
            swapped |= exchange(j);
        if (!swapped)
            return;
    }
}
