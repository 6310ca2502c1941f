#pragma once

#include <array>
#include <cstdint>

// The sizes a style offers for both axes, as percentages of its own; the
// default is 100 %.
inline constexpr std::array<int32_t, 9> kStyleSizeStepPercentages{80, 90, 100, 120, 140, 160, 180, 200, 250};
inline constexpr int32_t kDefaultStyleSizeStep = 2;

// The step whose scale lies nearest the factor (the larger of two equally
// near); the default step for a factor that is not a positive number.
int32_t NearestStyleSizeStep(double factor) noexcept;
// The step's percentage × 0.01.
double StyleSizeStepScale(int32_t step) noexcept;
