// The SIMD row kernels (SSE2, and AVX2 where the processor has it) give the
// bytes of the scalar ones, which apply the pixel rule pixel by pixel: over
// every combination of the values where the rule's rounding turns (0, 1,
// 127, 128, 254, 255 ...), and over a seeded sweep of random rows of every
// length around the four- and eight-pixel groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/drawing/YStretchBlit.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterRows.h"
#include "gui/raster/YRasterStretch.h"
#include "tests/gui/raster/RasterSweep.h"
#include "tests/gui/raster/RasterTestSupport.h"

#if defined(__SSE2__)
using enum YColorOp;

namespace
{
constexpr uint8_t kTurningValues[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};

std::vector<YColor> TurningPixels()
{
    std::vector<YColor> pixels;
    for (uint8_t r : kTurningValues)
        for (uint8_t g : kTurningValues)
            for (uint8_t a : kTurningValues)
                pixels.emplace_back(r, g, uint8_t(255 - r), a);
    return pixels;
}

// Each form of the Alphablend kernels: as drawing calls them, and each SIMD form alone.
struct BlendKernels : YSse2RowsDetail::AlphablendKernels
{
    const char* name;
};

std::vector<BlendKernels> AllBlendKernels()
{
    std::vector<BlendKernels> kernels{
        {{&YSse2Rows::Source<Alphablend>, &YSse2Rows::Coverage<Alphablend>, &YSse2Rows::CoveredRows<Alphablend>,
          &YSse2Rows::Span<Alphablend>, &YSse2Rows::Stretch<Alphablend>, &YSse2Rows::Transparent,
          &YSse2Rows::Between<Alphablend>},
         "as drawn"},
        {YSse2RowsDetail::kSse2, "SSE2"}};
    if (YSse2RowsDetail::ProcessorHasAvx2())
        kernels.push_back({YSse2RowsDetail::kAvx2, "AVX2"});
    return kernels;
}

// The index of the first pixel where the two differ, -1 where none does.
int64_t FirstDifference(const std::vector<YColor>& a, const std::vector<YColor>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return int64_t(i);
    return -1;
}

// Every destination pixel once with every source pixel, at every strength.
TEST(YRasterRows, Sse2AlphablendMatchesTheScalarRuleAtTheTurningValues)
{
    const std::vector<YColor> pixels = TurningPixels();
    std::vector<YColor> sources;
    for (size_t i = 0; i < pixels.size(); ++i)
        sources.insert(sources.end(), pixels.rbegin(), pixels.rend());
    std::vector<YColor> destinations;
    for (const YColor& p : pixels)
        destinations.insert(destinations.end(), pixels.size(), p);
    std::vector<uint8_t> coverage;
    for (size_t i = 0; i < destinations.size(); ++i)
        coverage.push_back(kTurningValues[i % std::size(kTurningValues)]);
    const int32_t count = int32_t(destinations.size());
    for (const BlendKernels& kernels : AllBlendKernels())
        for (uint8_t strength : kTurningValues)
        {
            std::vector<YColor> scalar = destinations;
            std::vector<YColor> simd = destinations;
            YScalarRows::Source<Alphablend>(scalar.data(), sources.data(), count, strength);
            kernels.source(simd.data(), sources.data(), count, strength);
            EXPECT_EQ(FirstDifference(scalar, simd), -1) << kernels.name << " source rows at alpha " << int(strength);

            const YColor colour = sources[strength];
            scalar = destinations;
            simd = destinations;
            YScalarRows::Coverage<Alphablend>(scalar.data(), coverage.data(), count, colour);
            kernels.coverage(simd.data(), coverage.data(), count, colour);
            EXPECT_EQ(FirstDifference(scalar, simd), -1)
                << kernels.name << " coverage rows in " << testing::PrintToString(colour);

            scalar = destinations;
            simd = destinations;
            YScalarRows::CoveredRows<Alphablend>(scalar.data(), count, coverage.data(), count, count, 1, colour);
            kernels.coveredRows(simd.data(), count, coverage.data(), count, count, 1, colour);
            EXPECT_EQ(FirstDifference(scalar, simd), -1)
                << kernels.name << " covered rows in " << testing::PrintToString(colour);

            scalar = destinations;
            simd = destinations;
            YScalarRows::Span<Alphablend>(scalar.data(), count, colour, strength);
            kernels.span(simd.data(), count, colour, strength);
            EXPECT_EQ(FirstDifference(scalar, simd), -1)
                << kernels.name << " span rows in " << testing::PrintToString(colour) << " at " << int(strength);
        }
}

TEST(YRasterRows, Sse2RowsMatchTheScalarRowsOverARandomSweep)
{
    const std::vector<BlendKernels> kernels = AllBlendKernels();
    RasterSweep sweep(2024);
    for (int round = 0; round < 400; ++round)
    {
        // Lengths around the groups of four and eight, starting anywhere in a row.
        const int32_t count = sweep.Between(0, 37);
        const int32_t offset = sweep.Between(0, 3);
        const uint32_t g = sweep.Alpha();
        const YBitmap destination = sweep.Picture(count + offset, 1);
        const YBitmap source = sweep.Picture(count + offset, 1);
        YAlphaMask mask;
        sweep.Mask(mask, count + offset, 1);
        const YColor colour = sweep.Pixel();

        YBitmap scalar = destination;
        YScalarRows::Source<Alphablend>(scalar.GetPixels() + offset, source.GetPixels() + offset, count, g);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.source(simd.GetPixels() + offset, source.GetPixels() + offset, count, g);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " source row, round " << round;
        }

        scalar = destination;
        YScalarRows::Coverage<Alphablend>(scalar.GetPixels() + offset, mask.GetCoverage() + offset, count, colour);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.coverage(simd.GetPixels() + offset, mask.GetCoverage() + offset, count, colour);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " coverage row, round " << round;
        }

