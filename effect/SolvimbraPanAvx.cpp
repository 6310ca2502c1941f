/*
 * Applies pan and gain ramps to a stereo block in place, four frames per loop pass, after an
 * optional width matrix. PanMoving picks one of two instances of PanFrames, which hands the
 * advanced ramps back through its reference arguments and returns the frames done; up to three
 * more are left to the caller. Without SSE2 the same interface compiles to stubs that report no
 * AVX and do nothing.
 */
#include "effect/SolvimbraPanAvx.h"

#include "framework/core/YProcessorFeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>

// Only this file is compiled for AVX (without FMA), and only called where the
// processor has it; it calls nothing inline from other files, so no AVX
// instance of shared code can replace the baseline one.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif

namespace
{
template <bool Widen>
int32_t PanFrames(float* left, float* right, int32_t count, double& amplitude, double amplitudeStep, double& position,
                  double positionStep, float kept, float crossed) noexcept
{
    const __m128 keptFour = _mm_set1_ps(kept);
    const __m128 crossedFour = _mm_set1_ps(crossed);
    // Both ramps in one register, position low and amplitude high: one
    // addition moves each on by its step, as each ramp's own sum does.
    __m128d ramps = _mm_set_pd(amplitude, position);
    const __m128d steps = _mm_set_pd(amplitudeStep, positionStep);
    const __m256d one = _mm256_set1_pd(1.0);
    // Rounds down to a multiple of four: a count of 10 gives 8 frames and leaves 2, a count of 3
    // gives none.
    const int32_t frames = count & ~3;
    for (int32_t i = 0; i < frames; i += 4)
    {
        // Four successive additions, not a multiple of the step, so that rounding builds up just
        // as in a sample by sample sum.
        const __m128d v0 = ramps;
        const __m128d v1 = _mm_add_pd(v0, steps);
        const __m128d v2 = _mm_add_pd(v1, steps);
        const __m128d v3 = _mm_add_pd(v2, steps);
        ramps = _mm_add_pd(v3, steps);
        const __m256d e =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpacklo_pd(v0, v1)), _mm_unpacklo_pd(v2, v3), 1);
        const __m256d g =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpackhi_pd(v0, v1)), _mm_unpackhi_pd(v2, v3), 1);
        __m128 leftFour = _mm_loadu_ps(left + i);
        __m128 rightFour = _mm_loadu_ps(right + i);
        if (Widen)
        {
            // The old left is still needed for the right channel, so the new left waits in a
            // temporary.
            const __m128 widenedLeft = _mm_add_ps(_mm_mul_ps(keptFour, leftFour), _mm_mul_ps(crossedFour, rightFour));
            rightFour = _mm_add_ps(_mm_mul_ps(keptFour, rightFour), _mm_mul_ps(crossedFour, leftFour));
            leftFour = widenedLeft;
        }
        const __m256d l = _mm256_cvtps_pd(leftFour);
        const __m256d r = _mm256_cvtps_pd(rightFour);
        // Ordered comparison: a position of exactly 0 counts as rightward, one that is not a
        // number as leftward.
        const __m256d rightward = _mm256_cmp_pd(e, _mm256_setzero_pd(), _CMP_GE_OQ);
        const int lanes = _mm256_movemask_pd(rightward);
        __m256d newLeft, newRight;
        if (lanes == 0xF)
        {
            // With e = 0.25, g = 1, L = 0.8 and R = 0.4 this gives 0.6 and 0.6: what leaves the
            // left arrives on the right.
            newLeft = _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(one, e), l), g);
            newRight = _mm256_mul_pd(_mm256_add_pd(r, _mm256_mul_pd(e, l)), g);
        }
        else if (lanes == 0)
        {
            newLeft = _mm256_mul_pd(_mm256_sub_pd(l, _mm256_mul_pd(e, r)), g);
            newRight = _mm256_mul_pd(_mm256_mul_pd(_mm256_add_pd(one, e), r), g);
        }
        else
        {
            // The lanes disagree, so both laws are worked out and the mask picks per lane: e of
            // −0.1, 0, 0.1, 0.2 takes the leftward law for the first frame alone.
            const __m256d leftRightward = _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(one, e), l), g);
            const __m256d rightRightward = _mm256_mul_pd(_mm256_add_pd(r, _mm256_mul_pd(e, l)), g);
            const __m256d leftLeftward = _mm256_mul_pd(_mm256_sub_pd(l, _mm256_mul_pd(e, r)), g);
            const __m256d rightLeftward = _mm256_mul_pd(_mm256_mul_pd(_mm256_add_pd(one, e), r), g);
            newLeft = _mm256_blendv_pd(leftLeftward, leftRightward, rightward);
            newRight = _mm256_blendv_pd(rightLeftward, rightRightward, rightward);
        }
        _mm_storeu_ps(left + i, _mm256_cvtpd_ps(newLeft));
        _mm_storeu_ps(right + i, _mm256_cvtpd_ps(newRight));
    }
    position = _mm_cvtsd_f64(ramps);
    amplitude = _mm_cvtsd_f64(_mm_unpackhi_pd(ramps, ramps));
    return frames;
}
} // namespace

int32_t SolvimbraPanAvx::PanMoving(float* left, float* right, int32_t count, double& amplitude, double amplitudeStep,
                                   double& position, double positionStep, bool widen, float kept,
                                   float crossed) noexcept
{
    if (widen)
        return PanFrames<true>(left, right, count, amplitude, amplitudeStep, position, positionStep, kept, crossed);
    return PanFrames<false>(left, right, count, amplitude, amplitudeStep, position, positionStep, kept, crossed);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Defined after the AVX options are popped, since it has to run on processors without AVX too.
bool SolvimbraPanAvx::Available() noexcept
{
    return ProcessorHasAvx();
}
#else
bool SolvimbraPanAvx::Available() noexcept
{
    return false;
}

// Zero frames done and ramps untouched, so a caller that carries on from the returned count
// handles the whole block itself.
int32_t SolvimbraPanAvx::PanMoving(float*, float*, int32_t, double&, double, double&, double, bool, float,
                                   float) noexcept
{
    return 0;
}
#endif
