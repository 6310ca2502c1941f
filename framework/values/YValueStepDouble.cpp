/*
 * Adds snapping to a real value by overriding Validate, which the base class's setters reach
 * through Assign.
 */
#include "framework/values/YValueStepDouble.h"

#include <cmath>

#include "framework/platform/YXMLItem.h"

YValueStepDouble::YValueStepDouble(const YValueLink<double>& link, double step, double min, double max)
    : YValueDouble(link, min, max), step_(step), inverseStep_(1.0 / step)
{
}

void YValueStepDouble::SetStep(double step) noexcept
{
    step_ = step;
    inverseStep_ = 1.0 / step;
}

void YValueStepDouble::LoadDefinition(YXMLItem& element)
{
    YValueDouble::LoadDefinition(element);
    if (element.HasAttribute("step"))
        SetStep(YString::ToDouble(element.GetAttribute()));
}

void YValueStepDouble::Validate()
{
    if (step_ > 0.0 && std::isfinite(step_) && std::isfinite(inverseStep_))
    {
        // With step 0.25, 0.375 is 1.5 steps and becomes 0.5, while -0.375 becomes -0.25.
        const double steps = variable_.Get() * inverseStep_;
        const double whole = std::floor(steps);
        variable_.Put((whole + (steps - whole >= 0.5 ? 1.0 : 0.0)) * step_);
    }
    variable_.MarkChanged();
    // Clamping comes last, so a bound that lies off the grid still holds.
    YValueDouble::Validate();
}
