#pragma once

#include <vector>

// The grid positions (fractions 0 ... 1 of the full range) that the last
// paint of a graph editor drew along one axis, for snapping. GUI thread only.
class YGraphSnapGrid
{
public:
    void Clear() noexcept
    {
        positions_.clear();
        completed_ = false;
    }
    void Add(double position) { positions_.push_back(position); }
    bool IsEmpty() const noexcept { return positions_.empty(); }
    // The nearer end of the grid interval that holds the fraction (a tie
    // goes up); the fraction itself while the grid is empty. The first use
    // after a paint adds the range's ends 0 and 1.
    double Snap(double fraction);

private:
    std::vector<double> positions_;
    bool completed_ = false;
};
