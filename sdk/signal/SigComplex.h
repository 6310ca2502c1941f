#pragma once

#include <cstdint>

// Primitives on interleaved complex float pairs (re, im). Counts are pairs;
// counts of 0 or less do nothing. Any thread; no allocation, no locks.
namespace sig
{
// destination = a · b (complex); destination may be a or b.
void MultiplyComplex(const float* a, const float* b, float* destination, int32_t pairs) noexcept;
// destination[k] = atan2(im, re), in −π..π.
void Phase(const float* pairs, float* destination, int32_t count) noexcept;
// destination[k] = √(re² + im²).
void Magnitude(const float* pairs, float* destination, int32_t count) noexcept;
} // namespace sig
