#pragma once

#include <cmath>
#include <cstdint>

#include "framework/dsp/YDspMath.h"

// Small numeric rules shared by the parameter record, its persistence and its
// randomisation (RoundHalfUp comes with the DSP rules). Any thread.

// Doubles closer than this count as equal.
inline constexpr double kParameterEpsilon = 1e-20;

// The value limited to [minimum, maximum]; a NaN passes through.
template <class T>
constexpr T ClampToRange(T value, T minimum, T maximum) noexcept
{
    if (value < minimum)
        return minimum;
    return value > maximum ? maximum : value;
}

// (value - minimum) / (maximum - minimum), or 0 for an empty range.
inline double FractionOfRange(double value, double minimum, double maximum) noexcept
{
    const double range = maximum - minimum;
    if (!(std::fabs(range) >= kParameterEpsilon))
        return 0.0;
    return (value - minimum) / range;
}

// A position limited to 0..1; NaN reads as 0.
constexpr double ClampPosition(double x) noexcept
{
    return x >= 0.0 ? (x > 1.0 ? 1.0 : x) : 0.0;
}

// A fraction of the range (0..1) as a normalised position through the curve
// (0 linear, 1 square, 2 fourth power), and back.
inline double NormalizedFromFraction(double fraction, int32_t curve) noexcept
{
    if (curve == 1)
        return std::sqrt(fraction);
    if (curve == 2)
        return std::sqrt(std::sqrt(fraction));
    return fraction;
}

inline double FractionFromNormalized(double position, int32_t curve) noexcept
{
    if (curve == 1)
        return position * position;
    if (curve == 2)
        return (position * position) * (position * position);
    return position;
}