        // A glyph's rows: a block of the mask and of a wider picture, only
        // covered pixels changed (the scalar rows check each pixel).
        const int32_t glyphRows = sweep.Between(1, 3);
        const YBitmap block = sweep.Picture(count + offset + 2, glyphRows);
        YAlphaMask glyph;
        sweep.Mask(glyph, count + offset, glyphRows);
        scalar = block;
        YScalarRows::CoveredRows<Alphablend>(scalar.GetPixels() + offset, scalar.GetWidth(),
                                             glyph.GetCoverage() + offset, glyph.GetWidth(), count, glyphRows, colour);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = block;
            kernel.coveredRows(simd.GetPixels() + offset, simd.GetWidth(), glyph.GetCoverage() + offset,
                               glyph.GetWidth(), count, glyphRows, colour);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " covered rows, round " << round;
        }

        scalar = destination;
        YScalarRows::Span<Alphablend>(scalar.GetPixels() + offset, count, colour, g);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.span(simd.GetPixels() + offset, count, colour, g);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " span row, round " << round;
        }

        // Any split of the columns of a source at least 2 x 2 (what the
        // SSE2 stretch takes; narrower sources go to the scalar rows).
        const YBitmap picture = sweep.PictureWithin(2, 9, 2, 5);
        const YBilinearRows rows(picture, sweep.Position(0, picture.GetHeight() - 1));
        std::vector<YBilinearAxis> columns(static_cast<size_t>(count));
        for (YBilinearAxis& column : columns)
            column = SplitBilinearAxis(sweep.Position(-1, picture.GetWidth()), picture.GetWidth());
        scalar = destination;
        YScalarRows::Stretch<Alphablend>(scalar.GetPixels() + offset, rows, columns.data(), count, g);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.stretch(simd.GetPixels() + offset, rows, columns.data(), count, g);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " stretched row, round " << round;
        }

        // The same samples from the two rows interpolated along x first.
        std::vector<YColor> top(static_cast<size_t>(count));
        std::vector<YColor> bottom(static_cast<size_t>(count));
        YScalarRows::Interpolate(top.data(), rows.upper, columns.data(), count);
        YScalarRows::Interpolate(bottom.data(), rows.lower, columns.data(), count);
        std::vector<YColor> interpolated(static_cast<size_t>(count));
        YSse2Rows::Interpolate(interpolated.data(), rows.upper, columns.data(), count);
        ASSERT_EQ(FirstDifference(top, interpolated), -1) << "interpolated row, round " << round;
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.between(simd.GetPixels() + offset, top.data(), bottom.data(), rows.weight, count, g);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << " row between, round " << round;
        }
    }
}

// Groups of transparent source pixels take a shortcut: sources that are
// transparent (whatever their colour) with a few lit pixels among them, like
// the phase scope's picture, stretched at every kind of strength.
TEST(YRasterRows, SimdStretchOverTransparentPixelsMatchesTheScalarRows)
{
    const std::vector<BlendKernels> kernels = AllBlendKernels();
    RasterSweep sweep(77);
    for (int round = 0; round < 400; ++round)
    {
        YBitmap picture = sweep.PictureWithin(2, 12, 2, 5);
        const uint32_t lit = uint32_t(sweep.Between(0, 3)); // 0: none; else about one pixel in 4 ** lit
        for (int32_t y = 0; y < picture.GetHeight(); ++y)
            for (int32_t x = 0; x < picture.GetWidth(); ++x)
            {
                YColor& pixel = picture.GetRow(y)[x];
                if (lit == 0 || !sweep.OneIn(1u << (2 * lit)))
                    pixel.a = 0;
                else if (sweep.OneIn(2))
                    pixel.a = uint8_t(sweep.Between(1, 2));
            }
        const int32_t count = sweep.Between(0, 45);
        const uint32_t g = sweep.Alpha();
        const YBitmap destination = sweep.Picture(count, 1);
        const YBilinearRows rows(picture, sweep.Position(0, picture.GetHeight() - 1));
        std::vector<YBilinearAxis> columns(static_cast<size_t>(count));
        for (YBilinearAxis& column : columns)
            column = SplitBilinearAxis(sweep.Position(-1, picture.GetWidth()), picture.GetWidth());
        YBitmap scalar = destination;
        YScalarRows::Stretch<Alphablend>(scalar.GetPixels(), rows, columns.data(), count, g);
        for (const BlendKernels& kernel : kernels)
        {
            YBitmap simd = destination;
            kernel.stretch(simd.GetPixels(), rows, columns.data(), count, g);
            ASSERT_EQ(Fingerprint(scalar), Fingerprint(simd)) << kernel.name << ", round " << round;
        }
    }
}

