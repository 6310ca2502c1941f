#pragma once

#include "framework/values/YValueNumber.h"

// A real value snapped to a grid of the step size (half a step rounds up).
class YValueStepDouble : public YValueDouble
{
public:
    YValueStepDouble(const YValueLink<double>& link, double step, double min, double max);

    // The base definition, then "step".
    void LoadDefinition(YXMLItem& element) override;
    // Snaps (always marking the value changed), then clamps. A step that is
    // not a positive finite number snaps nothing.
    void Validate() override;

    double GetStep() const noexcept { return step_; }
    double GetInverseStep() const noexcept { return inverseStep_; }

private:
    void SetStep(double step) noexcept;

    double step_;
    double inverseStep_;
};
