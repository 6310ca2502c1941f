/*
 * Finds places in an ascending array: both functions settle the ends first, then
 * FindValueAtOrBelow bisects what is left.
 */
#include "gui/graphs/YSortedValueSearch.h"

#include <algorithm>
#include <cmath>

int32_t FindValueSegment(std::span<const double> values, double v) noexcept
{
    const auto n = int32_t(values.size());
    if (n < 2)
        return -1;
    if (n == 2)
        return 0;
    if (values[0] - v > kSortedValueTolerance)
        return 0;
    if (values[size_t(n - 1)] - v < -kSortedValueTolerance)
        return n - 2;
    // A v equal to the last value yields n - 1, which starts no segment: for {0, 1, 2} and v = 2
    // the index 2 becomes 1.
    return std::min(n - 2, FindValueAtOrBelow(values, v, false));
}

int32_t FindValueAtOrBelow(std::span<const double> values, double v, bool preferUpper) noexcept
{
    const auto n = int32_t(values.size());
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    if (values[0] >= v - kSortedValueTolerance)
        return 0;
    const double last = values[size_t(n - 1)];
    if (last < v - kSortedValueTolerance || std::abs(last - v) < kSortedValueTolerance)
        return n - 1;
    // From here on values[lo] lies below v and values[hi] above it, which each step keeps until
    // the two are neighbours.
    int32_t lo = 0;
    int32_t hi = n - 1;
    while (hi - lo > 1)
    {
        const int32_t mid = lo + (hi - lo) / 2;
        const double difference = values[size_t(mid)] - v;
        if (std::abs(difference) < kSortedValueTolerance)
            return mid;
        if (difference < 0)
            lo = mid;
        else
            hi = mid;
    }
    return preferUpper ? hi : lo;
}
