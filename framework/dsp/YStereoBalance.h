#pragma once

#include <cstdint>

// Gain and stereo balance of a block with constant settings. Balance runs
// from −1 (fully left) to +1 (fully right) and moves one side's signal into
// the other instead of only attenuating it. Inputs and outputs may be the
// same arrays. Audio thread; no allocation.

// Writes count samples of each output.
void ApplyBalance(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
                  float balance) noexcept;
// Adds the same results to the outputs.
void ApplyBalanceAdd(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                     float gain, float balance) noexcept;
