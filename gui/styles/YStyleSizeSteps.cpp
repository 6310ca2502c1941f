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

int32_t StyleSizeStepOfScale(double scale) noexcept
{
    if (!std::isfinite(scale))
        return kDefaultStyleSizeStep;
    // Half a percent rounds up.
    const double percent = std::floor(scale * 100.0 + 0.5);
    for (int32_t step = 0; step < kStyleSizeStepCount; ++step)
        if (kStyleSizeStepPercentages[size_t(step)] >= percent)
            return step;
    return kDefaultStyleSizeStep;
}

double StyleSizeStepScale(int32_t step) noexcept
{
    if (step < 0 || step >= int32_t(kStyleSizeStepPercentages.size()))
        step = kDefaultStyleSizeStep;
    // The double nearest the decimal scale, as the settings text reads back.
    return kStyleSizeStepPercentages[size_t(step)] / 100.0;
}