// Every pixel transparent, or one pixel with an alpha of 1 anywhere in the row.
TEST(YRasterRows, TransparentRowsAreFoundByEveryForm)
{
    const std::vector<BlendKernels> kernels = AllBlendKernels();
    for (int32_t count = 0; count <= 45; ++count)
        for (int32_t lit = -1; lit < count; ++lit)
        {
            std::vector<YColor> row(size_t(count) + 1, YColor(200, 100, 50, 0));
            row[size_t(count)].a = 255; // past the end: never read as part of the row
            if (lit >= 0)
                row[size_t(lit)].a = 1;
            for (const BlendKernels& kernel : kernels)
                EXPECT_EQ(kernel.transparent(row.data(), count), lit < 0)
                    << kernel.name << ", " << count << " pixels, lit at " << lit;
        }
}
} // namespace
#endif

// Rows of a source that are transparent throughout take a shortcut: the
// stretched blit draws what the 2-D reference draws, over sources with
// transparent rows (whatever their colour) among lit ones, of one pixel high
// or wide as well, clipped and at every kind of strength.
TEST(YRasterRows, StretchesOverTransparentRowsDrawWhatTheReferenceDraws)
{
    RasterSweep sweep(5);
    for (int round = 0; round < 300; ++round)
    {
        YBitmap source = sweep.PictureWithin(1, 12, 1, 9);
        for (int32_t y = 0; y < source.GetHeight(); ++y)
            if (!sweep.OneIn(3))
                for (int32_t x = 0; x < source.GetWidth(); ++x)
                    source.GetRow(y)[x].a = 0;
        YBitmap destination = sweep.Picture(24, 20);
        YRect clip = sweep.Rect(0, 19); // within the bitmap, as a drawer keeps it
        clip.right = std::min(clip.right, 23);
        clip.bottom = std::min(clip.bottom, 19);
        destination.SetClipRect(sweep.OneIn(2) ? YRect{0, 0, 23, 19} : clip);
        const YRect rect = sweep.Rect(-4, 22);
        const float sx1 = sweep.Position(-1, source.GetWidth());
        const float sy1 = sweep.Position(-1, source.GetHeight());
        const float sx2 = sx1 + sweep.Position(0, source.GetWidth());
        const float sy2 = sy1 + sweep.Position(0, source.GetHeight());
        const YColor global(255, 255, 255, sweep.Alpha());
        YBitmap reference = destination;
        StretchBlitBitmap(reference, rect, source, sx1, sy1, sx2, sy2, global,
                          [](YColor& d, const YColor& s, uint8_t weight)
                          { YPixelRules::Apply<YColorOp::Alphablend>(d, s, weight); });
        YBitmap drawn = destination;
        YDrawerToYBitmap::StretchBlt<YColorOp::Alphablend>(drawn, rect, source, sx1, sy1, sx2, sy2, global);
        ASSERT_EQ(Fingerprint(reference), Fingerprint(drawn)) << "round " << round;
    }
}

// A stretch wider than one table of column splits draws what the stretched
// blit of 2-D drawing, which splits every pixel's position itself, draws.
TEST(YRasterRows, StretchesWiderThanOneColumnTableSplitEveryColumnAlike)
{
    RasterSweep sweep(7);
    const YBitmap source = sweep.Picture(7, 3);
    const int32_t width = 2 * YRasterStretchDetail::kColumnChunk + 5;
    const YBitmap destination = sweep.Picture(width, 3);
    const YRect rect{-3, 0, width + 2, 2};
    const YColor global(255, 255, 255, 200);
    YBitmap reference = destination;
    StretchBlitBitmap(reference, rect, source, -0.5f, 0.25f, 6.5f, 1.75f, global,
                      [](YColor& d, const YColor& s, uint8_t weight)
                      { YPixelRules::Apply<YColorOp::Alphablend>(d, s, weight); });
    YBitmap drawn = destination;
    YDrawerToYBitmap::StretchBlt<YColorOp::Alphablend>(drawn, rect, source, -0.5f, 0.25f, 6.5f, 1.75f, global);
    EXPECT_EQ(Fingerprint(reference), Fingerprint(drawn));
}
