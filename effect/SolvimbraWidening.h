#pragma once

#include <cmath>
#include <cstdint>

#include "plugin/core/ParameterMath.h"

// The mid/side width matrix: the side signal (L − R)/2 is multiplied by
// 1 + widening while the mid signal is kept; −1 gives mono, 0 leaves the
// pair as it is. In place; audio thread, no allocation.
void ApplyWidening(float* left, float* right, int32_t count, double widening) noexcept;

// The matrix's factors in single precision: L' = kept·L + crossed·R and
// R' = kept·R + crossed·L. Off where ApplyWidening leaves the pair.
struct SolvimbraWidth
{
    float kept = 1.0f;
    float crossed = 0.0f;
    bool on = false;

    // Inline, so that the effect builds the factors where it uses them each
    // call instead of receiving them through the stack.
    static SolvimbraWidth Of(double widening) noexcept
    {
        if (!(std::fabs(widening) >= kParameterEpsilon))
            return {};
        return {float((widening + 2.0) / 2.0), float(-widening / 2.0), true};
    }
};

// ApplyWidening with the factors already made.
void ApplyWidth(float* left, float* right, int32_t count, const SolvimbraWidth& width) noexcept;
