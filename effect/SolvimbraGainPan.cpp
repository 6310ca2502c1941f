/*
 * Applies width, panorama and gain to a block in place, choosing the cheapest pass that gives the
 * required result. A moving panorama, or an off-centre one under a moving gain, goes sample by
 * sample through PanMoving; a steady off-centre one goes through ApplyBalance, and everything else
 * through GainOnly. Width always comes before the pan law, either inside PanMoving or as a pass of
 * its own. Gains are converted from decibels once per block end and then ramp linearly in
 * amplitude, not in decibels.
 */
#include "effect/SolvimbraGainPan.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "effect/SolvimbraPanAvx.h"
#include "effect/SolvimbraWidening.h"
#include "framework/dsp/YStereoBalance.h"
#include "plugin/core/ParameterMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
double DecibelsToAmplitude(double decibels) noexcept
{
    // 20 dB gives 10, and −20 dB gives 0.1.
    return std::pow(10.0, decibels / 20.0);
}

void Pan(float& left, float& right, double position, double gain) noexcept
{
    // Both samples are read before either is written, since each output may need both. With left
    // 1, right 0.2 and gain 1, position 0.5 gives 0.5 and 0.7, and position −0.5 gives 1.1 and
    // 0.1; the sum is 1.2 each time.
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
YLinearRamp<double> PanRamp(YParameterMove pan, double offset, int32_t count) noexcept
{
    const double position = std::clamp(pan.previous + offset, -1.0, 1.0);
    double move = pan.value - pan.previous;
    // The move is cut to the room left on its side. From 0.5 to 1 with an offset of 0.25 the start
    // is 0.75 and the move of 0.5 shrinks to 0.25, a step of 0.0025 over 100 samples. The count
    // must not be 0, which the caller's early return ensures.
    move = move > 0.0 ? std::min(move, 1.0 - position) : std::max(move, -1.0 - position);
    return {position, move / count};
}

__m128d LoadTwo(const float* samples) noexcept
{
    // Loads exactly two floats and needs no alignment, so the last pair of a buffer is never read
    // past its end.
    return _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(samples)));
}

void StoreTwo(float* samples, __m128d values) noexcept
{
    _mm_storel_pi(reinterpret_cast<__m64*>(samples), _mm_cvtpd_ps(values));
}

// Two frames at a time (four with AVX), each by the law of its own
// position's sign (Pan's operations in Pan's order); the ramps advance sample
// by sample. The width matrix, when on, comes first (left and right apart).
void PanMoving(float* left, float* right, int32_t count, YLinearRamp<double> amplitude, YLinearRamp<double> position,
               const SolvimbraWidth& width) noexcept
{
    const __m128d one = _mm_set1_pd(1.0);
    int32_t i = 0;
    if (SolvimbraPanAvx::Available())
        i = SolvimbraPanAvx::PanMoving(left, right, count, amplitude.start, amplitude.step, position.start,
                                       position.step, width.on, width.kept, width.crossed);
    // The AVX pass answers how many frames it has finished, their width included. Only the rest is
    // widened here, as the matrix must not reach a frame twice.
    if (i < count)
        ApplyWidth(left + i, right + i, count - i, width);
    for (; i + 2 <= count; i += 2)
    {
        const double e0 = position.Next();
        const double e1 = position.Next();
        const double g0 = amplitude.Next();
        const double g1 = amplitude.Next();
        // _mm_set_pd takes the upper lane first, so the earlier frame lands in the lower lane,
        // where LoadTwo puts its sample.
        const __m128d e = _mm_set_pd(e1, e0);
        const __m128d g = _mm_set_pd(g1, g0);
        const __m128d l = LoadTwo(left + i);
        const __m128d r = LoadTwo(right + i);
        const __m128d rightward = _mm_cmpge_pd(e, _mm_setzero_pd());
        // One bit per frame: 3 when both positions are at or above 0, 0 when both are below. A
        // mixed pair arises where the ramp crosses the centre, at most once in a block.
        const int lanes = _mm_movemask_pd(rightward);
        __m128d newLeft, newRight;
        if (lanes == 3)
        {
            newLeft = _mm_mul_pd(_mm_mul_pd(_mm_sub_pd(one, e), l), g);
            newRight = _mm_mul_pd(_mm_add_pd(r, _mm_mul_pd(e, l)), g);
        }
        else if (lanes == 0)
        {
            newLeft = _mm_mul_pd(_mm_sub_pd(l, _mm_mul_pd(e, r)), g);
            newRight = _mm_mul_pd(_mm_mul_pd(_mm_add_pd(one, e), r), g);
        }
        else
        {
            // Both laws are computed for both frames, and the mask then picks per lane: where it
            // is set the rightward result is kept, elsewhere the leftward one.
            const __m128d leftRightward = _mm_mul_pd(_mm_mul_pd(_mm_sub_pd(one, e), l), g);
            const __m128d rightRightward = _mm_mul_pd(_mm_add_pd(r, _mm_mul_pd(e, l)), g);
            const __m128d leftLeftward = _mm_mul_pd(_mm_sub_pd(l, _mm_mul_pd(e, r)), g);
            const __m128d rightLeftward = _mm_mul_pd(_mm_mul_pd(_mm_add_pd(one, e), r), g);
            newLeft = _mm_or_pd(_mm_and_pd(rightward, leftRightward), _mm_andnot_pd(rightward, leftLeftward));
            newRight = _mm_or_pd(_mm_and_pd(rightward, rightRightward), _mm_andnot_pd(rightward, rightLeftward));
        }
        StoreTwo(left + i, newLeft);
        StoreTwo(right + i, newRight);
    }
    // An odd frame left over takes the scalar law.
    if (i < count)
    {
        const double e = position.Next();
        Pan(left[i], right[i], e, amplitude.Next());
    }
}

