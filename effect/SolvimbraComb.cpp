/*
 * Derives a delayed side signal from the mono mean of the channels and mixes it back with opposite
 * signs. Setup only computes lengths and coefficients; SetDelays hands the lengths to the delay
 * lines, and must follow ResetState too, which leaves them empty. Process cuts a block into pieces
 * that fit the work buffer, and each piece passes the primary line, the optional echo, the
 * optional high-pass and the final mix. The lines, the filter state and the two ramps carry over
 * from piece to piece, so the cuts leave no seam.
 */
#include "effect/SolvimbraComb.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "effect/SolvimbraHighPass.h"
#include "effect/SolvimbraRing.h"
#include "plugin/core/ParameterMath.h"

namespace
{
constexpr double kLowestFrequency = 20.0;

// Grows the room only: a set-up at a higher rate widens it even while the
// line runs, the same longest again allocates nothing.
void ReserveLength(YAudioFilters::Delay<float>& delay, int32_t longest)
{
    // A line of length 0 or 1 asks for no room here.
    if (longest > 1)
        delay.Reserve(longest);
}
} // namespace

int32_t SolvimbraComb::RoundLength(double x) noexcept
{
    // The negated test catches NaN as well, which then fails the second comparison and gives 0;
    // the cast below thus only sees values inside the int32 range.
    if (!(x > double(INT_MIN) && x < double(INT_MAX)))
        return x > 0.0 ? INT_MAX : 0; // out of range or NaN
    return int32_t(RoundHalfUp(x));
}

void SolvimbraComb::Setup(double sampleRate, double frequency, double secondaryRatio, double minFrequency) noexcept
{
    primaryDelay_ = RoundLength(sampleRate / frequency);
    // The ratio applies to the rounded primary delay. At 48000 Hz and 100 Hz the primary is 480
    // samples, and a ratio of 0.25 gives 120; a ratio of 0.001 gives 0.48, which rounds to 0 and
    // is raised to 1.
    secondaryDelay_ = RoundLength(primaryDelay_ * secondaryRatio);
    if (secondaryDelay_ <= 0)
        secondaryDelay_ = 1;
    // The epsilon keeps a minimum of 20 Hz that comes out of a power of ten slightly too high from
    // switching the filter on.
    highPassActive_ = minFrequency - kParameterEpsilon > kLowestFrequency;
    if (highPassActive_)
        SetupFirstOrderHighPass(highPass_, minFrequency, sampleRate);
}

int32_t SolvimbraComb::GetRingLength() const noexcept
{
    // Summed in 64 bits because each delay alone can be as large as INT_MAX; the result is then
    // capped to that.
    const int64_t ring =
        int64_t(primaryDelay_) + secondaryDelay_ + (highPassActive_ ? SolvimbraRing::FirstOrder(highPass_) : 0);
    return int32_t(std::min<int64_t>(ring, INT_MAX));
}

void SolvimbraComb::SetDelays(int32_t longestPrimary, int32_t longestSecondary)
{
    ReserveLength(primaryLine_, longestPrimary);
    ReserveLength(secondaryLine_, longestSecondary);
    primaryLine_.SetDelay(primaryDelay_);
    secondaryLine_.SetDelay(secondaryDelay_);
}

void SolvimbraComb::ResetState()
{
    highPass_.RestartState(highPassState_);
    primaryLine_.Restart();
    secondaryLine_.Restart();
}

void SolvimbraComb::Process(float* const* channels, int32_t sampleCount, int32_t channelCount,
                            YLinearRamp<float> spread, YLinearRamp<float> depth, double saturation)
{
    if (channelCount <= 0)
        return;
    const bool saturate = saturation_.SetAmount(saturation);
    // Without a secondary depth the second line is not run and keeps its content.
    const bool secondary =
        std::fabs(depth.start) >= float(kParameterEpsilon) || std::fabs(depth.step) >= float(kParameterEpsilon);
    // A block of 2500 samples runs as pieces of 1024, 1024 and 452.
    for (int32_t first = 0; first < sampleCount; first += kWorkLength)
    {
        const int32_t count = std::min(kWorkLength, sampleCount - first);
        // Both ramps go in by reference or pointer, so each piece continues where the one before
        // stopped.
        ProcessPiece(channels, first, count, channelCount, spread, secondary ? &depth : nullptr, saturate);
    }
}

void SolvimbraComb::SubtractEcho(float* side, int32_t count, YLinearRamp<float>& depth) noexcept
{
    // A piece takes its echo before its own samples change; later pieces
    // read samples that have not changed yet.
    float echo[kEchoPiece];
    for (int32_t done = 0; done < count; done += kEchoPiece)
    {
        const int32_t length = std::min(kEchoPiece, count - done);
        float* piece = side + done;
        secondaryLine_.Process(piece, echo, length);
        for (int32_t j = 0; j < length; ++j)
            piece[j] -= depth.Next() * echo[j];
    }
}

void SolvimbraComb::ProcessPiece(float* const* channels, int32_t first, int32_t count, int32_t channelCount,
                                 YLinearRamp<float>& spread, YLinearRamp<float>* depth, bool saturate)
{
    float* side = work_.data();
    MixToMonoMean(channels, channelCount, first, count, side);
    // The echo is taken from the side signal after this delay, which is why it arrives after the
    // sum of both delays.
    primaryLine_.ProcessInPlace(side, count);
    if (depth)
        SubtractEcho(side, count, *depth);
    if (highPassActive_)
    {
        // The filter run below adds no offset itself, so the offset has to be in the signal
        // beforehand. The last argument of FinishSideSignal says whether this branch was taken.
        AddSideSignalOffset(side, count);
        highPass_.RunWithoutOffset(highPassState_, side, side, count);
    }
    FinishSideSignal(channels, channels, channelCount, first, side, count, spread, saturate ? &saturation_ : nullptr,
                     highPassActive_);
}
