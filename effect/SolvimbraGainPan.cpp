#include "effect/SolvimbraGainPan.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YStereoBalance.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr double kZero = 1e-20;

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

void PanMoving(float* left, float* right, int32_t count, const SolvimbraGainRamp& gain,
               const SolvimbraPanMove& pan) noexcept
{
    double position = std::clamp(pan.previous + pan.offset, -1.0, 1.0);
    double move = pan.value - pan.previous;
    move = move > 0.0 ? std::min(move, 1.0 - position) : std::max(move, -1.0 - position);
    const double positionStep = move / count;
    double amplitude = gain.start;
    for (int32_t i = 0; i < count; ++i)
    {
        Pan(left[i], right[i], position, amplitude);
        position += positionStep;
        amplitude += gain.step;
    }
}

void PanSteadyWithGainRamp(float* left, float* right, int32_t count, const SolvimbraGainRamp& gain,
                           double position) noexcept
{
    double amplitude = gain.start;
    for (int32_t i = 0; i < count; ++i)
    {
        Pan(left[i], right[i], position, amplitude);
        amplitude += gain.step;
    }
}

void GainOnly(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraGainRamp& gain) noexcept
{
    if (!gain.moving && std::fabs(gain.start - 1.0) < kZero)
        return;
    for (int32_t k = 0; k < channelCount; ++k)
    {
        float* channel = channels[k];
        if (!gain.moving)
        {
            sig::MultiplyConstantInPlace(float(gain.start), channel, count);
            continue;
        }
        float amplitude = float(gain.start);
        const float step = float(gain.step);
        for (int32_t i = 0; i < count; ++i)
        {
            channel[i] *= amplitude;
            amplitude += step;
        }
    }
}
} // namespace

SolvimbraGainRamp SolvimbraGainRamp::FromDecibels(double previousDb, double valueDb, int32_t count,
                                                  double multiplier) noexcept
{
    SolvimbraGainRamp ramp;
    if (std::fabs(valueDb - previousDb) >= kZero && count > 0)
    {
        const double start = DecibelsToAmplitude(previousDb);
        ramp.start = start * multiplier;
        ramp.step = (DecibelsToAmplitude(valueDb) - start) / count * multiplier;
        ramp.moving = true;
    }
    else
        ramp.start = DecibelsToAmplitude(valueDb) * multiplier;
    return ramp;
}

void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraGainRamp& gain,
                          const SolvimbraPanMove& pan) noexcept
{
    if (count <= 0)
        return;
    if (channelCount == 2)
    {
        if (std::fabs(pan.value - pan.previous) >= kZero)
        {
            PanMoving(channels[0], channels[1], count, gain, pan);
            return;
        }
        const double position = std::clamp(pan.value + pan.offset, -1.0, 1.0);
        if (std::fabs(position) >= kZero)
        {
            if (gain.moving)
                PanSteadyWithGainRamp(channels[0], channels[1], count, gain, position);
            else
                ApplyBalance(channels[0], channels[1], channels[0], channels[1], count, float(gain.start),
                             float(position));
            return;
        }
    }
    GainOnly(channels, channelCount, count, gain);
}
