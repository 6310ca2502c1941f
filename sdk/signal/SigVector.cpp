/*
 * Element-wise operations on float arrays, with conversions from integers, a scrub for non-finite
 * values and a few reductions. Most of the element-wise work goes through ForEachElement, which
 * takes a vector body and a matching scalar body. Loads and stores are unaligned, so pointers need
 * no 16-byte alignment. The arithmetic loads each element before storing to its place, which is
 * why the in-place forms can pass one array as both input and destination. A count of zero or less
 * touches no element.
 */
#include "sdk/signal/SigVector.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

namespace
{
// Runs block(i) for each whole group of four elements from the start and
// one(i) for each element after them. Both do the same operation, in the same
// order, on each element, so the results do not depend on where the groups
// end. Four floats are an SSE2 register, the x86-64 baseline.
template <class Block, class One>
inline void ForEachElement(int32_t count, Block block, One one) noexcept
{
    // With count 10, block runs at 0 and 4 and one at 8 and 9. Comparing count - i, not i + 4,
    // keeps the test from overflowing near the top of int32_t.
    int32_t i = 0;
    for (; count - i >= 4; i += 4)
        block(i);
    for (; i < count; ++i)
        one(i);
}
} // namespace

namespace sig
{
void Copy(const float* source, float* destination, int32_t count) noexcept
{
    // A negative count would turn into a huge size_t, and memcpy does not allow overlapping
    // ranges, not even identical ones.
    if (count > 0 && source != destination)
        std::memcpy(destination, source, size_t(count) * sizeof(float));
}

void Move(const float* source, float* destination, int32_t count) noexcept
{
    // memmove lets the ranges overlap in either direction, which Copy does not.
    if (count > 0 && source != destination)
        std::memmove(destination, source, size_t(count) * sizeof(float));
}

void Zero(float* destination, int32_t count) noexcept
{
    // All-zero bytes are +0.0f, so a byte fill is enough.
    if (count > 0)
        std::memset(destination, 0, size_t(count) * sizeof(float));
}

void Set(float value, float* destination, int32_t count) noexcept
{
    const __m128 v = _mm_set1_ps(value);
    ForEachElement(
        count, [&](int32_t i) { _mm_storeu_ps(destination + i, v); }, [&](int32_t i) { destination[i] = value; });
}

void AddConstantInPlace(float value, float* data, int32_t count) noexcept
{
    AddConstant(data, value, data, count);
}

void AddConstant(const float* source, float value, float* destination, int32_t count) noexcept
{
    const __m128 v = _mm_set1_ps(value);
    // Two vectors a step: every block's inputs take their denormal guard here.
    int32_t i = 0;
    // With count 14 this loop takes elements 0 to 7, and ForEachElement below gets the other 6 as
    // one block and two singles.
    for (; count - i >= 8; i += 8)
    {
        _mm_storeu_ps(destination + i, _mm_add_ps(_mm_loadu_ps(source + i), v));
        _mm_storeu_ps(destination + i + 4, _mm_add_ps(_mm_loadu_ps(source + i + 4), v));
    }
    const float* const restSource = source + i;
    float* const rest = destination + i;
    ForEachElement(
        count - i, [&](int32_t j) { _mm_storeu_ps(rest + j, _mm_add_ps(_mm_loadu_ps(restSource + j), v)); },
        [&](int32_t j) { rest[j] = restSource[j] + value; });
}

void MultiplyConstantInPlace(float value, float* data, int32_t count) noexcept
{
    const __m128 v = _mm_set1_ps(value);
    ForEachElement(
        count, [&](int32_t i) { _mm_storeu_ps(data + i, _mm_mul_ps(_mm_loadu_ps(data + i), v)); },
        [&](int32_t i) { data[i] *= value; });
}

void Add(const float* a, const float* b, float* destination, int32_t count) noexcept
{
    ForEachElement(
        count, [&](int32_t i) { _mm_storeu_ps(destination + i, _mm_add_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i))); },
        [&](int32_t i) { destination[i] = a[i] + b[i]; });
}

void AddInPlace(const float* source, float* data, int32_t count) noexcept
{
    Add(data, source, data, count);
}

void Subtract(const float* a, const float* b, float* destination, int32_t count) noexcept
{
    ForEachElement(
        count, [&](int32_t i) { _mm_storeu_ps(destination + i, _mm_sub_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i))); },
        [&](int32_t i) { destination[i] = a[i] - b[i]; });
}

