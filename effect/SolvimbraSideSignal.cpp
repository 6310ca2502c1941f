#include "effect/SolvimbraSideSignal.h"

#include <cmath>

#include "framework/dsp/YAudioFilter.h"
#include "plugin/core/ParameterMath.h"
#include "sdk/signal/SigVector.h"

void MixToMonoMean(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                   float* mean) noexcept
{
    if (channelCount <= 0 || count <= 0)
        return;
    if (channelCount == 1)
        sig::Copy(channels[0] + first, mean, count);
    else
        sig::Add(channels[0] + first, channels[1] + first, mean, count);
    for (int32_t k = 2; k < channelCount; ++k)
        sig::AddInPlace(channels[k] + first, mean, count);
    sig::MultiplyConstantInPlace(float(1.0 / channelCount), mean, count);
}

void AddSideSignalOffset(float* side, int32_t count) noexcept
{
    sig::AddConstantInPlace(float(YAudioFilters::Filter<double>::kAntiDenormal), side, count);
}

SolvimbraSideSaturation::SolvimbraSideSaturation() noexcept
{
    shaper_.Setup(2, 0.0);
    shaper_.SetMix(1.0, 0.0, 0.5);
}

bool SolvimbraSideSaturation::SetAmount(double saturation) noexcept
{
    if (!(saturation - kParameterEpsilon > 0.0))
        return false;
    shaper_.SetMix(saturation, 1.0 - saturation, 0.5);
    return true;
}

void ApplySpread(YLinearRamp<float>& spread, float* side, int32_t count) noexcept
{
    if (std::fabs(spread.step) >= float(kParameterEpsilon))
        spread.MultiplyInPlace(side, count);
    else if (std::fabs(spread.start - 1.0f) >= float(kParameterEpsilon))
        sig::MultiplyConstantInPlace(spread.start, side, count);
}

void AddSideSignal(float* const* channels, int32_t channelCount, int32_t first, const float* side,
                   int32_t count) noexcept
{
    for (int32_t k = 0; k < channelCount; ++k)
    {
        float* channel = channels[k] + first;
        if (k % 2 == 0)
            sig::AddInPlace(side, channel, count);
        else
            sig::SubtractInPlace(side, channel, count);
    }
}
