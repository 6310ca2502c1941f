#include "effect/SolvimbraComb.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "effect/SolvimbraHighPass.h"
#include "effect/SolvimbraSideSignal.h"

namespace
{
constexpr double kLowestFrequency = 20.0;

void ReserveLength(YAudioFilters::Delay<float>& delay, int32_t longest)
{
    if (delay.GetLength() == 0 && longest > 1)
        delay.SetDelay(longest);
}
} // namespace

int32_t SolvimbraComb::RoundLength(double x) noexcept
{
    if (!(x > double(INT_MIN) && x < double(INT_MAX)))
        return x > 0.0 ? INT_MAX : 0; // out of range or NaN
    const double whole = std::floor(x);
    return int32_t(whole) + (x - whole >= 0.5 ? 1 : 0);
}

void SolvimbraComb::Setup(double sampleRate, double frequency, double secondaryRatio, double minFrequency) noexcept
{
    primaryDelay_ = RoundLength(sampleRate / frequency);
    secondaryDelay_ = RoundLength(primaryDelay_ * secondaryRatio);
    if (secondaryDelay_ <= 0)
        secondaryDelay_ = 1;
    highPassActive_ = minFrequency - 1e-20 > kLowestFrequency;
    if (highPassActive_)
        SetupFirstOrderHighPass(highPass_, minFrequency, sampleRate);
}

void SolvimbraComb::SetDelays(SolvimbraCombDelayPair& pair, int32_t longestPrimary, int32_t longestSecondary) const
{
    ReserveLength(pair.delays[0], longestPrimary);
    ReserveLength(pair.delays[1], longestSecondary);
    pair.delays[0].SetDelay(primaryDelay_);
    pair.delays[1].SetDelay(secondaryDelay_);
}

void SolvimbraComb::PrepareState(SolvimbraCombDelayPair& pair) const
{
    highPass_.LoadIPPState(pair.highPassState);
}

void SolvimbraComb::Process(SolvimbraCombDelayPair& pair, float* const* channels, int32_t sampleCount,
                            int32_t channelCount, float spreadStart, float spreadStep, float depthStart,
                            float depthStep, double saturation)
{
    if (channelCount <= 0)
        return;
    const bool saturate = saturation_.SetAmount(saturation);
    SolvimbraSpreadRamp spread(spreadStart, spreadStep);
    Depth depth{depthStart, depthStep};
    // Without a secondary depth the second line is not run and keeps its content.
    const bool secondary = std::fabs(depthStart) >= 1e-20f || std::fabs(depthStep) >= 1e-20f;
    for (int32_t first = 0; first < sampleCount; first += kWorkLength)
    {
        const int32_t count = std::min(kWorkLength, sampleCount - first);
        ProcessPiece(pair, channels, first, count, channelCount, spread, secondary ? &depth : nullptr, saturate);
    }
}

void SolvimbraComb::ProcessPiece(SolvimbraCombDelayPair& pair, float* const* channels, int32_t first, int32_t count,
                                 int32_t channelCount, SolvimbraSpreadRamp& spread, Depth* depth, bool saturate)
{
    float* side = workA_.data();
    MixToMonoMean(channels, channelCount, first, count, side);
    pair.delays[0].ProcessInPlace(side, count);
    if (depth)
    {
        float* echo = workB_.data();
        pair.delays[1].Process(side, echo, count);
        for (int32_t j = 0; j < count; ++j)
        {
            side[j] -= depth->value * echo[j];
            depth->value += depth->step;
        }
    }
    if (highPassActive_)
    {
        AddSideSignalOffset(side, count);
        highPass_.LoadIPPState(pair.highPassState);
        pair.highPassState.state64f32f->Filter(side, side, count);
        AddSideSignalOffset(side, count);
    }
    if (saturate)
        saturation_.Apply(side, count);
    spread.Apply(side, count);
    AddSideSignal(channels, channelCount, first, side, count);
}
