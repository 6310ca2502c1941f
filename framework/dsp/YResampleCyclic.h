#pragma once

#include <cstdint>

// Reads count points of one cycle of n source samples at positions j · step,
// the source indices taken modulo n: linearly, or with cubic set through the
// Catmull-Rom spline over the four neighbouring samples. Any thread.
void ResampleCyclic(const float* source, int32_t n, float* out, int32_t count, bool cubic, double step) noexcept;
