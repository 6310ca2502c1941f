#pragma once

#include <cstdint>

// The output stage of the widener: a gain that may ramp across the block and,
// on a stereo pair, a panorama that moves one side into the other so that
// L + R is kept. In place; audio thread, no allocation.

// The amplitude of a gain in dB that moves from previousDb to valueDb over a
// block: starts at 10^(previous/20) and steps linearly towards 10^(value/20).
struct SolvimbraGainRamp
{
    double start = 1.0;
    double step = 0.0;
    bool moving = false;

    static SolvimbraGainRamp FromDecibels(double previousDb, double valueDb, int32_t count, double multiplier) noexcept;
};

// A panorama position in −1..1 that moves from previous to value over a block.
struct SolvimbraPanMove
{
    double previous = 0.0;
    double value = 0.0;
    double offset = 0.0;
};

// Pan law for e ≥ 0: L' = (1 − e)·L, R' = R + e·L; for e < 0: L' = L − e·R,
// R' = (1 + e)·R; both times the gain. The pan only applies to exactly two
// channels; otherwise every channel takes the gain alone.
void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraGainRamp& gain,
                          const SolvimbraPanMove& pan) noexcept;
