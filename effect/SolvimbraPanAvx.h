#pragma once

#include <cstdint>

// The moving pan law of the output stage four frames at a time in the four
// double lanes of an AVX register, each frame to the bit what the frame by
// frame law gives. Only called where the processor has AVX.
namespace SolvimbraPanAvx
{
bool Available() noexcept;

// The pan law (L' = (1 − e)·L, R' = R + e·L for e ≥ 0, else L' = L − e·R,
// R' = (1 + e)·R, both times g) over the first count − count mod 4 frames,
// with e and g ramps summed sample by sample from their starts; the starts
// are left where the next frame's values are. Returns the frames done.
// With widen, each frame first takes the width matrix (L' = kept·L +
// crossed·R, R' = kept·R + crossed·L, in single precision); left and right
// must then be apart.
int32_t PanMoving(float* left, float* right, int32_t count, double& amplitude, double amplitudeStep, double& position,
                  double positionStep, bool widen = false, float kept = 1.0f, float crossed = 0.0f) noexcept;
} // namespace SolvimbraPanAvx
