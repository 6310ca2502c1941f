#include "gui/raster/YRasterRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

// Pixels are widened to one 16-bit lane per byte, two pixels to a register.
// Alphablend's products d * (255 - w) + x * w stay below 65536 (at most
// 255 * 255), as do the weights (alpha + 1) * strength, so 16-bit multiplies
// and shifts give exactly the bytes of the scalar rule.
namespace
{
struct Constants
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaBytes = _mm_set1_epi32(int32_t(0xFF000000u));
    const __m128i colourSteps = _mm_set1_epi32(0x00010101);
};

// (d * (255 - w) + x * w) >> 8 in each lane.
inline __m128i Mix(__m128i d, __m128i x, __m128i w, const Constants& k) noexcept
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k.full, w)), _mm_mullo_epi16(x, w)), 8);
}

// ((alpha + 1) * strength) >> 8, the alpha of each pixel taken to its four
// lanes. At full strength that is the alpha itself ((a + 1) * 255 is
// 256 * a + 255 - a), so no multiply is needed.
template <bool FullStrength>
inline __m128i AlphaWeight(__m128i pixels, __m128i strength, const Constants& k) noexcept
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
    if constexpr (FullStrength)
        return alpha;
    else
        return _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(alpha, k.one), strength), 8);
}

// Four blended pixels with the destination's alpha bytes kept.
inline void StoreKeepingAlpha(YColor* d, __m128i destination, __m128i low, __m128i high, const Constants& k) noexcept
{
    const __m128i blended = _mm_packus_epi16(low, high);
    const __m128i result =
        _mm_or_si128(_mm_andnot_si128(k.alphaBytes, blended), _mm_and_si128(k.alphaBytes, destination));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), result);
}

inline __m128i Load4(const YColor* p) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Two neighbouring pixels p[0], p[1] in the low 64 bits.
inline __m128i LoadPair(const YColor* p) noexcept
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// The four source pixels around columns c[0] and c[1]: per row, the left
// pixels of both columns in the low 64 bits, the right ones in the high.
struct SourcePairs
{
    __m128i upper;
    __m128i lower;
};

inline SourcePairs LoadSourcePairs(const YBilinearRows& rows, const YBilinearAxis* c) noexcept
{
    return {_mm_unpacklo_epi32(LoadPair(rows.upper + c[0].base), LoadPair(rows.upper + c[1].base)),
            _mm_unpacklo_epi32(LoadPair(rows.lower + c[0].base), LoadPair(rows.lower + c[1].base))};
}

// The bilinear samples of columns c[0] and c[1] in 16-bit lanes: each row
// blended along x by the column's weight, then the two rows by the row's.
inline __m128i SamplePair(const SourcePairs& pairs, const YBilinearAxis* c, __m128i rowWeight,
                          const Constants& k) noexcept
{
    static_assert(sizeof(YBilinearAxis) == 8, "two columns fill one register");
    const __m128i columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    // The low half of each weight (lane 2 and 6) across its pixel's lanes.
    const __m128i columnWeight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(columns, 0xAA), 0xAA);
    const __m128i top =
        Mix(_mm_unpacklo_epi8(pairs.upper, k.zero), _mm_unpackhi_epi8(pairs.upper, k.zero), columnWeight, k);
    const __m128i bottom =
        Mix(_mm_unpacklo_epi8(pairs.lower, k.zero), _mm_unpackhi_epi8(pairs.lower, k.zero), columnWeight, k);
    return Mix(top, bottom, rowWeight, k);
}

// Whether every source pixel of the pairs is transparent: then each sample
// is too, its weight is 0, and the rule only takes a step off each colour
// byte of the destination ((d * 255) >> 8).
inline bool AllTransparent(const SourcePairs& a, const SourcePairs& b, const Constants& k) noexcept
{
    const __m128i any = _mm_or_si128(_mm_or_si128(a.upper, a.lower), _mm_or_si128(b.upper, b.lower));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, k.alphaBytes), k.zero)) == 0xFFFF;
}

