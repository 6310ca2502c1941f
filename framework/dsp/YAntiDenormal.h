#pragma once

// The tiny offset added to samples, states and filter coefficients so that
// recursive stages never decay into denormals (about −300 dB, far below any
// audible level). Float, as the samples are; double sums take it widened.
inline constexpr float kAntiDenormal = 1e-15f;
