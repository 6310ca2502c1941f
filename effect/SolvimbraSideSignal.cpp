/*
 * Carries the side signal from input to output: the channels are averaged to mono, and later the
 * processed side signal is added to the even channels and subtracted from the odd ones.
 * FinishSideSignal runs the closing steps in a fixed order: offset, saturation, spread, then the
 * addition. Where the spread is steady it folds offset, scale and addition into one of four
 * template instances.
 */
#include "effect/SolvimbraSideSignal.h"

#include <emmintrin.h>

#include <cmath>

#include "framework/dsp/YAudioFilter.h"
#include "plugin/core/ParameterMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr float kSideOffset = float(YAudioFilters::Filter<double>::kAntiDenormal);

// Σ channels · (1/channelCount), the offset added after when PlusOffset: each
// sample takes the operations of the pass-by-pass helpers (sig::Add of the
// first two channels, then each further one added, the scale, the offset) in
// their order, four samples to an SSE2 register.
template <bool PlusOffset>
void MeanOfChannels(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                    float* mean) noexcept
{
    // Guards the read of channels[0] and the division by channelCount; mean is left as it was.
    if (channelCount <= 0 || count <= 0)
        return;
    // A pair's scale, 1/2, needs no division.
    const float scale = channelCount == 2 ? 0.5f : float(1.0 / channelCount);
    const __m128 scaleFour = _mm_set1_ps(scale);
    const __m128 offsetFour = _mm_set1_ps(kSideOffset);
    const auto finishFour = [&](__m128 sum) noexcept
    {
        sum = _mm_mul_ps(sum, scaleFour);
        return PlusOffset ? _mm_add_ps(sum, offsetFour) : sum;
    };
    const auto finishOne = [&](float sum) noexcept
    {
        sum = sum * scale;
        return PlusOffset ? sum + kSideOffset : sum;
    };
    const float* a = channels[0] + first;
    int32_t i = 0;
    if (channelCount == 2)
    {
        const float* b = channels[1] + first;
        for (; i + 4 <= count; i += 4)
            _mm_storeu_ps(mean + i, finishFour(_mm_add_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i))));
        // The last up to three samples take the same operations in the same order, so a sample's
        // result does not depend on how the block is split.
        for (; i < count; ++i)
            mean[i] = finishOne(a[i] + b[i]);
        return;
    }
    for (; i + 4 <= count; i += 4)
    {
        // Three channels of 0.3, 0.6 and 0.9 sum to 1.8 and give 0.6; a single channel skips the
        // inner loop and is scaled by 1.
        __m128 sum = _mm_loadu_ps(a + i);
        for (int32_t k = 1; k < channelCount; ++k)
            sum = _mm_add_ps(sum, _mm_loadu_ps(channels[k] + first + i));
        _mm_storeu_ps(mean + i, finishFour(sum));
    }
    for (; i < count; ++i)
    {
        float sum = a[i];
        for (int32_t k = 1; k < channelCount; ++k)
            sum = sum + channels[k][first + i];
        mean[i] = finishOne(sum);
    }
}

// AddSideSignal of (side + offset when Offset) · scale when Scale. A stereo
// pair takes it in one pass; each frame writes the left channel before it
// reads the right source, so a pair given as one channel twice gets both in
// turn.
template <bool Offset, bool Scale>
void AddSteadySideSignal(const float* const* sources, float* const* channels, int32_t channelCount, int32_t first,
                         float* side, int32_t count, float scale) noexcept
{
    const __m128 offsetFour = _mm_set1_ps(kSideOffset);
    const __m128 scaleFour = _mm_set1_ps(scale);
    // Leaves side itself unwritten, so after the stereo path the buffer still holds the signal
    // without offset or scale.
    const auto sideFour = [&](int32_t i) noexcept
    {
        __m128 value = _mm_loadu_ps(side + i);
        if (Offset)
            value = _mm_add_ps(value, offsetFour);
        return Scale ? _mm_mul_ps(value, scaleFour) : value;
    };
    const auto sideOne = [&](int32_t i) noexcept
    {
        float value = side[i];
        if (Offset)
            value = value + kSideOffset;
        return Scale ? value * scale : value;
    };
    int32_t i = 0;
    if (channelCount == 2)
    {
        const float* leftSource = sources[0] + first;
        const float* rightSource = sources[1] + first;
        float* left = channels[0] + first;
        float* right = channels[1] + first;
        for (; i + 4 <= count; i += 4)
        {
            const __m128 value = sideFour(i);
            _mm_storeu_ps(left + i, _mm_add_ps(_mm_loadu_ps(leftSource + i), value));
            _mm_storeu_ps(right + i, _mm_sub_ps(_mm_loadu_ps(rightSource + i), value));
        }
        for (; i < count; ++i)
        {
            const float value = sideOne(i);
            left[i] = leftSource[i] + value;
            right[i] = rightSource[i] - value;
        }
        return;
    }
    // For other channel counts the side buffer is changed in place first, so that AddSideSignal
    // can use one finished signal for all channels; afterwards it holds the offset and scaled
    // values.
    if (Offset || Scale)
    {
        for (; i + 4 <= count; i += 4)
            _mm_storeu_ps(side + i, sideFour(i));
        for (; i < count; ++i)
            side[i] = sideOne(i);
    }
    AddSideSignal(sources, channels, channelCount, first, side, count);
}
} // namespace

