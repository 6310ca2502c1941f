/*
 * Turns the mono mean of a block into a phase-shifted side signal and adds it to the channels with
 * alternating sign. SetupBands computes the filters and loads their taps into the cascade; Process
 * then cuts the block into pieces, each mixed into the shared work buffer, filtered there and
 * added to its channels. The cascade and the high-pass state carry history from one piece to the
 * next, so the pieces must run in order.
 */
#include "effect/SolvimbraSpectral.h"

#include <algorithm>
#include <cmath>

#include "effect/SolvimbraHighPass.h"
#include "effect/SolvimbraParameters.h"
#include "effect/SolvimbraRing.h"
#include "plugin/core/ParameterMath.h"

namespace
{
constexpr double kHighestTop = 15000.0;
// An all-pass at or above half the rate is unstable.
constexpr double kHighestBandFraction = 0.499;
} // namespace

void SolvimbraSpectral::SetupBands(int32_t bandCount, double sampleRate, double minFrequencyLog, double focus, double q)
{
    // Written as a negation so that a NaN rate is turned away too.
    if (!(sampleRate > 0.0))
        return;
    const int32_t count = std::clamp(bandCount, kMinBands, kMaxBands);
    // Focus 0 gives exponent 1, an even logarithmic spacing; focus 1 gives 1/8, which lifts
    // position 0.5 to about 0.92; focus −1 gives 8, which drops it to about 0.004.
    const double exponent = std::pow(8.0, -focus);
    const double top = std::log10(std::min(kHighestTop, sampleRate / 3.0));
    const double highestBand = kHighestBandFraction * sampleRate;
    for (int32_t i = 0; i < count; ++i)
    {
        // i/count stays below 1, so the last band falls short of the top: two bands take positions
        // 0 and, at focus 0, 0.5.
        const double position = std::pow(double(i) / count, exponent);
        const double frequency =
            std::min(std::pow(10.0, position * (top - minFrequencyLog) + minFrequencyLog), highestBand);
        bands_[i].Setup(YAudioFilters::AllPass, frequency, q, 0.0, sampleRate, 1.0);
    }
    bandCount_ = count;
    cascade_.LoadTaps(bands_.data(), count);
    // A minimum frequency at or below 20 Hz needs no high-pass.
    highPassActive_ = minFrequencyLog - kParameterEpsilon > SolvimbraParameter::kLog20Hz;
    if (highPassActive_)
        SetupFirstOrderHighPass(highPass_, std::pow(10.0, minFrequencyLog), sampleRate);
}

int32_t SolvimbraSpectral::GetRingLength() const noexcept
{
    return SolvimbraRing::AllPassChain(bands_.data(), bandCount_);
}

void SolvimbraSpectral::ResetStates()
{
    cascade_.Restart();
    highPass_.RestartState(highPassState_);
}

void SolvimbraSpectral::Process(float* const* channels, int32_t sampleCount, int32_t channelCount,
                                YLinearRamp<float> spread, double saturation)
{
    Process(channels, channels, sampleCount, channelCount, spread, saturation);
}

void SolvimbraSpectral::Process(const float* const* sources, float* const* channels, int32_t sampleCount,
                                int32_t channelCount, YLinearRamp<float> spread, double saturation)
{
    if (channelCount <= 0)
        return;
    const bool saturate = saturation_.SetAmount(saturation);
    for (int32_t first = 0; first < sampleCount; first += kWorkLength)
    {
        // 2500 samples run as 1024, 1024 and 452; the spread goes by reference, so its ramp
        // continues from piece to piece.
        const int32_t count = std::min(kWorkLength, sampleCount - first);
        ProcessPiece(sources, channels, first, count, channelCount, spread, saturate);
    }
}

inline void SolvimbraSpectral::ProcessPiece(const float* const* sources, float* const* channels, int32_t first,
                                            int32_t count, int32_t channelCount, YLinearRamp<float>& spread,
                                            bool saturate)
{
    float* side = work_.data();
    // The piece's mean is complete before any channel is written, which lets sources and channels
    // be the same.
    MixToMonoMeanPlusOffset(sources, channelCount, first, count, side);
    // The high-pass adds no offset of its own: the last pass adds it.
    bool offsetPending = highPassActive_;
    // A false result leaves the side signal unfiltered, so the separate runs below can start from
    // it.
    if (highPassActive_ && count == cascade_.kTailLength && RunBandsWithHighPass(side, count))
        offsetPending = false;
    else
    {
        cascade_.Run(bandCount_, side, count);
        if (highPassActive_)
            highPass_.RunWithoutOffset(highPassState_, side, side, count);
    }
    FinishSideSignal(sources, channels, channelCount, first, side, count, spread, saturate ? &saturation_ : nullptr,
                     offsetPending);
}

bool SolvimbraSpectral::RunBandsWithHighPass(float* side, int32_t count) noexcept
{
    // The state exists once ResetStates ran; before, the plain way creates it.
    if (!highPassState_.state64f32f)
        return false;
    highPass_.LoadIPPState(highPassState_);
    sig::Biquad64f32f& highPass = *highPassState_.state64f32f;
    double taps[sig::Biquad64f32f::kTapCount];
    highPass.GetTaps(taps);
    // The tail's history must be written back after the run, or the next piece would continue from
    // stale values.
    YSectionTail tail{taps[0], taps[1], taps[2], -taps[4], -taps[5], highPass.GetHistory()};
    if (!cascade_.RunWithTail(bandCount_, side, count, tail))
        return false;
    // Read field by field, as the cascade stored them just before.
    highPass.SetHistory(tail.history);
    return true;
}
