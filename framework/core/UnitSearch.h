#pragma once

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/YString.h"

// The index of the first unit equal to c in units[from..length), or length
// when there is none; eight units at a time where it can.
inline int FindUnit(const YChar* units, int from, int length, YChar c) noexcept
{
    int i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(int16_t(c));
    for (; i + 8 <= length; i += 8)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted)); hits != 0)
            return i + std::countr_zero(unsigned(hits)) / 2;
    }
#endif
    while (i < length && units[i] != c)
        ++i;
    return i;
}
