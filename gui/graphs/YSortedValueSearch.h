#pragma once

#include <cstdint>
#include <span>

// Searches in an ascending array of doubles (a graph's grid values), where
// two values closer than kSortedValueTolerance count as equal. Any thread.

inline constexpr double kSortedValueTolerance = 1e-20;

// The index i of the segment [values[i], values[i + 1]] that holds v: 0
// below the first value, the last segment above the last one; -1 for fewer
// than two values.
int32_t FindValueSegment(std::span<const double> values, double v) noexcept;

// The index of the last value not above v (0 when v lies below the first);
// between two neighbours that the bisection cannot part, the upper one with
// preferUpper. -1 for no values.
int32_t FindValueAtOrBelow(std::span<const double> values, double v, bool preferUpper) noexcept;