template <bool FullStrength>
void AlphablendSourceAt(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    const Constants k;
    const __m128i strength = _mm_set1_epi16(int16_t(g));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i destination = Load4(d + i);
        const __m128i source = Load4(s + i);
        const __m128i sLow = _mm_unpacklo_epi8(source, k.zero);
        const __m128i sHigh = _mm_unpackhi_epi8(source, k.zero);
        const __m128i low =
            Mix(_mm_unpacklo_epi8(destination, k.zero), sLow, AlphaWeight<FullStrength>(sLow, strength, k), k);
        const __m128i high =
            Mix(_mm_unpackhi_epi8(destination, k.zero), sHigh, AlphaWeight<FullStrength>(sHigh, strength, k), k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    YScalarRows::Source<YColorOp::Alphablend>(d + i, s + i, count - i, g);
}

template <bool FullStrength>
void AlphablendStretchAt(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                         uint32_t g) noexcept
{
    const Constants k;
    const __m128i strength = _mm_set1_epi16(int16_t(g));
    const __m128i rowWeight = _mm_set1_epi16(int16_t(rows.weight));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const SourcePairs first = LoadSourcePairs(rows, columns + i);
        const SourcePairs second = LoadSourcePairs(rows, columns + i + 2);
        const __m128i destination = Load4(d + i);
        if (AllTransparent(first, second, k))
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_subs_epu8(destination, k.colourSteps));
            continue;
        }
        const __m128i sLow = SamplePair(first, columns + i, rowWeight, k);
        const __m128i sHigh = SamplePair(second, columns + i + 2, rowWeight, k);
        const __m128i low =
            Mix(_mm_unpacklo_epi8(destination, k.zero), sLow, AlphaWeight<FullStrength>(sLow, strength, k), k);
        const __m128i high =
            Mix(_mm_unpackhi_epi8(destination, k.zero), sHigh, AlphaWeight<FullStrength>(sHigh, strength, k), k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    YScalarRows::Stretch<YColorOp::Alphablend>(d + i, rows, columns + i, count - i, g);
}
void AlphablendSource(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
{
    if (g == 255)
        AlphablendSourceAt<true>(d, s, count, g);
    else
        AlphablendSourceAt<false>(d, s, count, g);
}

void AlphablendCoverage(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
{
    const Constants k;
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(color.Packed())), k.zero);
    const __m128i alphaPlusOne = _mm_set1_epi16(int16_t(color.a + 1));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        int32_t bytes;
        std::memcpy(&bytes, m + i, sizeof bytes);
        // m0 m0 m1 m1 m2 m2 m3 m3, then each coverage across its pixel's four lanes.
        const __m128i widened = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), k.zero);
        const __m128i pairs = _mm_unpacklo_epi16(widened, widened);
        const __m128i wLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi32(pairs, pairs), alphaPlusOne), 8);
        const __m128i wHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi32(pairs, pairs), alphaPlusOne), 8);
        const __m128i destination = Load4(d + i);
        const __m128i low = Mix(_mm_unpacklo_epi8(destination, k.zero), colour, wLow, k);
        const __m128i high = Mix(_mm_unpackhi_epi8(destination, k.zero), colour, wHigh, k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    YScalarRows::Coverage<YColorOp::Alphablend>(d + i, m + i, count - i, color);
}

// Four pixels under the colour through four coverage bytes (the first in the
// low byte); a pixel of coverage 0 keeps its bytes, every pixel its alpha.
inline __m128i BlendCovered(__m128i destination, int32_t bytes, __m128i colour, __m128i alphaPlusOne,
                            const Constants& k) noexcept
{
    const __m128i widened = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), k.zero);
    const __m128i pairs = _mm_unpacklo_epi16(widened, widened);
    const __m128i wLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi32(pairs, pairs), alphaPlusOne), 8);
    const __m128i wHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi32(pairs, pairs), alphaPlusOne), 8);
    const __m128i blended = _mm_packus_epi16(Mix(_mm_unpacklo_epi8(destination, k.zero), colour, wLow, k),
                                             Mix(_mm_unpackhi_epi8(destination, k.zero), colour, wHigh, k));
    const __m128i uncovered = _mm_cmpeq_epi32(_mm_unpacklo_epi16(widened, k.zero), k.zero);
    const __m128i keep = _mm_or_si128(uncovered, k.alphaBytes);
    return _mm_or_si128(_mm_andnot_si128(keep, blended), _mm_and_si128(keep, destination));
}

void AlphablendCoveredRows(YColor* d, int32_t dStride, const uint8_t* m, int32_t mStride, int32_t width, int32_t height,
                           const YColor& color) noexcept
{
    const Constants k;
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(color.Packed())), k.zero);
    const __m128i alphaPlusOne = _mm_set1_epi16(int16_t(color.a + 1));
    for (int32_t y = 0; y < height; ++y, d += dStride, m += mStride)
    {
        int32_t i = 0;
        for (; i + 4 <= width; i += 4)
        {
            int32_t bytes;
            std::memcpy(&bytes, m + i, sizeof bytes);
            // Groups a glyph does not touch are common: its corners, the gaps of its strokes.
            if (bytes != 0)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                                 BlendCovered(Load4(d + i), bytes, colour, alphaPlusOne, k));
        }
        YScalarRows::CoveredRows<YColorOp::Alphablend>(d + i, dStride, m + i, mStride, width - i, 1, color);
    }
}

