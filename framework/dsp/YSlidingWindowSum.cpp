#include "framework/dsp/YSlidingWindowSum.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "sdk/signal/SigVector.h"

namespace
{
// Float accumulation, as a freshly filled window is summed.
double SumOf(const float* values, int32_t count) noexcept
{
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        sum += values[i];
    return sum;
}

// Pushes count values (fewer than the window's length) into the ring,
// keeping the running sum; a sum that stopped being finite is summed anew.
template <typename ValueAt>
void Slide(YSlidingWindowSum& window, float* slots, int32_t length, int32_t count, ValueAt valueAt) noexcept
{
    int32_t position = window.position;
    double sum = window.sum;
    for (int32_t i = 0; i < count; ++i)
    {
        const float value = valueAt(i);
        sum = value + (sum - slots[position]);
        slots[position] = value;
        if (++position == length)
            position = 0;
    }
    if (!std::isfinite(sum))
        sum = SumOf(slots, length);
    window.position = position;
    window.sum = sum;
}

// Four floats at a time of MagnitudeBounds::Add.
struct MagnitudeLanes
{
    __m128 largest, smallestNonZero;
    __m128d sumLow = _mm_setzero_pd(), sumHigh = _mm_setzero_pd();

    MagnitudeLanes(float largestSoFar, float smallestSoFar) noexcept
        : largest(_mm_set1_ps(largestSoFar)), smallestNonZero(_mm_set1_ps(smallestSoFar))
    {
    }
    void Take(const float* values) noexcept
    {
        const __m128 v = _mm_loadu_ps(values);
        const __m128 m = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
        // _mm_min_ps keeps its second operand against a NaN: zeros become
        // NaNs here and drop out.
        smallestNonZero = _mm_min_ps(_mm_or_ps(m, _mm_cmpeq_ps(m, _mm_setzero_ps())), smallestNonZero);
        largest = _mm_max_ps(m, largest);
        sumLow = _mm_add_pd(sumLow, _mm_cvtps_pd(v));
        sumHigh = _mm_add_pd(sumHigh, _mm_cvtps_pd(_mm_movehl_ps(v, v)));
    }
};

// The magnitudes of a run of floats as the exactness test below needs them;
// a NaN or an infinity leaves the sum not finite.
struct MagnitudeBounds
{
    float largest = 0.0f;
    float smallestNonZero = FLT_MAX;
    double sum = 0.0; // exact whenever the test passes

    void Add(const float* values, int32_t count) noexcept
    {
        // Two groups of lanes, so that neither waits for the other.
        MagnitudeLanes first(largest, smallestNonZero), second(largest, smallestNonZero);
        int32_t i = 0;
        for (; i + 8 <= count; i += 8)
        {
            first.Take(values + i);
            second.Take(values + i + 4);
        }
        for (const MagnitudeLanes& lanes : {first, second})
        {
            alignas(16) float each[4];
            _mm_store_ps(each, lanes.largest);
            for (float lane : each)
                largest = std::max(largest, lane);
            _mm_store_ps(each, lanes.smallestNonZero);
            for (float lane : each)
                smallestNonZero = std::min(smallestNonZero, lane);
            alignas(16) double parts[4];
            _mm_store_pd(parts, lanes.sumLow);
            _mm_store_pd(parts + 2, lanes.sumHigh);
            for (double part : parts)
                sum += part;
        }
        for (; i < count; ++i)
            AddOne(values[i]);
    }
    void AddOne(float value) noexcept
    {
        const float m = std::fabs(value);
        largest = std::max(largest, m);
        if (m != 0.0f)
            smallestNonZero = std::min(smallestNonZero, m);
        sum += value;
    }
};

// Whether the one-by-one sum from start over the values all describes (with
// count copies of value among them) is exact at every step.
bool IsExactlySummable(double start, const MagnitudeBounds& all, int32_t count, float value) noexcept
{
    if (!(all.smallestNonZero >= FLT_MIN))
        return false;
    int exponent = 0;
    std::frexp(all.smallestNonZero, &exponent);
    int quantumExponent = exponent - FLT_MANT_DIG;
    if (start != 0.0)
    {
        // The lowest bit set in the running sum.
        const double mantissa = std::frexp(start, &exponent);
        const auto whole = uint64_t(std::fabs(std::ldexp(mantissa, DBL_MANT_DIG)));
        quantumExponent = std::min(quantumExponent, exponent - DBL_MANT_DIG + std::countr_zero(whole));
    }
    const double bound = std::fabs(start) + double(count) * (double(all.largest) + std::fabs(double(value)));
    return std::ldexp(bound, -quantumExponent) < 0x1p52;
}

// Slides count copies of value in at once when the one-by-one sum is exact at
// every step, and so in any order: every value, old or new, and the running
// sum are whole multiples of one power of two q (the float spacing at the
// smallest nonzero magnitude, or the sum's lowest bit), and no partial sum
// comes near 2^53 q; or all values are zeros. False, with nothing changed,
// otherwise.
bool SlideConstantExactly(YSlidingWindowSum& window, float* slots, int32_t length, float value, int32_t count) noexcept
{
    const double start = window.sum;
    if (!std::isfinite(start) || !std::isfinite(value) || (value == 0.0f && std::signbit(value)))
        return false;
    const int32_t position = window.position;
    const int32_t first = std::min(count, length - position);
    MagnitudeBounds olds;
    olds.Add(slots + position, first);
    olds.Add(slots, count - first);
    MagnitudeBounds all = olds;
    all.AddOne(value);
    if (!std::isfinite(all.sum))
        return false;
    if (all.largest != 0.0f && !IsExactlySummable(start, all, count, value))
        return false;
    double sum = (start - olds.sum) + double(count) * double(value);
    if (sum == 0.0)
        sum = 0.0; // value + (sum − old) never yields −0 for a value that is not −0
    sig::Set(value, slots + position, first);
    sig::Set(value, slots, count - first);
    window.sum = sum;
    window.position = position + count < length ? position + count : position + count - length;
    return true;
}
} // namespace

void AccumulateSlidingWindow(YSlidingWindowSum& window, const float* values, int32_t count) noexcept
{
    const int32_t length = window.window.Count();
    if (length <= 0 || count <= 0)
        return;
    float* slots = window.window.Items();
    if (count >= length)
    {
        sig::Copy(values + (count - length), slots, length);
        window.sum = SumOf(slots, length);
        window.position = 0;
        return;
    }
    Slide(window, slots, length, count, [values](int32_t i) { return values[i]; });
}

void AccumulateSlidingWindowConstant(YSlidingWindowSum& window, float value, int32_t count) noexcept
{
    const int32_t length = window.window.Count();
    if (length <= 0 || count <= 0)
        return;
    float* slots = window.window.Items();
    if (count >= length)
    {
        sig::Set(value, slots, length);
        window.sum = double(value) * length;
        window.position = 0;
        return;
    }
    if (SlideConstantExactly(window, slots, length, value, count))
        return;
    Slide(window, slots, length, count, [value](int32_t) { return value; });
}
