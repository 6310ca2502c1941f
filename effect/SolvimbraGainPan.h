#pragma once

#include <cstdint>

#include "framework/dsp/YLinearRamp.h"
#include "plugin/core/YParameterMove.h"

struct SolvimbraWidth;

// The output stage of the widener: a gain that may ramp across the block and,
// on a stereo pair, a panorama that moves one side into the other so that
// L + R is kept. In place; audio thread, no allocation.

// 10^(dB/20), remembering the last two conversions: a gain that moves
// piece after piece starts each piece where the one before ended, and a
// steady one asks for the same value again. The owner's thread.
class SolvimbraDecibelConverter
{
public:
    double ToAmplitude(double decibels) noexcept;

private:
    double decibels_[2] = {0.0, 0.0};
    double amplitudes_[2] = {1.0, 1.0}; // 10^(0/20)
    int32_t newest_ = 0;
};

// The output gain over a block, as amplitude. While the gain in dB moves it
// ramps from 10^(previous/20) in equal steps towards 10^(value/20);
// otherwise it stays at 10^(value/20). Both times the multiplier.
struct SolvimbraOutputGain
{
    YLinearRamp<double> amplitude{1.0, 0.0};
    bool moving = false; // the dB values differ

    static SolvimbraOutputGain FromDecibels(YParameterMove decibels, int32_t count, double multiplier) noexcept;
    static SolvimbraOutputGain FromDecibels(YParameterMove decibels, int32_t count, double multiplier,
                                            SolvimbraDecibelConverter& converter) noexcept;
};

// Pan law for e ≥ 0: L' = (1 − e)·L, R' = R + e·L; for e < 0: L' = L − e·R,
// R' = (1 + e)·R; both times the gain. The panorama (a position in −1..1
// that may move across the block, plus the offset) only applies to exactly
// two channels; otherwise every channel takes the gain alone.
void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain,
                          YParameterMove panorama, double panOffset) noexcept;

// The width matrix on the first two channels, then ApplyGainAndPanorama, to
// the same bits; a moving pan law over a pair apart takes both in one pass.
void ApplyWidthGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraWidth& width,
                               const SolvimbraOutputGain& gain, YParameterMove panorama, double panOffset) noexcept;
