#include "gui/raster/YRasterRows.h"

#include "framework/core/YProcessorFeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstring>

// The AVX2 forms of the SSE2 kernels: the same 16-bit lane arithmetic on
// eight pixels at a time. Most kernels take each pixel's bytes as two 16-bit
// lanes of even (R, B) and two of odd (G, A) bytes, which masks and shifts
// give without the shuffle unit that unpacking would keep busy; the stretch
// unpacks (its unpacks and pack work within each 128-bit half, so pixels
// come back in their order). Only this file is compiled for
// AVX2, and only called where the processor has it; it calls nothing inline
// from other files, so no AVX2 instance of shared code can replace the
// baseline one. The last pixels of a row are read and written through lane
// masks (the stretch hands them to the SSE2 kernel instead: its column
// table ends with the row).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace
{
// Made by a constructor of its own: an implicit one would not be compiled for AVX2.
struct Constants
{
    Constants() noexcept
        : zero(_mm256_setzero_si256()), one(_mm256_set1_epi16(1)), full(_mm256_set1_epi16(255)),
          alphaBytes(_mm256_set1_epi32(int32_t(0xFF000000u))), colourSteps(_mm256_set1_epi32(0x00010101)),
          lowBytes(_mm256_set1_epi16(0x00FF))
    {
    }
    const __m256i zero;
    const __m256i one;
    const __m256i full;
    const __m256i alphaBytes;
    const __m256i colourSteps;
    const __m256i lowBytes;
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

// Blended pixels with the destination's alpha bytes kept.
inline __m256i KeepingAlpha(__m256i destination, __m256i low, __m256i high, const Constants& k) noexcept
{
    const __m256i blended = _mm256_packus_epi16(low, high);
    return _mm256_or_si256(_mm256_andnot_si256(k.alphaBytes, blended), _mm256_and_si256(k.alphaBytes, destination));
}

inline void StoreKeepingAlpha(YColor* d, __m256i destination, __m256i low, __m256i high, const Constants& k) noexcept
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), KeepingAlpha(destination, low, high, k));
}

// Each pixel's alpha in both 16-bit lanes of its word.
inline __m256i PixelAlpha(__m256i pixels) noexcept
{
    const __m256i alpha = _mm256_srli_epi32(pixels, 24);
    return _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
}

// ((alpha + 1) * strength) >> 8 of each pixel, in both lanes of its word; the alpha itself at full strength.
template <bool FullStrength>
inline __m256i PixelWeight(__m256i pixels, __m256i strength, const Constants& k) noexcept
{
    const __m256i alpha = PixelAlpha(pixels);
    if constexpr (FullStrength)
        return alpha;
    else
        return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_add_epi16(alpha, k.one), strength), 8);
}

// (d * keep + xw) >> 8 of each byte, where keep is 255 - w and xw is x * w
// of the byte's lane: even lanes hold R, B; odd lanes G, A.
inline __m256i MixBytes(__m256i d, __m256i keep, __m256i xwEven, __m256i xwOdd, const Constants& k) noexcept
{
    const __m256i even =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, k.lowBytes), keep), xwEven), 8);
    // The odd results are the high bytes of their sums.
    const __m256i odd = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), keep), xwOdd);
    return _mm256_or_si256(even, _mm256_andnot_si256(k.lowBytes, odd));
}

// The bytes of x times the weight w of their pixel, even and odd lanes.
inline void WeighBytes(__m256i x, __m256i w, __m256i& even, __m256i& odd, const Constants& k) noexcept
{
    even = _mm256_mullo_epi16(_mm256_and_si256(x, k.lowBytes), w);
    odd = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), w);
}

// d's colour bytes blended towards x's by the weight w of their pixel, d's alpha kept.
inline __m256i BlendPixels(__m256i d, __m256i x, __m256i w, const Constants& k) noexcept
{
    __m256i xwEven, xwOdd;
    WeighBytes(x, w, xwEven, xwOdd, k);
    const __m256i blended = MixBytes(d, _mm256_sub_epi16(k.full, w), xwEven, xwOdd, k);
    return _mm256_or_si256(_mm256_andnot_si256(k.alphaBytes, blended), _mm256_and_si256(k.alphaBytes, d));
}

// The lanes of the first n pixels (n below 8) of a group.
inline __m256i FirstLanes(int32_t n) noexcept
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

inline __m256i LoadLanes(const YColor* p, __m256i lanes) noexcept
{
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
}

inline void StoreLanes(YColor* p, __m256i lanes, __m256i pixels) noexcept
{
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, pixels);
}

