#pragma once

// The row kernels under the blits, alpha masks and stretched blits: each
// changes one run of destination pixels of one row by the pixel rule of its
// operation. YScalarRows applies the rule pixel by pixel and is the
// reference. YSse2Rows draws Alphablend several pixels at a time with the
// same integer arithmetic (every product and sum of the rule fits in 16 bits,
// so the bytes are the same), with AVX2 where the processor has it (checked
// at run time; SSE2 is the baseline), and hands every other operation to
// YScalarRows. Stretched blits also go through the two halves of a sample:
// rows blended along x (Interpolate), then the pair blended (Between).
// No state but the kernel table chosen once; GUI thread, like the drawer.
#include <atomic>
#include <cstdint>

#include "gui/drawing/YBilinearSampler.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YPixelRules.h"

struct YScalarRows
{
    // d[i] under the source pixel s[i] at the weight of its alpha and the
    // call's alpha g. d and s may be the same pixels.
    template <YColorOp Op>
    static void Source(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            YPixelRules::Apply<Op>(d[i], s[i], YPixelRules::Weight(s[i].a, g));
    }

    // d[i] under the colour through the coverage m[i].
    template <YColorOp Op>
    static void Coverage(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            YPixelRules::Apply<Op>(d[i], color, YPixelRules::Weight(color.a, m[i]));
    }

    // The rows of a mask that paints only what it covers (a glyph's): d
    // under the colour through m, height rows of width pixels (strides in
    // pixels and in bytes), where m is not 0; pixels of coverage 0 keep their
    // bytes.
    template <YColorOp Op>
    static void CoveredRows(YColor* d, int32_t dStride, const uint8_t* m, int32_t mStride, int32_t width,
                            int32_t height, const YColor& color) noexcept
    {
        for (int32_t y = 0; y < height; ++y, d += dStride, m += mStride)
            for (int32_t i = 0; i < width; ++i)
                if (m[i] != 0)
                    YPixelRules::Apply<Op>(d[i], color, YPixelRules::Weight(color.a, m[i]));
    }

    // out[i] is the row blended along x at column columns[i]: the upper or
    // lower half of a bilinear sample, for rows at least two pixels wide.
    static void Interpolate(YColor* out, const YColor* row, const YBilinearAxis* columns, int32_t count) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            out[i] = LerpColor(row[columns[i].base], row[columns[i].base + 1], columns[i].weight);
    }

    // d[i] under the sample top[i] blended towards bottom[i] by w, at the
    // weight of the sample's alpha and the call's alpha g: Stretch from
    // rows already interpolated along x.
    template <YColorOp Op>
    static void Between(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count,
                        uint32_t g) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const YColor sample = LerpColor(top[i], bottom[i], w);
            YPixelRules::Apply<Op>(d[i], sample, YPixelRules::Weight(sample.a, g));
        }
    }

    // Whether every one of the count pixels has alpha 0.
    static bool Transparent(const YColor* p, int32_t count) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            if (p[i].a != 0)
                return false;
        return true;
    }

    // d[i] under the colour at the one weight w: the runs of the fills.
    template <YColorOp Op>
    static void Span(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            YPixelRules::Apply<Op>(d[i], color, w);
    }

    // d[i] under the bilinear sample at column columns[i] of the rows, at the
    // weight of the sample's alpha and the call's alpha g.
    template <YColorOp Op>
    static void Stretch(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                        uint32_t g) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const YColor sample = rows.Sample(columns[i]);
            YPixelRules::Apply<Op>(d[i], sample, YPixelRules::Weight(sample.a, g));
        }
    }
};

