#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

// The extremes the sources take of a run of samples, four samples at a
// time. Each gives the value, to the bit, of the plain loop named beside
// it: a lane keeps a value only as the loop would (a NaN never replaces
// one), and where lanes could disagree on the sign of a zero result the
// plain loop decides. Pure functions; any thread.
namespace YMeterPeaks
{
namespace Detail
{
// _mm_max_ps(value, best) is value > best ? value : best, the lane form of
// std::max(best, value); _mm_min_ps likewise of value < best ? value : best.
struct Larger
{
    static __m128 Lanes(__m128 value, __m128 best) noexcept { return _mm_max_ps(value, best); }
    static float One(float value, float best) noexcept { return std::max(best, value); }
};
struct Smaller
{
    static __m128 Lanes(__m128 value, __m128 best) noexcept { return _mm_min_ps(value, best); }
    static float One(float value, float best) noexcept { return value < best ? value : best; }
};

// Folds valueAt(i) for i in 0..count−1 into start, in lanes first.
template <class Keep, class LanesAt, class ValueAt>
float Fold(int32_t count, float start, LanesAt lanesAt, ValueAt valueAt) noexcept
{
    int32_t i = 0;
    float best = start;
    if (count >= 8)
    {
        __m128 lanes = _mm_set1_ps(start);
        for (; i + 4 <= count; i += 4)
            lanes = Keep::Lanes(lanesAt(i), lanes);
        alignas(16) float each[4];
        _mm_store_ps(each, lanes);
        for (float value : each)
            best = Keep::One(value, best);
    }
    for (; i < count; ++i)
        best = Keep::One(valueAt(i), best);
    return best;
}

inline __m128 Magnitude(__m128 value) noexcept
{
    return _mm_and_ps(value, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
}
} // namespace Detail

// largest = 0; largest = std::max(largest, std::fabs(samples[i])).
inline float LargestMagnitude(const float* samples, int32_t count) noexcept
{
    return Detail::Fold<Detail::Larger>(
        count, 0.0f, [samples](int32_t i) { return Detail::Magnitude(_mm_loadu_ps(samples + i)); },
        [samples](int32_t i) { return std::fabs(samples[i]); });
}

// largest = 0; largest = std::max(largest, std::fabs(left[i] ± right[i])).
inline float LargestMagnitudeOfSum(const float* left, const float* right, bool difference, int32_t count) noexcept
{
    if (difference)
        return Detail::Fold<Detail::Larger>(
            count, 0.0f,
            [=](int32_t i) { return Detail::Magnitude(_mm_sub_ps(_mm_loadu_ps(left + i), _mm_loadu_ps(right + i))); },
            [=](int32_t i) { return std::fabs(left[i] - right[i]); });
    return Detail::Fold<Detail::Larger>(
        count, 0.0f,
        [=](int32_t i) { return Detail::Magnitude(_mm_add_ps(_mm_loadu_ps(left + i), _mm_loadu_ps(right + i))); },
        [=](int32_t i) { return std::fabs(left[i] + right[i]); });
}

// largest = −FLT_MAX; largest = std::max(largest, left[i] ± right[i]).
inline float LargestSum(const float* left, const float* right, bool difference, int32_t count) noexcept
{
    auto plain = [=](int32_t i) { return difference ? left[i] - right[i] : left[i] + right[i]; };
    const float best = Detail::Fold<Detail::Larger>(
        count, -FLT_MAX,
        [=](int32_t i)
        {
            const __m128 l = _mm_loadu_ps(left + i), r = _mm_loadu_ps(right + i);
            return difference ? _mm_sub_ps(l, r) : _mm_add_ps(l, r);
        },
        plain);
    if (best != 0.0f)
        return best;
    float first = -FLT_MAX; // the loop keeps the first zero it meets
    for (int32_t i = 0; i < count; ++i)
        first = std::max(first, plain(i));
    return first;
}

// smallest = FLT_MAX; if (samples[i] < smallest) smallest = samples[i].
inline float Smallest(const float* samples, int32_t count) noexcept
{
    auto plain = [samples](int32_t i) { return samples[i]; };
    const float best = Detail::Fold<Detail::Smaller>(
        count, FLT_MAX, [samples](int32_t i) { return _mm_loadu_ps(samples + i); }, plain);
    if (best != 0.0f)
        return best;
    float first = FLT_MAX;
    for (int32_t i = 0; i < count; ++i)
        first = Detail::Smaller::One(plain(i), first);
    return first;
}
} // namespace YMeterPeaks
