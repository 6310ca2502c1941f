#include "effect/SolvimbraGainPan.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YStereoBalance.h"
#include "plugin/core/ParameterMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
double DecibelsToAmplitude(double decibels) noexcept
{
    return std::pow(10.0, decibels / 20.0);
}

void Pan(float& left, float& right, double position, double gain) noexcept
{
    const double l = left;
    const double r = right;
    if (position >= 0.0)
    {
        left = float((1.0 - position) * l * gain);
        right = float((r + position * l) * gain);
    }
    else
    {
        left = float((l - position * r) * gain);
        right = float((1.0 + position) * r * gain);
    }
}

// The position starts at the previous value plus the offset; the whole move is
// limited so that the position never leaves −1..1.
YLinearRamp<double> PanRamp(const YParameterMove& pan, double offset, int32_t count) noexcept
{
    const double position = std::clamp(pan.previous + offset, -1.0, 1.0);
    double move = pan.value - pan.previous;
    move = move > 0.0 ? std::min(move, 1.0 - position) : std::max(move, -1.0 - position);
    return {position, move / count};
}

void PanMoving(float* left, float* right, int32_t count, YLinearRamp<double> amplitude,
               YLinearRamp<double> position) noexcept
{
    for (int32_t i = 0; i < count; ++i)
    {
        const double e = position.Next();
        Pan(left[i], right[i], e, amplitude.Next());
    }
}

void GainOnly(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain) noexcept
{
    if (!gain.moving && std::fabs(gain.amplitude.start - 1.0) < kParameterEpsilon)
        return;
    for (int32_t k = 0; k < channelCount; ++k)
    {
        float* channel = channels[k];
        if (!gain.moving)
        {
            sig::MultiplyConstantInPlace(float(gain.amplitude.start), channel, count);
            continue;
        }
        // A ramp of its own per channel, accumulated in single precision.
        YLinearRamp<float> amplitude = gain.amplitude.As<float>();
        amplitude.MultiplyInPlace(channel, count);
    }
}
} // namespace

SolvimbraOutputGain SolvimbraOutputGain::FromDecibels(const YParameterMove& decibels, int32_t count,
                                                      double multiplier) noexcept
{
    SolvimbraOutputGain gain;
    if (decibels.IsMoving() && count > 0)
    {
        const double start = DecibelsToAmplitude(decibels.previous);
        gain.amplitude = {start * multiplier, (DecibelsToAmplitude(decibels.value) - start) / count * multiplier};
        gain.moving = true;
    }
    else
        gain.amplitude = {DecibelsToAmplitude(decibels.value) * multiplier, 0.0};
    return gain;
}

void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain,
                          const YParameterMove& panorama, double panOffset) noexcept
{
    if (count <= 0)
        return;
    if (channelCount == 2)
    {
        if (panorama.IsMoving())
        {
            PanMoving(channels[0], channels[1], count, gain.amplitude, PanRamp(panorama, panOffset, count));
            return;
        }
        const double position = std::clamp(panorama.value + panOffset, -1.0, 1.0);
        if (std::fabs(position) >= kParameterEpsilon)
        {
            if (gain.moving)
                PanMoving(channels[0], channels[1], count, gain.amplitude, {position, 0.0});
            else
                ApplyBalance(channels[0], channels[1], channels[0], channels[1], count, float(gain.amplitude.start),
                             float(position));
            return;
        }
    }
    GainOnly(channels, channelCount, count, gain);
}
