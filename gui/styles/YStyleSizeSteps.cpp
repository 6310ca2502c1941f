#include "gui/styles/YStyleSizeSteps.h"

#include <cmath>

int32_t NearestStyleSizeStep(double factor) noexcept
{
    if (!(factor > 0) || !std::isfinite(factor))
        return kDefaultStyleSizeStep;
    // In percent, where the steps are exact.
    const double percent = factor * 100.0;
    auto distance = [percent](int32_t step) { return std::abs(kStyleSizeStepPercentages[size_t(step)] - percent); };
    int32_t nearest = 0;
    for (int32_t step = 1; step < int32_t(kStyleSizeStepPercentages.size()); ++step)
        if (distance(step) <= distance(nearest))
            nearest = step;
    return nearest;
}

double StyleSizeStepScale(int32_t step) noexcept
{
    if (step < 0 || step >= int32_t(kStyleSizeStepPercentages.size()))
        step = kDefaultStyleSizeStep;
    return kStyleSizeStepPercentages[size_t(step)] * 0.01;
}
