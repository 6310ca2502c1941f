#include "sdk/signal/SigBiquad.h"

#include <emmintrin.h>

#include <cmath>
#include <type_traits>

namespace sig
{
template <class Sample, class Tap>
bool Biquad<Sample, Tap>::SetTaps(const Tap* taps) noexcept
{
    for (int i = 0; i < kTapCount; ++i)
    {
        if (!std::isfinite(taps[i]))
            return false;
    }
    const Tap a0 = taps[3];
    if (a0 == Tap(0))
        return false;
    b0_ = taps[0] / a0;
    b1_ = taps[1] / a0;
    b2_ = taps[2] / a0;
    feedback1_ = -(taps[4] / a0);
    feedback2_ = -(taps[5] / a0);
    return true;
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::GetTaps(Tap* taps) const noexcept
{
    taps[0] = b0_;
    taps[1] = b1_;
    taps[2] = b2_;
    taps[3] = Tap(1);
    taps[4] = -feedback1_;
    taps[5] = -feedback2_;
}

namespace
{
struct Taps
{
    double b0, b1, b2, f1, f2;
};

// Float samples through double taps, two samples to an SSE2 register: the
// feed-forward terms of a pair do not depend on any output, so both lanes
// compute them side by side. The feedback follows sample by sample in
// scalars, the term from two samples back added first, so that each output
// waits on one multiply and one add after the one before (no shuffle on that
// path). Each sample gets the scalar loop's operations in its order. Returns
// how many samples it filtered (count rounded down to even) and leaves the
// history of the last of them.
int32_t FilterPairs(const Taps& taps, const float* input, float* output, int32_t count, double& x1, double& x2,
                    double& y1, double& y2) noexcept
{
    const __m128d b0 = _mm_set1_pd(taps.b0), b1 = _mm_set1_pd(taps.b1), b2 = _mm_set1_pd(taps.b2);
    const __m128d f1 = _mm_set_sd(taps.f1), f2 = _mm_set_sd(taps.f2);
    __m128d xBefore = _mm_set_pd(x1, x2); // lanes: two samples back, one back
    __m128d yTwoBack = _mm_set_sd(y2);
    __m128d yOneBack = _mm_set_sd(y1);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        // 64-bit moves that allow any float alignment.
        const __m128 pair = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(input + i)));
        const __m128d x = _mm_cvtps_pd(pair);
        const __m128d xOneBack = _mm_shuffle_pd(xBefore, x, 1);
        __m128d feedForward = _mm_add_pd(_mm_mul_pd(b0, x), _mm_mul_pd(b1, xOneBack));
        feedForward = _mm_add_pd(feedForward, _mm_mul_pd(b2, xBefore));
        const __m128d partialFirst = _mm_add_sd(feedForward, _mm_mul_sd(f2, yTwoBack));
        const __m128d partialSecond = _mm_add_sd(_mm_unpackhi_pd(feedForward, feedForward), _mm_mul_sd(f2, yOneBack));
        const __m128d first = _mm_add_sd(partialFirst, _mm_mul_sd(f1, yOneBack));
        const __m128d second = _mm_add_sd(partialSecond, _mm_mul_sd(f1, first));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(output + i),
                         _mm_castps_si128(_mm_cvtpd_ps(_mm_unpacklo_pd(first, second))));
        xBefore = x;
        yTwoBack = first;
        yOneBack = second;
    }
    x2 = _mm_cvtsd_f64(xBefore);
    x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(xBefore, xBefore));
    y2 = _mm_cvtsd_f64(yTwoBack);
    y1 = _mm_cvtsd_f64(yOneBack);
    return i;
}
} // namespace

template <class Sample, class Tap>
void Biquad<Sample, Tap>::Filter(const Sample* input, Sample* output, int32_t count) noexcept
{
    const Tap b0 = b0_, b1 = b1_, b2 = b2_, f1 = feedback1_, f2 = feedback2_;
    Tap x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    int32_t i = 0;
    if constexpr (std::is_same_v<Sample, float> && std::is_same_v<Tap, double>)
        i = FilterPairs({b0, b1, b2, f1, f2}, input, output, count, x1, x2, y1, y2);
    for (; i < count; ++i)
    {
        const Tap x = Tap(input[i]);
        // Everything but the newest output first: the recursion then waits
        // on one multiply and one add per sample.
        const Tap partial = b0 * x + b1 * x1 + b2 * x2 + f2 * y2;
        const Tap y = partial + f1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        output[i] = Sample(y);
    }
    SetHistory({x1, x2, y1, y2});
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::SetHistory(const History& history) noexcept
{
    // v − v is 0 for every finite v and NaN otherwise: one compare for all four.
    const Tap zeroWhenFinite =
        (history.x1 - history.x1) + (history.x2 - history.x2) + (history.y1 - history.y1) + (history.y2 - history.y2);
    if (zeroWhenFinite == Tap(0))
    {
        x1_ = history.x1;
        x2_ = history.x2;
        y1_ = history.y1;
        y2_ = history.y2;
    }
    else
        ClearHistory();
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::ClearHistory() noexcept
{
    x1_ = x2_ = y1_ = y2_ = Tap(0);
}

template class Biquad<float, float>;
template class Biquad<double, double>;
template class Biquad<float, double>;
} // namespace sig
