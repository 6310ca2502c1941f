#pragma once

#include <cstdint>

// A value that moves in equal steps across a block: start at the first
// sample, start + step at the next, and so on. Every stage that ramps a
// parameter over a block (or over the pieces of one) carries one and
// advances it sample by sample, so a block cut into pieces continues where
// the last piece stopped. The sum accumulates in T: a float ramp and a double
// ramp give the float or double sums their users are written against.
// Owner's thread; no allocation.
template <class T>
struct YLinearRamp
{
    T start = T(0);
    T step = T(0);

    // The value at the current sample; the ramp then moves on by one step.
    constexpr T Next() noexcept
    {
        const T value = start;
        start += step;
        return value;
    }

    // Moves on by count samples at once (start += step·count), as a ramp
    // applied at the boundaries of a block's pieces does.
    constexpr void AdvanceBy(int32_t count) noexcept { start += step * T(count); }

    // The same ramp in the opposite direction (start and step negated).
    constexpr YLinearRamp Negated() const noexcept { return {-start, -step}; }

    // The ramp in another precision (each field converted once).
    template <class U>
    constexpr YLinearRamp<U> As() const noexcept
    {
        return {U(start), U(step)};
    }

    // samples[i] *= the ramp's value at sample i, for count samples; the ramp
    // ends one step after the last sample.
    void MultiplyInPlace(T* samples, int32_t count) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            samples[i] *= Next();
    }
};
