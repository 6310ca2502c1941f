#pragma once

#include <cstdint>

#include "framework/dsp/YWaveShaper.h"

// The steps that both stereo generators share: the mono mean of a block, the
// anti-denormal offset, the saturation, the spread ramp, and adding the side
// signal to the even channels while subtracting it from the odd ones. Audio
// thread; no allocation.

// Offset added to a side signal around every recursive stage.
constexpr float kSideSignalOffset = float(1.0000000036274937e-15);

// mean[i] = (Σ channels[k][first + i]) · (1/channelCount).
void MixToMonoMean(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                   float* mean) noexcept;

void AddSideSignalOffset(float* side, int32_t count) noexcept;

// The saturation of a side signal: shape 2 without a knee, mixed wet by the
// amount against the dry signal, with an even-harmonic term.
class SolvimbraSideSaturation
{
public:
    SolvimbraSideSaturation() noexcept;
    // Sets the amount for a block; false when it is off (zero).
    bool SetAmount(double saturation) noexcept;
    void Apply(float* side, int32_t count) const noexcept { shaper_.Apply(side, count); }

private:
    YWaveShaper shaper_;
};

// A spread that moves by step per sample; continues across pieces of a block.
struct SolvimbraSpreadRamp
{
    float value;
    float step;
    bool moving; // |step| ≥ 1e-20 at the start of the block

    SolvimbraSpreadRamp(float start, float stepPerSample) noexcept;
    // Multiplies the side signal by the spread and advances it.
    void Apply(float* side, int32_t count) noexcept;
};

// channels[k][first + i] += side[i] for even k, −= side[i] for odd k.
void AddSideSignal(float* const* channels, int32_t channelCount, int32_t first, const float* side,
                   int32_t count) noexcept;