inline __m256i Load8(const YColor* p) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Two 128-bit halves: low, then high.
inline __m256i Halves(__m128i low, __m128i high) noexcept
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

inline __m128i LoadPair(const YColor* p) noexcept
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// The source pixels around four columns, in the order the unpacks of a
// destination group take its pixels: columns c[0], c[1] in the low half
// and c[4], c[5] in the high one (or c[2], c[3] and c[6], c[7]). Per row,
// each half holds the left pixels of its two columns, then the right ones.
struct SourcePairs
{
    __m256i upper;
    __m256i lower;
};

inline __m128i PairsOfRow(const YColor* row, const YBilinearAxis* c) noexcept
{
    return _mm_unpacklo_epi32(LoadPair(row + c[0].base), LoadPair(row + c[1].base));
}

inline SourcePairs LoadSourcePairs(const YBilinearRows& rows, const YBilinearAxis* c) noexcept
{
    return {Halves(PairsOfRow(rows.upper, c), PairsOfRow(rows.upper, c + 4)),
            Halves(PairsOfRow(rows.lower, c), PairsOfRow(rows.lower, c + 4))};
}

// The bilinear samples of the pairs' columns in 16-bit lanes: each row
// blended along x by the column's weight, then the two rows by the row's.
inline __m256i SampleColumns(const SourcePairs& pairs, const YBilinearAxis* c, __m256i rowWeight,
                             const Constants& k) noexcept
{
    static_assert(sizeof(YBilinearAxis) == 8, "two columns fill 128 bits");
    const __m256i columns = Halves(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4)));
    // The low half of each weight (lane 2 and 6 of each half) across its pixel's lanes.
    const __m256i columnWeight = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(columns, 0xAA), 0xAA);
    const __m256i top =
        Mix(_mm256_unpacklo_epi8(pairs.upper, k.zero), _mm256_unpackhi_epi8(pairs.upper, k.zero), columnWeight, k);
    const __m256i bottom =
        Mix(_mm256_unpacklo_epi8(pairs.lower, k.zero), _mm256_unpackhi_epi8(pairs.lower, k.zero), columnWeight, k);
    return Mix(top, bottom, rowWeight, k);
}

// Whether every source pixel is transparent: then so is every sample, its
// weight is 0 and the rule takes one step off each colour byte.
inline bool AllTransparent(const SourcePairs& a, const SourcePairs& b, const Constants& k) noexcept
{
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a.upper, a.lower), _mm256_or_si256(b.upper, b.lower));
    return _mm256_testz_si256(any, k.alphaBytes) != 0;
}

template <bool FullStrength>
inline __m256i BlendSource(__m256i destination, __m256i source, __m256i strength, const Constants& k) noexcept
{
    return BlendPixels(destination, source, PixelWeight<FullStrength>(source, strength, k), k);
}

template <bool FullStrength>
void AlphablendSourceAt(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    const Constants k;
    const __m256i strength = _mm256_set1_epi16(int16_t(g));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            BlendSource<FullStrength>(Load8(d + i), Load8(s + i), strength, k));
    if (i < count)
    {
        const __m256i lanes = FirstLanes(count - i);
        StoreLanes(d + i, lanes,
                   BlendSource<FullStrength>(LoadLanes(d + i, lanes), LoadLanes(s + i, lanes), strength, k));
    }
}

template <bool FullStrength>
int32_t AlphablendStretchAt(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                            uint32_t g) noexcept
{
    const Constants k;
    const __m256i strength = _mm256_set1_epi16(int16_t(g));
    const __m256i rowWeight = _mm256_set1_epi16(int16_t(rows.weight));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const SourcePairs first = LoadSourcePairs(rows, columns + i);
        const SourcePairs second = LoadSourcePairs(rows, columns + i + 2);
        const __m256i destination = Load8(d + i);
        if (AllTransparent(first, second, k))
        {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_subs_epu8(destination, k.colourSteps));
            continue;
        }
        const __m256i sLow = SampleColumns(first, columns + i, rowWeight, k);
        const __m256i sHigh = SampleColumns(second, columns + i + 2, rowWeight, k);
        const __m256i low =
            Mix(_mm256_unpacklo_epi8(destination, k.zero), sLow, AlphaWeight<FullStrength>(sLow, strength, k), k);
        const __m256i high =
            Mix(_mm256_unpackhi_epi8(destination, k.zero), sHigh, AlphaWeight<FullStrength>(sHigh, strength, k), k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    return i;
}

