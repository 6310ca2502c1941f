#include "gui/raster/YRasterRows.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstring>

// The AVX2 forms of the SSE2 kernels: the same 16-bit lane arithmetic on
// eight pixels at a time (the unpacks and the pack work within each 128-bit
// half, so pixels come back in their order). Only this file is compiled for
// AVX2, and only called where the processor has it; it calls nothing inline
// from other files, so no AVX2 instance of shared code can replace the
// baseline one. The last pixels of a row go to the SSE2 kernels.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace
{
// Made by a constructor of its own: an implicit one would not be compiled for AVX2.
struct Constants
{
    Constants() noexcept
        : zero(_mm256_setzero_si256()), one(_mm256_set1_epi16(1)), full(_mm256_set1_epi16(255)),
          alphaBytes(_mm256_set1_epi32(int32_t(0xFF000000u)))
    {
    }
    const __m256i zero;
    const __m256i one;
    const __m256i full;
    const __m256i alphaBytes;
};

// (d * (255 - w) + x * w) >> 8 in each lane.
inline __m256i Mix(__m256i d, __m256i x, __m256i w, const Constants& k) noexcept
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(k.full, w)), _mm256_mullo_epi16(x, w)), 8);
}

// ((alpha + 1) * strength) >> 8 across each pixel's lanes; the alpha itself at full strength.
template <bool FullStrength>
inline __m256i AlphaWeight(__m256i pixels, __m256i strength, const Constants& k) noexcept
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xFF), 0xFF);
    if constexpr (FullStrength)
        return alpha;
    else
        return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_add_epi16(alpha, k.one), strength), 8);
}

inline void StoreKeepingAlpha(YColor* d, __m256i destination, __m256i low, __m256i high, const Constants& k) noexcept
{
    const __m256i blended = _mm256_packus_epi16(low, high);
    const __m256i result =
        _mm256_or_si256(_mm256_andnot_si256(k.alphaBytes, blended), _mm256_and_si256(k.alphaBytes, destination));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), result);
}

inline __m256i Load8(const YColor* p) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool FullStrength>
int32_t AlphablendSourceAt(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    const Constants k;
    const __m256i strength = _mm256_set1_epi16(int16_t(g));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i destination = Load8(d + i);
        const __m256i source = Load8(s + i);
        const __m256i sLow = _mm256_unpacklo_epi8(source, k.zero);
        const __m256i sHigh = _mm256_unpackhi_epi8(source, k.zero);
        const __m256i low =
            Mix(_mm256_unpacklo_epi8(destination, k.zero), sLow, AlphaWeight<FullStrength>(sLow, strength, k), k);
        const __m256i high =
            Mix(_mm256_unpackhi_epi8(destination, k.zero), sHigh, AlphaWeight<FullStrength>(sHigh, strength, k), k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    return i;
}

int32_t AlphablendCoverageAt(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
{
    const Constants k;
    const __m256i colour = _mm256_unpacklo_epi8(_mm256_set1_epi32(int32_t(color.Packed())), k.zero);
    const __m256i alphaPlusOne = _mm256_set1_epi16(int16_t(color.a + 1));
    // The coverage of pixels 0, 1, 4, 5 and 2, 3, 6, 7: the order the unpacks leave them in.
    const __m256i lowOrder = _mm256_setr_epi32(0, 0, 1, 1, 4, 4, 5, 5);
    const __m256i highOrder = _mm256_setr_epi32(2, 2, 3, 3, 6, 6, 7, 7);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        int64_t bytes;
        std::memcpy(&bytes, m + i, sizeof bytes);
        // Each coverage byte widened to a 32-bit word holding it in both 16-bit lanes.
        const __m256i words = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes));
        const __m256i pairs = _mm256_or_si256(words, _mm256_slli_epi32(words, 16));
        const __m256i wLow =
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_permutevar8x32_epi32(pairs, lowOrder), alphaPlusOne), 8);
        const __m256i wHigh =
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_permutevar8x32_epi32(pairs, highOrder), alphaPlusOne), 8);
        const __m256i destination = Load8(d + i);
        const __m256i low = Mix(_mm256_unpacklo_epi8(destination, k.zero), colour, wLow, k);
        const __m256i high = Mix(_mm256_unpackhi_epi8(destination, k.zero), colour, wHigh, k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    return i;
}
int32_t AlphablendSpanAt(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
{
    const Constants k;
    const __m256i weight = _mm256_set1_epi16(int16_t(w));
    const __m256i colour =
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(int32_t(color.Packed())), k.zero), weight);
    const __m256i keep = _mm256_sub_epi16(k.full, weight);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i destination = Load8(d + i);
        const __m256i low = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(destination, k.zero), keep), colour), 8);
        const __m256i high = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(destination, k.zero), keep), colour), 8);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    return i;
}
} // namespace

void YAvx2RowsDetail::AlphablendSource(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    const int32_t done =
        g == 255 ? AlphablendSourceAt<true>(d, s, count, g) : AlphablendSourceAt<false>(d, s, count, g);
    YSse2RowsDetail::AlphablendSourceSse2(d + done, s + done, count - done, g);
}

void YAvx2RowsDetail::AlphablendCoverage(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
{
    const int32_t done = AlphablendCoverageAt(d, m, count, color);
    YSse2RowsDetail::AlphablendCoverageSse2(d + done, m + done, count - done, color);
}

void YAvx2RowsDetail::AlphablendSpan(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
{
    const int32_t done = AlphablendSpanAt(d, count, color, w);
    YSse2RowsDetail::AlphablendSpanSse2(d + done, count - done, color, w);
}

#pragma GCC pop_options

bool YAvx2RowsDetail::IsAvailable() noexcept
{
    // The processor model is read here, not left to the library's constructor.
    static const bool available = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}
#endif
