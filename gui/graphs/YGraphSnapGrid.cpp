#include "gui/graphs/YGraphSnapGrid.h"

#include <algorithm>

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
    // The first position above the fraction ends its interval.
    const auto upper = std::upper_bound(positions_.begin(), positions_.end(), fraction);
    if (upper == positions_.begin())
        return *upper;
    if (upper == positions_.end())
        return positions_.back();
    const double low = *(upper - 1);
    const double high = *upper;
    return fraction - low < high - fraction ? low : high;
}
