/*
 * Sorts the positions once, at the first snap after Clear, so every Add must come before it.
 */
#include "gui/graphs/YGraphSnapGrid.h"

#include <algorithm>

#include "gui/graphs/YSortedValueSearch.h"

double YGraphSnapGrid::Snap(double fraction)
{
    if (positions_.empty())
        return fraction;
    if (!completed_)
    {
        positions_.push_back(0.0);
        positions_.push_back(1.0);
        std::sort(positions_.begin(), positions_.end());
        completed_ = true;
    }
    const auto segment = size_t(FindValueSegment(positions_, fraction));
    const double low = positions_[segment];
    const double high = positions_[segment + 1];
    // Between 0.25 and 0.5, 0.3 gives 0.25, while the tie 0.375 gives 0.5.
    return fraction - low < high - fraction ? low : high;
}