// The first n (below 8) bytes, the first in the low byte, read without
// passing the last of them (two loads that overlap).
inline int64_t FirstBytes(const uint8_t* m, int32_t n) noexcept
{
    if (n >= 4)
    {
        uint32_t first, last;
        std::memcpy(&first, m, sizeof first);
        std::memcpy(&last, m + n - 4, sizeof last);
        return int64_t(first) | int64_t(last) << (8 * (n - 4));
    }
    if (n >= 2)
    {
        uint16_t first, last;
        std::memcpy(&first, m, sizeof first);
        std::memcpy(&last, m + n - 2, sizeof last);
        return int64_t(first) | int64_t(last) << (8 * (n - 2));
    }
    return n == 1 ? int64_t(m[0]) : 0;
}

// Eight coverage bytes, the first of them in the low byte.
inline __m256i BlendCoverage(__m256i destination, int64_t bytes, __m256i colour, __m256i alphaPlusOne,
                             const Constants& k) noexcept
{
    // Each coverage byte widened to a word holding it in both 16-bit lanes.
    const __m256i words = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes));
    const __m256i coverage = _mm256_or_si256(words, _mm256_slli_epi32(words, 16));
    const __m256i w = _mm256_srli_epi16(_mm256_mullo_epi16(coverage, alphaPlusOne), 8);
    return BlendPixels(destination, colour, w, k);
}

void AlphablendCoverage(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
{
    const Constants k;
    const __m256i colour = _mm256_set1_epi32(int32_t(color.Packed()));
    const __m256i alphaPlusOne = _mm256_set1_epi16(int16_t(color.a + 1));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        int64_t bytes;
        std::memcpy(&bytes, m + i, sizeof bytes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            BlendCoverage(Load8(d + i), bytes, colour, alphaPlusOne, k));
    }
    if (i < count)
    {
        const __m256i lanes = FirstLanes(count - i);
        StoreLanes(d + i, lanes,
                   BlendCoverage(LoadLanes(d + i, lanes), FirstBytes(m + i, count - i), colour, alphaPlusOne, k));
    }
}

// Eight pixels under the colour through eight coverage bytes (the first in
// the low byte); a pixel of coverage 0 keeps its bytes.
inline __m256i BlendCovered(__m256i destination, int64_t bytes, __m256i colour, __m256i alphaPlusOne,
                            const Constants& k) noexcept
{
    const __m256i words = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes));
    const __m256i uncovered = _mm256_cmpeq_epi32(words, k.zero);
    const __m256i coverage = _mm256_or_si256(words, _mm256_slli_epi32(words, 16));
    const __m256i w = _mm256_srli_epi16(_mm256_mullo_epi16(coverage, alphaPlusOne), 8);
    return _mm256_blendv_epi8(BlendPixels(destination, colour, w, k), destination, uncovered);
}

void AlphablendCoveredRows(YColor* d, int32_t dStride, const uint8_t* m, int32_t mStride, int32_t width, int32_t height,
                           const YColor& color) noexcept
{
    const Constants k;
    const __m256i colour = _mm256_set1_epi32(int32_t(color.Packed()));
    const __m256i alphaPlusOne = _mm256_set1_epi16(int16_t(color.a + 1));
    const int32_t whole = width & ~7;
    const __m256i lastLanes = FirstLanes(width - whole);
    for (int32_t y = 0; y < height; ++y, d += dStride, m += mStride)
    {
        for (int32_t i = 0; i < whole; i += 8)
        {
            int64_t bytes;
            std::memcpy(&bytes, m + i, sizeof bytes);
            // Groups a glyph does not touch are common: its corners, the gaps of its strokes.
            if (bytes != 0)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                    BlendCovered(Load8(d + i), bytes, colour, alphaPlusOne, k));
        }
        if (whole < width)
            if (const int64_t bytes = FirstBytes(m + whole, width - whole); bytes != 0)
                StoreLanes(d + whole, lastLanes,
                           BlendCovered(LoadLanes(d + whole, lastLanes), bytes, colour, alphaPlusOne, k));
    }
}

inline __m256i BlendSpan(__m256i destination, __m256i keep, __m256i xwEven, __m256i xwOdd, const Constants& k) noexcept
{
    const __m256i blended = MixBytes(destination, keep, xwEven, xwOdd, k);
    return _mm256_or_si256(_mm256_andnot_si256(k.alphaBytes, blended), _mm256_and_si256(k.alphaBytes, destination));
}

