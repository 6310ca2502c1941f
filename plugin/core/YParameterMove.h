#pragma once

#include <cmath>
#include <cstdint>

#include "framework/dsp/YLinearRamp.h"
#include "plugin/core/ParameterMath.h"

// A float parameter's move over one block: from the previous value, where the
// block's ramp starts, to the value. Any thread.
struct YParameterMove
{
    double previous = 0.0;
    double value = 0.0;

    bool IsMoving() const noexcept { return std::fabs(value - previous) >= kParameterEpsilon; }

    // The ramp over count samples: from the previous value in equal steps
    // that reach the value one step after the last sample; steady at the
    // value when the parameter does not move.
    YLinearRamp<double> RampOver(int32_t count) const noexcept
    {
        if (!IsMoving())
            return {value, 0.0};
        return {previous, count > 0 ? (value - previous) / count : 0.0};
    }
};
