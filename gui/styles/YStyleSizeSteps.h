#pragma once

#include <array>
#include <cstdint>

#include "framework/values/YValueList.h"

// The sizes a style offers for both axes, as percentages of its own; the
// default is 100 %.
inline constexpr std::array<int32_t, 9> kStyleSizeStepPercentages{80, 90, 100, 120, 140, 160, 180, 200, 250};
inline constexpr const char* kStyleSizeStepTexts[] = {"80%",  "90%",  "100%", "120%", "140%",
                                                      "160%", "180%", "200%", "250%"};
inline constexpr int32_t kStyleSizeStepCount = int32_t(kStyleSizeStepPercentages.size());
inline constexpr int32_t kDefaultStyleSizeStep = 2;

// A choice among the size steps, shown by their texts.
using YStyleSizeChoice = YValueList<char const*, char const* const*, int>;

// The step whose scale lies nearest the factor (the larger of two equally
// near); the default step for a factor that is not a positive number.
int32_t NearestStyleSizeStep(double factor) noexcept;
// The step a style's scale is shown at in the configuration windows: the
// first whose percentage is not below the scale's rounded percentage; the
// default step above the last one and for a scale that is no number.
int32_t StyleSizeStepOfScale(double scale) noexcept;
// The step's percentage as a scale (140 % is 1.4).
double StyleSizeStepScale(int32_t step) noexcept;