void AlphablendSpan(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
{
    const Constants k;
    if (w == 0)
    {
        // (d * 255) >> 8: one step off each colour byte but 0.
        int32_t i = 0;
        for (; i + 8 <= count; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_subs_epu8(Load8(d + i), k.colourSteps));
        if (i < count)
        {
            const __m256i lanes = FirstLanes(count - i);
            StoreLanes(d + i, lanes, _mm256_subs_epu8(LoadLanes(d + i, lanes), k.colourSteps));
        }
        return;
    }
    const __m256i weight = _mm256_set1_epi16(int16_t(w));
    // The colour's part x * w is the same for every pixel.
    __m256i xwEven, xwOdd;
    WeighBytes(_mm256_set1_epi32(int32_t(color.Packed())), weight, xwEven, xwOdd, k);
    const __m256i keep = _mm256_sub_epi16(k.full, weight);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), BlendSpan(Load8(d + i), keep, xwEven, xwOdd, k));
    if (i < count)
    {
        const __m256i lanes = FirstLanes(count - i);
        StoreLanes(d + i, lanes, BlendSpan(LoadLanes(d + i, lanes), keep, xwEven, xwOdd, k));
    }
}

void AlphablendSource(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    if (g == 255)
        AlphablendSourceAt<true>(d, s, count, g);
    else
        AlphablendSourceAt<false>(d, s, count, g);
}

void AlphablendStretch(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                       uint32_t g) noexcept
{
    const int32_t done = g == 255 ? AlphablendStretchAt<true>(d, rows, columns, count, g)
                                  : AlphablendStretchAt<false>(d, rows, columns, count, g);
    YSse2RowsDetail::kSse2.stretch(d + done, rows, columns + done, count - done, g);
}

template <bool FullStrength>
inline __m256i BlendBetween(__m256i destination, __m256i upper, __m256i lower, __m256i rowWeight, __m256i strength,
                            const Constants& k) noexcept
{
    // The samples: every byte, alpha included, of the upper row blended towards the lower.
    __m256i lowerEven, lowerOdd;
    WeighBytes(lower, rowWeight, lowerEven, lowerOdd, k);
    const __m256i sample = MixBytes(upper, _mm256_sub_epi16(k.full, rowWeight), lowerEven, lowerOdd, k);
    return BlendPixels(destination, sample, PixelWeight<FullStrength>(sample, strength, k), k);
}

template <bool FullStrength>
void AlphablendBetweenAt(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count,
                         uint32_t g) noexcept
{
    const Constants k;
    const __m256i strength = _mm256_set1_epi16(int16_t(g));
    const __m256i rowWeight = _mm256_set1_epi16(int16_t(w));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(d + i),
            BlendBetween<FullStrength>(Load8(d + i), Load8(top + i), Load8(bottom + i), rowWeight, strength, k));
    if (i < count)
    {
        const __m256i lanes = FirstLanes(count - i);
        StoreLanes(d + i, lanes,
                   BlendBetween<FullStrength>(LoadLanes(d + i, lanes), LoadLanes(top + i, lanes),
                                              LoadLanes(bottom + i, lanes), rowWeight, strength, k));
    }
}

void AlphablendBetween(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count,
                       uint32_t g) noexcept
{
    if (g == 255)
        AlphablendBetweenAt<true>(d, top, bottom, w, count, g);
    else
        AlphablendBetweenAt<false>(d, top, bottom, w, count, g);
}

bool Transparent(const YColor* p, int32_t count) noexcept
{
    const Constants k;
    int32_t i = 0;
    for (; i + 32 <= count; i += 32)
    {
        const __m256i any = _mm256_or_si256(_mm256_or_si256(Load8(p + i), Load8(p + i + 8)),
                                            _mm256_or_si256(Load8(p + i + 16), Load8(p + i + 24)));
        if (!_mm256_testz_si256(any, k.alphaBytes))
            return false;
    }
    for (; i + 8 <= count; i += 8)
        if (!_mm256_testz_si256(Load8(p + i), k.alphaBytes))
            return false;
    if (i == count)
        return true;
    return _mm256_testz_si256(LoadLanes(p + i, FirstLanes(count - i)), k.alphaBytes) != 0;
}
} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const YSse2RowsDetail::AlphablendKernels YSse2RowsDetail::kAvx2 = {
    &AlphablendSource,  &AlphablendCoverage, &AlphablendCoveredRows, &AlphablendSpan,
    &AlphablendStretch, &Transparent,        &AlphablendBetween};

bool YSse2RowsDetail::ProcessorHasAvx2() noexcept
{
    return ::ProcessorHasAvx2();
}
#endif
