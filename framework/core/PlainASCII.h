#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/YString.h"

// Fast paths of the codecs for runs of ASCII, which every codec reads and
// UTF-8 writes unchanged.

// A byte that decodes to itself and that no line rule treats specially:
// 0x01..0x7F but line feed and carriage return.
inline bool IsPlainASCII(uint8_t byte) noexcept
{
    return byte < 0x80 && byte != 0 && byte != 10 && byte != 13;
}

// The number of plain ASCII bytes the bytes start with, eight at a time
// where it can.
inline int32_t PlainASCIIRun(const uint8_t* bytes, int32_t count) noexcept
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    // Flags the zero bytes of a word; the lowest flag is always exact.
    const auto zeroBytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        const uint64_t stops =
            (word & kHighBits) | zeroBytes(word) | zeroBytes(word ^ (10 * kOnes)) | zeroBytes(word ^ (13 * kOnes));
        if (stops != 0)
        {
            if constexpr (std::endian::native == std::endian::little)
                return i + std::countr_zero(stops) / 8;
            break;
        }
    }
    while (i < count && IsPlainASCII(bytes[i]))
        ++i;
    return i;
}

// Bytes below 0x80 as UTF-16 units, sixteen at a time where it can; the last
// block overlaps the one before it, so that short texts (names, numbers)
// take a fixed few steps instead of a loop.
inline void WidenASCII(const uint8_t* bytes, int32_t count, YChar* target) noexcept
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto widen16 = [&](int32_t at)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at + 8), _mm_unpackhi_epi8(v, zero));
    };
    const auto widen8 = [&](int32_t at)
    {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(v, zero));
    };
    const auto widen4 = [&](int32_t at)
    {
        uint32_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target + at),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(word)), zero));
    };
    if (count >= 16)
    {
        int32_t i = 0;
        for (; i + 16 <= count; i += 16)
            widen16(i);
        if (i < count)
            widen16(count - 16);
        return;
    }
    if (count >= 8)
    {
        widen8(0);
        widen8(count - 8);
        return;
    }
    if (count >= 4)
    {
        widen4(0);
        widen4(count - 4);
        return;
    }
#endif
    for (int32_t i = 0; i < count; ++i)
        target[i] = YChar(bytes[i]);
}

// Copies the bytes below 0x80 that the bytes start with, at most count;
// returns how many.
inline int32_t CopyASCIIPrefix(const uint8_t* bytes, int32_t count, uint8_t* target) noexcept
{
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & kHighBits) != 0)
            break;
        std::memcpy(target + i, &word, sizeof word);
    }
    for (; i < count && bytes[i] < 0x80; ++i)
        target[i] = bytes[i];
    return i;
}

namespace PlainASCIIDetail
{
// Narrows the leading units below 0x80 (and, with kStopAtNul, above 0) to
// bytes, at most count; returns how many.
template <bool kStopAtNul>
inline int32_t NarrowPrefix(const YChar* units, int32_t count, uint8_t* target) noexcept
{
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i nonASCII = _mm_set1_epi16(int16_t(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        __m128i plain = _mm_cmpeq_epi16(_mm_and_si128(v, nonASCII), zero);
        if constexpr (kStopAtNul)
            plain = _mm_andnot_si128(_mm_cmpeq_epi16(v, zero), plain);
        if (_mm_movemask_epi8(plain) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(v, v));
    }
#endif
    for (; i < count && units[i] < 0x80 && !(kStopAtNul && units[i] == 0); ++i)
        target[i] = uint8_t(units[i]);
    return i;
}
} // namespace PlainASCIIDetail

// Narrows the units below 0x80 that the units start with, at most count, to
// bytes; returns how many.
inline int32_t NarrowASCIIPrefix(const YChar* units, int32_t count, uint8_t* target) noexcept
{
    return PlainASCIIDetail::NarrowPrefix<false>(units, count, target);
}

// Narrows the units to bytes when every one of them is plain (1..127);
// false, with the target partly written, otherwise.
inline bool NarrowPlainASCII(const YChar* units, int32_t count, uint8_t* target) noexcept
{
    return PlainASCIIDetail::NarrowPrefix<true>(units, count, target) == count;
}

// Copies the bytes when every one of them is plain (1..127); false, with the
// target partly written, otherwise.
inline bool CopyPlainASCII(const uint8_t* bytes, int32_t count, uint8_t* target) noexcept
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (((word & kHighBits) | ((word - kOnes) & ~word & kHighBits)) != 0)
            return false;
        std::memcpy(target + i, &word, sizeof word);
    }
    for (; i < count; ++i)
    {
        if (bytes[i] == 0 || bytes[i] >= 0x80)
            return false;
        target[i] = bytes[i];
    }
    return true;
}