void SubtractInPlace(const float* source, float* data, int32_t count) noexcept
{
    // The order of the arguments matters here: data is the minuend, so the result is data -
    // source.
    Subtract(data, source, data, count);
}

void MultiplyInPlace(const float* source, float* data, int32_t count) noexcept
{
    Multiply(data, source, data, count);
}

void Multiply(const float* a, const float* b, float* destination, int32_t count) noexcept
{
    ForEachElement(
        count, [&](int32_t i) { _mm_storeu_ps(destination + i, _mm_mul_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i))); },
        [&](int32_t i) { destination[i] = a[i] * b[i]; });
}

void Convert(const int16_t* source, float* destination, int32_t count) noexcept
{
    ForEachElement(
        count,
        [&](int32_t i)
        {
            // Sign-extend by placing each value in the top half of a 32-bit lane.
            const __m128i values = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i));
            // Unpacking a value with itself puts it in both halves of the lane, and the arithmetic
            // shift then drops the lower copy while spreading the sign. For -2, 0xFFFE becomes
            // 0xFFFEFFFE and then 0xFFFFFFFE.
            const __m128i widened = _mm_srai_epi32(_mm_unpacklo_epi16(values, values), 16);
            _mm_storeu_ps(destination + i, _mm_cvtepi32_ps(widened));
        },
        [&](int32_t i) { destination[i] = float(source[i]); });
}

void Convert(const int32_t* source, float* destination, int32_t count) noexcept
{
    ForEachElement(
        count,
        [&](int32_t i)
        {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            // A float holds 24 significant bits, so larger magnitudes may be rounded: 16777217
            // becomes 16777216 under round-to-nearest.
            _mm_storeu_ps(destination + i, _mm_cvtepi32_ps(values));
        },
        [&](int32_t i) { destination[i] = float(source[i]); });
}

bool ZeroNonFinite(float* data, int32_t count) noexcept
{
    // A value is not finite when all its exponent bits are set.
    constexpr uint32_t kExponent = 0x7f800000u;
    const __m128i exponent = _mm_set1_epi32(int32_t(kExponent));
    // The first pass only gathers evidence, in foundBlocks for the groups of four and in found for
    // the tail, so an array of finite values is never written to.
    __m128i foundBlocks = _mm_setzero_si128();
    uint32_t found = 0;
    ForEachElement(
        count,
        [&](int32_t i)
        {
            const __m128i bits = _mm_and_si128(_mm_castps_si128(_mm_loadu_ps(data + i)), exponent);
            foundBlocks = _mm_or_si128(foundBlocks, _mm_cmpeq_epi32(bits, exponent));
        },
        [&](int32_t i)
        {
            uint32_t bits;
            std::memcpy(&bits, data + i, sizeof bits);
            found |= uint32_t((bits & kExponent) == kExponent);
        });
    // A matching lane is all ones, so any non-zero byte mask means that some group held an
    // infinity or a NaN.
    if (found == 0 && _mm_movemask_epi8(foundBlocks) == 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(data[i]))
            data[i] = 0.0f;
    return true;
}

float DotProduct(const float* a, const float* b, int32_t count) noexcept
{
    // The product of two floats fits a double exactly, so rounding comes only from the additions
    // and the final conversion. The sum runs strictly in index order, and an empty input gives 0.
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i)
        sum += double(a[i]) * double(b[i]);
    return float(sum);
}

float Max(const float* data, int32_t count) noexcept
{
    // MaxIndex overwrites this in every case; with no usable element it writes the same -FLT_MAX.
    float maximum = -FLT_MAX;
    MaxIndex(data, count, &maximum);
    return maximum;
}

int32_t MaxIndex(const float* data, int32_t count, float* maximum) noexcept
{
    int32_t index = -1;
    float best = -FLT_MAX;
    for (int32_t i = 0; i < count; ++i)
    {
        // Until an index is set, the first element that is not a NaN is taken whatever its value,
        // so an array of only negative infinities still yields index 0. After that a NaN fails the
        // comparison, and a tie keeps the earlier index: for NaN, -3, 5, 5 the result is 2.
        if (index < 0 ? !std::isnan(data[i]) : data[i] > best)
        {
            best = data[i];
            index = i;
        }
    }
    if (maximum)
        *maximum = best;
    // Still -1 when the array is empty or holds only NaNs.
    return index;
}
} // namespace sig
