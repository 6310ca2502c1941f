#pragma once

#include <cstdint>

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

    static SolvimbraWidth Of(double widening) noexcept;
};

// ApplyWidening with the factors already made.
void ApplyWidth(float* left, float* right, int32_t count, const SolvimbraWidth& width) noexcept;