void GainOnly(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain) noexcept
{
    // A steady gain within the epsilon of 1 leaves the samples untouched.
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
        // A ramp shared by the channels would start each one where the previous had ended.
        amplitude.MultiplyInPlace(channel, count);
    }
}
} // namespace

double SolvimbraDecibelConverter::ToAmplitude(double decibels) noexcept
{
    for (int32_t k = 0; k < 2; ++k)
        if (decibels_[k] == decibels) // pow(10, ±0) alike; NaN never matches
            return amplitudes_[k];
    // A miss replaces the entry converted longer ago. After −6 and then −3 dB, a piece from −3 to
    // 0 finds −3 still stored and overwrites −6 with 0.
    newest_ = 1 - newest_;
    decibels_[newest_] = decibels;
    amplitudes_[newest_] = DecibelsToAmplitude(decibels);
    return amplitudes_[newest_];
}

SolvimbraOutputGain SolvimbraOutputGain::FromDecibels(YParameterMove decibels, int32_t count,
                                                      double multiplier) noexcept
{
    SolvimbraDecibelConverter converter;
    return FromDecibels(decibels, count, multiplier, converter);
}

SolvimbraOutputGain SolvimbraOutputGain::FromDecibels(YParameterMove decibels, int32_t count, double multiplier,
                                                      SolvimbraDecibelConverter& converter) noexcept
{
    SolvimbraOutputGain gain;
    if (decibels.IsMoving() && count > 0)
    {
        const double start = converter.ToAmplitude(decibels.previous);
        // The step is linear in amplitude: from 0 to 20 dB over 90 samples with multiplier 1 it
        // starts at 1 and grows by (10 − 1) / 90 = 0.1. An empty block never divides by its count,
        // as it takes the steady branch.
        gain.amplitude = {start * multiplier, (converter.ToAmplitude(decibels.value) - start) / count * multiplier};
        gain.moving = true;
    }
    else
        gain.amplitude = {converter.ToAmplitude(decibels.value) * multiplier, 0.0};
    return gain;
}

void ApplyGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraOutputGain& gain,
                          YParameterMove panorama, double panOffset) noexcept
{
    ApplyWidthGainAndPanorama(channels, channelCount, count, SolvimbraWidth{}, gain, panorama, panOffset);
}

void ApplyWidthGainAndPanorama(float* const* channels, int32_t channelCount, int32_t count, const SolvimbraWidth& width,
                               const SolvimbraOutputGain& gain, YParameterMove panorama, double panOffset) noexcept
{
    if (count <= 0)
        return;
    if (channelCount == 2)
    {
        // Widened in the pan law's pass only when no frame's write can reach
        // another's read.
        static constexpr SolvimbraWidth kUnwidened{};
        const SolvimbraWidth& fused = channels[0] != channels[1] ? width : kUnwidened;
        // True only when both channels share one buffer and the width is on. The matrix then runs
        // as a pass of its own, and the passes below get the unwidened setting so that it is not
        // applied again.
        if (fused.on != width.on)
            ApplyWidth(channels[0], channels[1], count, width);
        if (panorama.IsMoving())
        {
            PanMoving(channels[0], channels[1], count, gain.amplitude, PanRamp(panorama, panOffset, count), fused);
            return;
        }
        const double position = std::clamp(panorama.value + panOffset, -1.0, 1.0);
        // Closer to the centre than the epsilon, the pan law is skipped and the pair takes the
        // gain alone.
        if (std::fabs(position) >= kParameterEpsilon)
        {
            if (gain.moving)
            {
                // A step of 0 holds the position still while the gain ramps.
                PanMoving(channels[0], channels[1], count, gain.amplitude, {position, 0.0}, fused);
                return;
            }
            ApplyWidth(channels[0], channels[1], count, fused);
            ApplyBalance(channels[0], channels[1], channels[0], channels[1], count, float(gain.amplitude.start),
                         float(position));
            return;
        }
        ApplyWidth(channels[0], channels[1], count, fused);
    }
    else if (channelCount > 2)
        ApplyWidth(channels[0], channels[1], count, width);
    // Reached by a centred pair and by every other channel count; beyond two channels the width
    // has touched the first two, while the gain covers all.
    GainOnly(channels, channelCount, count, gain);
}
