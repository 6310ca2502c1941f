#pragma once

#include <emmintrin.h>

namespace sig
{
// Four complex values: one vector of real parts, one of imaginary parts.
struct Complex4
{
    __m128 re;
    __m128 im;
};

// Four (re, im) pairs from any address.
inline Complex4 LoadPairs(const float* at) noexcept
{
    const __m128 low = _mm_loadu_ps(at);
    const __m128 high = _mm_loadu_ps(at + 4);
    return {_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))};
}
} // namespace sig
