#pragma once

#include <cstdint>

#include "framework/dsp/YLinearRamp.h"
#include "framework/dsp/YWaveShaper.h"

// The steps that both stereo generators share: the mono mean of a block, the
// anti-denormal offset, the saturation, the spread, and adding the side
// signal to the even channels while subtracting it from the odd ones. Audio
// thread; no allocation.

// mean[i] = (Σ channels[k][first + i]) · (1/channelCount).
void MixToMonoMean(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                   float* mean) noexcept;

// MixToMonoMean followed by AddSideSignalOffset, in one pass.
void MixToMonoMeanPlusOffset(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                             float* mean) noexcept;

// Adds the filters' anti-denormal offset to every sample, as the filter
// sections add it to their own output: a side signal carries it into and
// out of every recursive stage.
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

// Multiplies the side signal by the spread: sample by sample while the
// spread moves (the ramp advances, so the next piece of the block goes on
// from there), by the constant otherwise; a steady spread of 1 leaves it.
void ApplySpread(YLinearRamp<float>& spread, float* side, int32_t count) noexcept;

// channels[k][first + i] = sources[k][first + i] + side[i] for even k,
// − side[i] for odd k. sources may be channels (in place); otherwise no
// source overlaps a channel.
void AddSideSignal(const float* const* sources, float* const* channels, int32_t channelCount, int32_t first,
                   const float* side, int32_t count) noexcept;

// The last steps of a side signal, each sample through the same operations
// in the same order as the single steps: AddSideSignalOffset when
// offsetPending, the saturation when one is given, ApplySpread, then
// AddSideSignal; a steady spread without saturation takes one pass over a
// stereo pair. The side signal is scratch afterwards.
void FinishSideSignal(const float* const* sources, float* const* channels, int32_t channelCount, int32_t first,
                      float* side, int32_t count, YLinearRamp<float>& spread, const SolvimbraSideSaturation* saturation,
                      bool offsetPending) noexcept;