#if defined(__SSE2__)
namespace YSse2RowsDetail
{
// One form of the Alphablend row kernels.
struct AlphablendKernels
{
    void (*source)(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept;
    void (*coverage)(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept;
    void (*coveredRows)(YColor* d, int32_t dStride, const uint8_t* m, int32_t mStride, int32_t width, int32_t height,
                        const YColor& color) noexcept;
    void (*span)(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept;
    // Rows of a source at least two pixels wide and high.
    void (*stretch)(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                    uint32_t g) noexcept;
    // Whether every one of the count pixels has alpha 0.
    bool (*transparent)(const YColor* p, int32_t count) noexcept;
    void (*between)(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count, uint32_t g) noexcept;
};

// The SSE2 form, and the AVX2 one with the same bytes, eight pixels at a
// time, which only a processor that runs AVX2 may call.
extern const AlphablendKernels kSse2;
extern const AlphablendKernels kAvx2;
bool ProcessorHasAvx2() noexcept;

// The rows interpolated along x (SSE2 alone: each source row is done once
// for several target rows).
void InterpolateSse2(YColor* out, const YColor* row, const YBilinearAxis* columns, int32_t count) noexcept;

// The form drawing uses: AVX2 where the processor has it, chosen at the
// first call and kept (any thread may ask).
extern std::atomic<const AlphablendKernels*> chosenKernels;
const AlphablendKernels& ChooseKernels() noexcept;
inline const AlphablendKernels& Chosen() noexcept
{
    if (const AlphablendKernels* kernels = chosenKernels.load(std::memory_order_relaxed))
        return *kernels;
    return ChooseKernels();
}
} // namespace YSse2RowsDetail

struct YSse2Rows
{
    // d and s must not overlap (the pixels of a group are read before any is written).
    template <YColorOp Op>
    static void Source(YColor* d, const YColor* s, int32_t count, uint32_t g) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            YSse2RowsDetail::Chosen().source(d, s, count, g);
        else
            YScalarRows::Source<Op>(d, s, count, g);
    }

    template <YColorOp Op>
    static void Coverage(YColor* d, const uint8_t* m, int32_t count, const YColor& color) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            YSse2RowsDetail::Chosen().coverage(d, m, count, color);
        else
            YScalarRows::Coverage<Op>(d, m, count, color);
    }

    template <YColorOp Op>
    static void CoveredRows(YColor* d, int32_t dStride, const uint8_t* m, int32_t mStride, int32_t width,
                            int32_t height, const YColor& color) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            YSse2RowsDetail::Chosen().coveredRows(d, dStride, m, mStride, width, height, color);
        else
            YScalarRows::CoveredRows<Op>(d, dStride, m, mStride, width, height, color);
    }

    template <YColorOp Op>
    static void Span(YColor* d, int32_t count, const YColor& color, uint32_t w) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            YSse2RowsDetail::Chosen().span(d, count, color, w);
        else
            YScalarRows::Span<Op>(d, count, color, w);
    }

    static bool Transparent(const YColor* p, int32_t count) noexcept
    {
        return YSse2RowsDetail::Chosen().transparent(p, count);
    }

    static void Interpolate(YColor* out, const YColor* row, const YBilinearAxis* columns, int32_t count) noexcept
    {
        YSse2RowsDetail::InterpolateSse2(out, row, columns, count);
    }

    template <YColorOp Op>
    static void Between(YColor* d, const YColor* top, const YColor* bottom, uint32_t w, int32_t count,
                        uint32_t g) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            YSse2RowsDetail::Chosen().between(d, top, bottom, w, count, g);
        else
            YScalarRows::Between<Op>(d, top, bottom, w, count, g);
    }

    // The rows' pixels must not be among d's.
    template <YColorOp Op>
    static void Stretch(YColor* d, const YBilinearRows& rows, const YBilinearAxis* columns, int32_t count,
                        uint32_t g) noexcept
    {
        if constexpr (Op == YColorOp::Alphablend)
            if (rows.wide && rows.lower)
            {
                YSse2RowsDetail::Chosen().stretch(d, rows, columns, count, g);
                return;
            }
        YScalarRows::Stretch<Op>(d, rows, columns, count, g);
    }
};
#endif
