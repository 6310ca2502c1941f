#pragma once

#include <cstdint>

// Signal windows, each multiplying a block in place by the window of the
// block's length (n = 0 .. count − 1, computed in double). A block of one
// sample is left as it is. Any thread; no allocation.
namespace sig
{
// 1 − |2n/(N−1) − 1|: 0 at both ends, 1 in the middle.
void MultiplyBartlettWindow(float* data, int32_t count) noexcept;
// 0.5 − 0.5·cos(2πn/(N−1)).
void MultiplyHannWindow(float* data, int32_t count) noexcept;
// The standard Blackman window: 0.42 − 0.5·cos(2πn/(N−1)) + 0.08·cos(4πn/(N−1)).
void MultiplyBlackmanWindow(float* data, int32_t count) noexcept;
} // namespace sig
