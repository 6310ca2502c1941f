#pragma once

#include "framework/values/YValueNumber.h"
#include "framework/values/YValueStepDouble.h"

// A morph position 0..15 between the signal generator's shapes, shown by the
// shape names (the plain number until the DSP library installs its names).
class YValueSignalGeneratorShape final : public YValueDouble
{
public:
    using YValueDouble::YValueDouble;

    YString FormatText() const override;
    // The shape at x of the whole 0..15 morph range, whatever the value's range.
    YContent GetContentAt(double x) const override;
};

// The same position snapped to a grid of the step size, as the signal
// generator editor's main shape control edits it (step 0.01).
class YValueSignalGeneratorShapeStep final : public YValueStepDouble
{
public:
    using YValueStepDouble::YValueStepDouble;

    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
};