void AlphablendSpan(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
{
    const Constants k;
    if (w == 0)
    {
        // (d * 255) >> 8: one step off each colour byte but 0.
        int32_t i = 0;
        for (; i + 4 <= count; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_subs_epu8(Load4(d + i), k.colourSteps));
        YScalarRows::Span<YColorOp::Alphablend>(d + i, count - i, color, w);
        return;
    }
    const __m128i weight = _mm_set1_epi16(int16_t(w));
    // The colour's part x * w is the same for every pixel.
    const __m128i colour = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int32_t(color.Packed())), k.zero), weight);
    const __m128i keep = _mm_sub_epi16(k.full, weight);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i destination = Load4(d + i);
        const __m128i low =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(destination, k.zero), keep), colour), 8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(destination, k.zero), keep), colour), 8);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    YScalarRows::Span<YColorOp::Alphablend>(d + i, count - i, color, w);
}

void AlphablendStretch(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                       uint32_t g) noexcept
{
    if (g == 255)
        AlphablendStretchAt<true>(d, rows, columns, count, g);
    else
        AlphablendStretchAt<false>(d, rows, columns, count, g);
}

template <bool FullStrength>
void AlphablendBetweenAt(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count,
                         uint32_t g) noexcept
{
    const Constants k;
    const __m128i strength = _mm_set1_epi16(int16_t(g));
    const __m128i rowWeight = _mm_set1_epi16(int16_t(w));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i upper = Load4(top + i);
        const __m128i lower = Load4(bottom + i);
        const __m128i sLow = Mix(_mm_unpacklo_epi8(upper, k.zero), _mm_unpacklo_epi8(lower, k.zero), rowWeight, k);
        const __m128i sHigh = Mix(_mm_unpackhi_epi8(upper, k.zero), _mm_unpackhi_epi8(lower, k.zero), rowWeight, k);
        const __m128i destination = Load4(d + i);
        const __m128i low =
            Mix(_mm_unpacklo_epi8(destination, k.zero), sLow, AlphaWeight<FullStrength>(sLow, strength, k), k);
        const __m128i high =
            Mix(_mm_unpackhi_epi8(destination, k.zero), sHigh, AlphaWeight<FullStrength>(sHigh, strength, k), k);
        StoreKeepingAlpha(d + i, destination, low, high, k);
    }
    YScalarRows::Between<YColorOp::Alphablend>(d + i, top + i, bottom + i, w, count - i, g);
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
    for (; i + 16 <= count; i += 16)
    {
        const __m128i any = _mm_or_si128(_mm_or_si128(Load4(p + i), Load4(p + i + 4)),
                                         _mm_or_si128(Load4(p + i + 8), Load4(p + i + 12)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, k.alphaBytes), k.zero)) != 0xFFFF)
            return false;
    }
    return YScalarRows::Transparent(p + i, count - i);
}
} // namespace

void YSse2RowsDetail::InterpolateSse2(YColor* out, const YColor* row, const YBilinearAxis* columns,
                                      int32_t count) noexcept
{
    static_assert(sizeof(YBilinearAxis) == 8, "two columns fill one register");
    const Constants k;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        __m128i pixels[2];
        for (int32_t half = 0; half < 2; ++half)
        {
            const YBilinearAxis* c = columns + i + 2 * half;
            // The left pixels of both columns in the low 64 bits, the right ones in the high.
            const __m128i pairs = _mm_unpacklo_epi32(LoadPair(row + c[0].base), LoadPair(row + c[1].base));
            const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i columnWeight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights, 0xAA), 0xAA);
            pixels[half] = Mix(_mm_unpacklo_epi8(pairs, k.zero), _mm_unpackhi_epi8(pairs, k.zero), columnWeight, k);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(pixels[0], pixels[1]));
    }
    YScalarRows::Interpolate(out + i, row, columns + i, count - i);
}

const YSse2RowsDetail::AlphablendKernels YSse2RowsDetail::kSse2 = {
    &AlphablendSource,  &AlphablendCoverage, &AlphablendCoveredRows, &AlphablendSpan,
    &AlphablendStretch, &Transparent,        &AlphablendBetween};

std::atomic<const YSse2RowsDetail::AlphablendKernels*> YSse2RowsDetail::chosenKernels{nullptr};

const YSse2RowsDetail::AlphablendKernels& YSse2RowsDetail::ChooseKernels() noexcept
{
    const AlphablendKernels& kernels = ProcessorHasAvx2() ? kAvx2 : kSse2;
    chosenKernels.store(&kernels, std::memory_order_relaxed);
    return kernels;
}
#endif
