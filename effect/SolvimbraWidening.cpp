#include "effect/SolvimbraWidening.h"

#include <xmmintrin.h>

void ApplyWidening(float* left, float* right, int32_t count, double widening) noexcept
{
    ApplyWidth(left, right, count, SolvimbraWidth::Of(widening));
}

void ApplyWidth(float* left, float* right, int32_t count, const SolvimbraWidth& width) noexcept
{
    if (!width.on || count <= 0)
        return;
    const float kept = width.kept;
    const float crossed = width.crossed;
    // Four frames at a time; each frame reads both channels before it
    // writes either, so a pair given as one channel twice stays one.
    const __m128 keptFour = _mm_set1_ps(kept);
    const __m128 crossedFour = _mm_set1_ps(crossed);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 l = _mm_loadu_ps(left + i);
        const __m128 r = _mm_loadu_ps(right + i);
        const __m128 newLeft = _mm_add_ps(_mm_mul_ps(keptFour, l), _mm_mul_ps(crossedFour, r));
        _mm_storeu_ps(right + i, _mm_add_ps(_mm_mul_ps(keptFour, r), _mm_mul_ps(crossedFour, l)));
        _mm_storeu_ps(left + i, newLeft);
    }
    for (; i < count; ++i)
    {
        const float l = left[i], r = right[i];
        right[i] = kept * r + crossed * l;
        left[i] = kept * l + crossed * r;
    }
}
