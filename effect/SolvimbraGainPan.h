#pragma once

#include <cstdint>

#include "framework/dsp/YLinearRamp.h"
#include "plugin/core/YParameterMove.h"

// The output stage of the widener: a gain that may ramp across the block and,
// on a stereo pair, a panorama that moves one side into the other so that
// L + R is kept. In place; audio thread, no allocation.

// The output gain over a block, as amplitude. While the gain in dB moves it
// ramps from 10^(previous/20) in equal steps towards 10^(value/20);
// otherwise it stays at 10^(value/20). Both times the multiplier.
struct SolvimbraOutputGain
{
    YLinearRamp<double> amplitude{1.0, 0.0};
    bool moving = false; // the dB values differ

    static SolvimbraOutputGain FromDecibels(const YParameterMove& decibels, int32_t count, double multiplier) noexcept;
};

// Pan law for e ≥ 0: L' = (1 − e)·L, R' = R + e·L; for e < 0: L' = L − e·R,
// R' = (1 + e)·R; both times the gain. The panorama (a position in −1..1
// that may move across the block, plus the offset) only applies to exactly
// two channels; otherwise every channel takes the gain alone.
void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain,
                          const YParameterMove& panorama, double panOffset) noexcept;