void MixToMonoMean(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                   float* mean) noexcept
{
    MeanOfChannels<false>(channels, channelCount, first, count, mean);
}

void MixToMonoMeanPlusOffset(const float* const* channels, int32_t channelCount, int32_t first, int32_t count,
                             float* mean) noexcept
{
    MeanOfChannels<true>(channels, channelCount, first, count, mean);
}

void AddSideSignalOffset(float* side, int32_t count) noexcept
{
    sig::AddConstantInPlace(kSideOffset, side, count);
}

SolvimbraSideSaturation::SolvimbraSideSaturation() noexcept
{
    // Starts with the mix that SetAmount(1.0) would set.
    shaper_.Setup(2, 0.0);
    shaper_.SetMix(1.0, 0.0, 0.5);
}

bool SolvimbraSideSaturation::SetAmount(double saturation) noexcept
{
    // Negated so that a value that is not a number also returns false. The shaper then keeps its
    // former mix, so the result has to be checked before Apply is used.
    if (!(saturation - kParameterEpsilon > 0.0))
        return false;
    // An amount of 0.25 gives 0.25 and 0.75, two shares that add up to 1.
    shaper_.SetMix(saturation, 1.0 - saturation, 0.5);
    return true;
}

void ApplySpread(YLinearRamp<float>& spread, float* side, int32_t count) noexcept
{
    // A step below the epsilon counts as steady: the start value holds for the whole block, and a
    // start close to 1 leaves the samples alone.
    if (std::fabs(spread.step) >= float(kParameterEpsilon))
        spread.MultiplyInPlace(side, count);
    else if (std::fabs(spread.start - 1.0f) >= float(kParameterEpsilon))
        sig::MultiplyConstantInPlace(spread.start, side, count);
}

void AddSideSignal(const float* const* sources, float* const* channels, int32_t channelCount, int32_t first,
                   const float* side, int32_t count) noexcept
{
    for (int32_t k = 0; k < channelCount; ++k)
    {
        // With L = 0.5, R = 0.3 and a side of 0.1 the pair becomes 0.6 and 0.2, its sum still 0.8.
        // With an odd channel count the last one has no partner to cancel its share.
        if (k % 2 == 0)
            sig::Add(sources[k] + first, side, channels[k] + first, count);
        else
            sig::Subtract(sources[k] + first, side, channels[k] + first, count);
    }
}

void FinishSideSignal(const float* const* sources, float* const* channels, int32_t channelCount, int32_t first,
                      float* side, int32_t count, YLinearRamp<float>& spread, const SolvimbraSideSaturation* saturation,
                      bool offsetPending) noexcept
{
    if (count <= 0)
        return;
    const bool spreadMoves = std::fabs(spread.step) >= float(kParameterEpsilon);
    // Saturation and a moving spread need the offset on its own first; a
    // steady spread takes it in its fused pass.
    if (offsetPending && (saturation || spreadMoves))
    {
        AddSideSignalOffset(side, count);
        // Cleared so that the steady pass below does not add the offset a second time.
        offsetPending = false;
    }
    // Runs before the spread, so the spread does not change how hard the signal is driven into the
    // shaper.
    if (saturation)
        saturation->Apply(side, count);
    if (spreadMoves)
    {
        ApplySpread(spread, side, count);
        AddSideSignal(sources, channels, channelCount, first, side, count);
        return;
    }
    const float scale = spread.start;
    // An inverted spread of −1 is far from 1 and is multiplied through, which swaps the channels'
    // signs; near +1 the product is skipped.
    if (std::fabs(scale - 1.0f) >= float(kParameterEpsilon))
    {
        if (offsetPending)
            AddSteadySideSignal<true, true>(sources, channels, channelCount, first, side, count, scale);
        else
            AddSteadySideSignal<false, true>(sources, channels, channelCount, first, side, count, scale);
    }
    else if (offsetPending)
        AddSteadySideSignal<true, false>(sources, channels, channelCount, first, side, count, scale);
    else
        AddSteadySideSignal<false, false>(sources, channels, channelCount, first, side, count, scale);
}
