#pragma once

#include <cmath>
#include <cstdint>

#include "framework/dsp/YAntiDenormal.h"

// Small numeric rules shared by the DSP blocks and the plug-in's processing.

// The nearest integer with halves rounded up: floor(v) + 1 when the fraction
// is at least 0.5, else floor(v).
inline double RoundHalfUp(double v) noexcept
{
    const double f = std::floor(v);
    return v - f >= 0.5 ? f + 1.0 : f;
}

// The repeat count of the repeating envelope shapes: nint(c² · 64).
inline int32_t RepeatCountOf(double c) noexcept
{
    const double n = RoundHalfUp(c * c * 64.0);
    if (!(n >= 0.0)) // not a number
        return 0;
    return n > 1e6 ? 1000000 : int32_t(n); // c is -1..1; the cap keeps bad data harmless
}

// Doubles closer than this count as equal (settings, envelope geometry, times
// and gains).
inline constexpr double kEpsilon = 1e-20;
