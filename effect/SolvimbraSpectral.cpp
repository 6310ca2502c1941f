#include "effect/SolvimbraSpectral.h"

#include <algorithm>
#include <cmath>

#include "effect/SolvimbraHighPass.h"
#include "effect/SolvimbraSideSignal.h"

namespace
{
// log10(20): a minimum frequency at or below 20 Hz needs no high-pass.
constexpr double kLowestFrequencyLog = 1.3010299956639813;
constexpr double kHighestTop = 15000.0;
// An all-pass at or above half the rate is unstable.
constexpr double kHighestBandFraction = 0.499;
} // namespace

void SolvimbraSpectral::SetupBands(int32_t bandCount, double sampleRate, double minFrequencyLog, double focus, double q)
{
    if (!(sampleRate > 0.0))
        return;
    const int32_t count = std::clamp(bandCount, kMinBands, kMaxBands);
    const double exponent = std::pow(8.0, -focus);
    const double top = std::log10(std::min(kHighestTop, sampleRate / 3.0));
    const double highestBand = kHighestBandFraction * sampleRate;
    for (int32_t i = 0; i < count; ++i)
    {
        const double position = std::pow(double(i) / count, exponent);
        const double frequency =
            std::min(std::pow(10.0, position * (top - minFrequencyLog) + minFrequencyLog), highestBand);
        bands_[i].Setup(YAudioFilters::AllPass, frequency, q, 0.0, sampleRate, 1.0);
    }
    bandCount_ = count;
    highPassActive_ = minFrequencyLog - 1e-20 > kLowestFrequencyLog;
    if (highPassActive_)
        SetupFirstOrderHighPass(highPass_, std::pow(10.0, minFrequencyLog), sampleRate);
}

void SolvimbraSpectral::PrepareStates(YAudioFilters::FilterState* states) const
{
    for (int32_t i = 0; i < kMaxBands; ++i)
        bands_[i].LoadIPPState(states[i]);
    highPass_.LoadIPPState(states[kHighPassState]);
}

void SolvimbraSpectral::Process(YAudioFilters::FilterState* states, float* const* channels, int32_t sampleCount,
                                int32_t channelCount, float spreadStart, float spreadStep, double saturation)
{
    if (channelCount <= 0)
        return;
    const bool saturate = saturation_.SetAmount(saturation);
    SolvimbraSpreadRamp spread(spreadStart, spreadStep);
    for (int32_t first = 0; first < sampleCount; first += kWorkLength)
    {
        const int32_t count = std::min(kWorkLength, sampleCount - first);
        ProcessPiece(states, channels, first, count, channelCount, spread, saturate);
    }
}

void SolvimbraSpectral::ProcessPiece(YAudioFilters::FilterState* states, float* const* channels, int32_t first,
                                     int32_t count, int32_t channelCount, SolvimbraSpreadRamp& spread, bool saturate)
{
    float* side = work_.data();
    MixToMonoMean(channels, channelCount, first, count, side);
    AddSideSignalOffset(side, count);
    for (int32_t i = 0; i < bandCount_; ++i)
    {
        bands_[i].LoadIPPState(states[i]);
        states[i].state64f32f->Filter(side, side, count);
        AddSideSignalOffset(side, count);
    }
    if (highPassActive_)
    {
        highPass_.LoadIPPState(states[kHighPassState]);
        states[kHighPassState].state64f32f->Filter(side, side, count);
        AddSideSignalOffset(side, count);
    }
    if (saturate)
        saturation_.Apply(side, count);
    spread.Apply(side, count);
    AddSideSignal(channels, channelCount, first, side, count);
}
