#pragma once

#include <cstdint>

// The mid/side width matrix: the side signal (L − R)/2 is multiplied by
// 1 + widening while the mid signal is kept; −1 gives mono, 0 leaves the
// pair as it is. In place; audio thread, no allocation.
void ApplyWidening(float* left, float* right, int32_t count, double widening) noexcept;
