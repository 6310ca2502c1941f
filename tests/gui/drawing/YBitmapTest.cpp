/*
 * Covers the bitmap in its two forms, direct pixels and palette indices with a 256-entry colour
 * table. The tests go from sizing, ownership of pixels and texture, and rotation through clipping
 * and fills to recolouring, blurring and resampling. Numbered and NumberedPalette give pixels that
 * name their own position, so a moved pixel can be traced to its origin. Many expected values are
 * one or two steps below the ideal ones, because the blending arithmetic loses a step per pass;
 * the tests pin down those exact results.
 */
#include <gtest/gtest.h>

#include <vector>

#include <limits>
#include <memory>
#include <utility>

#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "tests/gui/drawing/DrawingTestSupport.h"

namespace
{
// Stands in for a real texture and counts its own destruction. It keeps a reference to the test's
// counter, which must therefore outlive the texture, and so the bitmap that owns it.
class CountingTexture : public YOpenGLTexture
{
public:
    explicit CountingTexture(int& deleted) : deleted_(deleted) {}
    ~CountingTexture() override { ++deleted_; }

private:
    int& deleted_;
};

// A w x h bitmap whose pixel (x, y) is (x, y, x + y, 255 - x).
YBitmap Numbered(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    // The casts wrap at 256, so in a wide bitmap column 299 has red 43 and alpha 212.
    // FlipVertical's test relies on this.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetRow(y)[x] = YColor(uint8_t(x), uint8_t(y), uint8_t(x + y), uint8_t(255 - x));
    return bitmap;
}

// A palette-form w x h bitmap: table entry i is (i, 255 - i, 7, 200), index (x, y) is x + 10 y.
YBitmap NumberedPalette(int32_t width, int32_t height)
{
    YColor table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = YColor(uint8_t(i), uint8_t(255 - i), 7, 200);
    YBitmap bitmap;
    // The bitmap has to be in palette form before its indices can be written. Up to ten columns
    // wide, neighbouring rows share no index.
    bitmap.SetPaletteSize(width, height, table);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetIndices()[y * width + x] = uint8_t(x + 10 * y);
    return bitmap;
}
} // namespace

TEST(YBitmap, NewSizeIsOpaqueWhiteWithTheWholeClip)
{
    YBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.GetClipRect(), (YRect{0, 0, 2, 1}));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y), YColor(255, 255, 255, 255));
    EXPECT_FALSE(bitmap.IsPaletteForm());
}

TEST(YBitmap, SetSizeKeepsPixelsAtTheSameSizeAndEmptiesOnZeroOrNegative)
{
    YBitmap bitmap = Numbered(4, 3);
    bitmap.SetClipRect(YRect{1, 1, 2, 2});
    bitmap.SetSize(4, 3);
    EXPECT_EQ(bitmap.GetPixel(3, 2), YColor(3, 2, 5, 252));
    // The narrowed clip survives too, as nothing is reset when the size stays the same.
    EXPECT_EQ(bitmap.GetClipRect(), (YRect{1, 1, 2, 2}));
    // One dimension of zero or less is enough: 0 x 5 and 5 x -1 both end as 0 x 0.
    for (const auto& size : {std::pair{0, 5}, std::pair{5, -1}})
    {
        YBitmap sized(2, 2);
        sized.SetSize(size.first, size.second);
        EXPECT_TRUE(sized.IsEmpty());
        EXPECT_EQ(sized.GetWidth(), 0);
        EXPECT_EQ(sized.GetHeight(), 0);
        EXPECT_EQ(sized.GetPixels(), nullptr);
        // With inclusive edges, a right edge of -1 describes no column at all.
        EXPECT_EQ(sized.GetClipRect(), (YRect{0, 0, -1, -1}));
    }
}

TEST(YBitmap, SizingDropsTheTextureWhilePixelChangesSetTheModifiedFlag)
{
    int deleted = 0;
    YBitmap bitmap(2, 2);
    bitmap.SetTexture(std::make_unique<CountingTexture>(deleted));
    // Changed pixels leave the texture in place and only mark the bitmap as modified.
    bitmap.Fill(YColor(1, 2, 3, 4));
    EXPECT_TRUE(bitmap.IsModified());
    EXPECT_NE(bitmap.GetTexture(), nullptr);
    bitmap.SetSize(2, 2);
    EXPECT_EQ(deleted, 0);
    // A texture made for 2 x 2 no longer fits, so a real change of size deletes it.
    bitmap.SetSize(3, 2);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
}

TEST(YBitmap, PaletteFormKeepsItsTableAtTheSameSizeAndCopiesAsPalette)
{
    YBitmap bitmap = NumberedPalette(3, 2);
    YColor other[256] = {};
    // At an unchanged size the new table is ignored, so entry 5 below is still the numbered one.
    bitmap.SetPaletteSize(3, 2, other);
    EXPECT_EQ(bitmap.GetPalette()[5], YColor(5, 250, 7, 200));
    const YBitmap copy(bitmap);
    EXPECT_TRUE(copy.IsPaletteForm());
    // Pixel (2, 1) has index 2 + 10 = 12, and entry 12 is (12, 243, 7, 200).
    EXPECT_EQ(copy.GetPixel(2, 1), YColor(12, 243, 7, 200));
    EXPECT_EQ(copy.GetPixels(), nullptr);
    YBitmap direct = Numbered(2, 2);
    // Assigning replaces the form as well as the size: a direct 2 x 2 bitmap becomes a 3 x 2
    // palette one.
    direct.Assign(copy);
    EXPECT_TRUE(direct.IsPaletteForm());
    EXPECT_EQ(direct.GetWidth(), 3);
}

TEST(YBitmap, TakeOverMovesPixelsAndTextureAndEmptiesTheSource)
{
    int deleted = 0;
    YBitmap source = Numbered(3, 3);
    source.SetTexture(std::make_unique<CountingTexture>(deleted));
    YOpenGLTexture* texture = source.GetTexture();
    YBitmap target(5, 5);
    int targetDeleted = 0;
    target.SetTexture(std::make_unique<CountingTexture>(targetDeleted));
    // The target's own texture is deleted, once, while the source's is handed over alive: its
    // counter stays at 0 and its address does not change.
    target.TakeOver(source);
    EXPECT_EQ(targetDeleted, 1);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(target.GetTexture(), texture);
    EXPECT_EQ(target.GetPixel(2, 1), YColor(2, 1, 3, 253));
    // The clip comes from the 3 x 3 source, not from the former 5 x 5 size.
    EXPECT_EQ(target.GetClipRect(), (YRect{0, 0, 2, 2}));
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.GetTexture(), nullptr);
}

TEST(YBitmap, MovingTakesThePixelsOverSoGrowingAVectorCopiesNone)
{
    std::vector<YBitmap> bitmaps;
    bitmaps.push_back(Numbered(3, 3));
    const YColor* pixels = bitmaps[0].GetPixels();
    // std::vector moves copyable elements to new storage only if their move constructor is
    // noexcept. Without that it would copy, and the pixel address compared below would change.
    bitmaps.emplace_back(2, 2); // grows the vector: the first bitmap moves
    EXPECT_EQ(bitmaps[0].GetPixels(), pixels);
    EXPECT_EQ(bitmaps[0].GetPixel(2, 1), YColor(2, 1, 3, 253));

    YBitmap moved = std::move(bitmaps[0]);
    EXPECT_EQ(moved.GetPixels(), pixels);
    // Moved-from bitmaps are inspected on purpose here: being empty afterwards is part of what the
    // bitmap promises.
    EXPECT_TRUE(bitmaps[0].IsEmpty());
    bitmaps[1] = std::move(moved);
    EXPECT_EQ(bitmaps[1].GetPixels(), pixels);
    EXPECT_EQ(bitmaps[1].GetClipRect(), (YRect{0, 0, 2, 2}));
    EXPECT_TRUE(moved.IsEmpty());
}

TEST(YBitmap, FlipVerticalSwapsRowsInBothForms)
{
    YBitmap direct = Numbered(300, 3); // rows longer than the swap buffer
    direct.FlipVertical();
    // From row 2, column 299: 299 - 256 = 43, 2, 301 - 256 = 45, and 255 - 299 = -44 wraps to 212.
    EXPECT_EQ(direct.GetPixel(299, 0), YColor(43, 2, 45, 212));
    // With three rows the middle one has no partner and stays.
    EXPECT_EQ(direct.GetPixel(7, 1), YColor(7, 1, 8, 248));
    EXPECT_EQ(direct.GetPixel(0, 2), YColor(0, 0, 0, 255));
    EXPECT_TRUE(direct.IsModified());
    YBitmap palette = NumberedPalette(2, 2);
    palette.FlipVertical();
    // The indices 0 1 / 10 11 become 10 11 / 0 1, while the table is not involved.
    EXPECT_EQ(palette.GetIndices()[0], 10);
    EXPECT_EQ(palette.GetIndices()[3], 1);
}

TEST(YBitmap, RotationsMovePixelsAndGiveDirectForm)
{
    const YBitmap source = Numbered(3, 2);
    YBitmap clockwise;
    source.RotateClockwise(clockwise);
    ASSERT_EQ(clockwise.GetWidth(), 2);
    ASSERT_EQ(clockwise.GetHeight(), 3);
    // Turning clockwise sends (x, y) to (height - 1 - y, x); counter-clockwise, below, it goes to
    // (y, width - 1 - x).
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(clockwise.GetPixel(2 - 1 - y, x), source.GetPixel(x, y));
    YBitmap counter;
    source.RotateCounterClockwise(counter);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(counter.GetPixel(y, 3 - 1 - x), source.GetPixel(x, y));
    YBitmap palette = NumberedPalette(3, 2);
    // Rotating into itself must work although the form changes from palette to direct on the way.
    // Pixel (2, 1), index 12, lands at (0, 2).
    palette.RotateClockwise(palette);
    EXPECT_FALSE(palette.IsPaletteForm());
    EXPECT_EQ(palette.GetPixel(0, 2), YColor(12, 243, 7, 200));
}

TEST(YBitmap, ExtractAlphaReadsPixelsOrTheTable)
{
    YAlphaMask mask;
    Numbered(3, 2).ExtractAlpha(mask);
    ASSERT_EQ(mask.GetWidth(), 3);
    EXPECT_EQ(mask.GetRow(1)[2], 253);
    // The mask is reused and takes the new size. The alpha is now that of the table entry, 200
    // throughout.
    NumberedPalette(2, 2).ExtractAlpha(mask);
    EXPECT_EQ(mask.GetRow(1)[1], 200);
}

TEST(YBitmap, FillRectWritesOnlyInsideTheClip)
{
    YBitmap bitmap(5, 4);
    bitmap.SetClipRect(YRect{1, 1, 3, 2});
    // Columns -5 to 2 meet the clip's 1 to 3 in 1 to 2, and rows 0 to 9 meet 1 to 2 in 1 to 2.
    bitmap.FillRect(YRect{-5, 0, 2, 9}, YColor(1, 2, 3, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y),
                      (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? YColor(1, 2, 3, 4) : YColor(255, 255, 255, 255));
    EXPECT_TRUE(bitmap.IsModified());
    YBitmap untouched(2, 2);
    // A fill that misses the bitmap altogether must not mark it as modified.
    untouched.FillRect(YRect{5, 5, 9, 9}, YColor());
    EXPECT_FALSE(untouched.IsModified());
}

// The rectangle and the source point are both adjusted in place. The result is true when nothing
// is left to draw.
TEST(YBitmap, ClipBlitRectsMovesNegativeSourcePointsAndCutsToTheSource)
{
    const YBitmap target(20, 20);
    const YBitmap source(6, 4);
    YRect rect{2, 2, 12, 3};
    YPoint point{-3, 0};
    EXPECT_FALSE(target.ClipBlitRects(rect, source, point));
    EXPECT_EQ(rect, (YRect{5, 2, 10, 3})); // moved 3 right, then cut to the source's 6 columns
    EXPECT_EQ(point, (YPoint{0, 0}));
    YRect outside{2, 2, 12, 3};
    // Column 6 is one past the source's last column, 5.
    YPoint beyond{6, 0};
    EXPECT_TRUE(target.ClipBlitRects(outside, source, beyond));
    // The right edge lies left of the left edge, so the rectangle is empty from the start.
    YRect reversed{3, 2, 1, 3};
    YPoint origin{0, 0};
    EXPECT_TRUE(target.ClipBlitRects(reversed, source, origin));
}

TEST(YBitmap, ColorizeWithATransparentColourOnlyDarkensByOneStep)
{
    YBitmap bitmap(1, 1);
    bitmap.GetRow(0)[0] = YColor(255, 100, 0, 77);
    // The tint's alpha is the blend weight. At 0 the pixel keeps its colour except for the step
    // lost in blending: 255 becomes 254, 100 becomes 99, and 0 cannot go lower. The pixel's alpha
    // is left alone.
    bitmap.Colorize(YColor(10, 200, 30, 0), false, false);
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(254, 99, 0, 77));
    EXPECT_TRUE(bitmap.IsModified());
}

// The two flags choose whether saturation and brightness come from the tint too or stay tied to
// the pixel. Each expected colour is the one named above it less one step per channel, stopping at
// 0; alpha 9 stays.
TEST(YBitmap, ColorizeTakesTheColoursHue)
{
    const YColor tint(0, 0, 255, 255); // hue 170, saturation 255, value 255
    const struct
    {
        bool withSaturation, withBrightness;
        YColor expected;
    } cases[] = {
        // Hue 170 at the pixel's saturation and value: (25, 26, 100), blended at 255.
        {false, false, YColor(24, 25, 99, 9)},
        // Full saturation at the pixel's value: (0, 1, 100).
        {true, false, YColor(0, 0, 99, 9)},
        // Brightness 255 - ((1 * 156) >> 8) = 255, saturation (192 * 255) >> 8: (64, 66, 255).
        {false, true, YColor(63, 65, 254, 9)},
        // The colour itself: (0, 3, 255).
        {true, true, YColor(0, 2, 254, 9)},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap(1, 1);
        bitmap.GetRow(0)[0] = YColor(100, 50, 25, 9); // hue 14, saturation 191, value 100
        bitmap.Colorize(tint, c.withSaturation, c.withBrightness);
        const YColor got = bitmap.GetPixel(0, 0);
        EXPECT_EQ(got, c.expected) << c.withSaturation << c.withBrightness << ": " << int(got.r) << "," << int(got.g)
                                   << "," << int(got.b);
    }
}

TEST(YBitmap, RecoloringAPaletteBitmapChangesOnlyItsTable)
{
    YBitmap bitmap = NumberedPalette(2, 2);
    // Entry 1 was (1, 254, 7, 200); each colour channel becomes 255 minus itself and the alpha
    // stays.
    bitmap.InvertColors();
    EXPECT_EQ(bitmap.GetPalette()[1], YColor(254, 1, 248, 200));
    EXPECT_EQ(bitmap.GetIndices()[3], 11);
    bitmap.SetAlpha(9);
    // Entry 255 is used by no pixel, yet changes with the rest of the table.
    EXPECT_EQ(bitmap.GetPalette()[255].a, 9);
    bitmap.Fill(YColor(1, 2, 3, 4));
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(1, 2, 3, 4));
    EXPECT_TRUE(bitmap.IsPaletteForm());
}

TEST(YBitmap, AdjustSaturationAndInvertBrightness)
{
    YBitmap bitmap(2, 1);
    bitmap.GetRow(0)[0] = YColor(100, 50, 0, 3);    // saturation 255
    bitmap.GetRow(0)[1] = YColor(200, 200, 200, 4); // grey
    // Without saturation the channels all take the largest one: (100, 50, 0) becomes grey 100.
    bitmap.AdjustSaturation(0, 0.0f);
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(100, 100, 100, 3));
    bitmap.AdjustSaturation(300, 1.0f); // clamped to 255
    // The grey pixel has hue 0, which is red, so full saturation gives (200, 0, 0).
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(200, 0, 0, 4));
    // A NaN must not reach the conversion to an integer saturation; the result is the same as for
    // saturation 0.
    bitmap.AdjustSaturation(0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(200, 200, 200, 4));
    bitmap.InvertBrightness();
    // The brightness 100 becomes 255 - 100 = 155.
    EXPECT_EQ(bitmap.GetPixel(0, 0), YColor(155, 155, 155, 3));
}

TEST(YBitmap, BlurSoftensInnerPixelsInPlace)
{
    YBitmap bitmap(3, 3);
    bitmap.Fill(YColor(0, 0, 0, 0));
    // This is the pixel above the centre, the only one of the centre's four direct neighbours that
    // is not zero.
    bitmap.GetRow(0)[1] = YColor(200, 100, 40, 8);
    bitmap.Blur(1.0f);
    // Only the centre is inner: the mean of its neighbours, blended at weight 255.
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(49, 24, 9, 1));
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(200, 100, 40, 8));
    // Two columns leave no inner pixel, so the blur changes nothing.
    YBitmap small = Numbered(2, 5);
    small.Blur(1.0f);
    EXPECT_EQ(small.GetPixel(1, 1), YColor(1, 1, 2, 254));
}

TEST(YBitmap, SamplingAtPixelsLosesTwoStepsAndEdgesBlendTheLastColumns)
{
    YBitmap white(3, 3);
    YColor out;
    // The horizontal and the vertical pass lose one step each: 255, 254, 253.
    SampleBitmapBilinear(out, white, 1.0f, 2.0f);
    EXPECT_EQ(out, YColor(253, 253, 253, 253));
    YBitmap row(2, 1);
    row.GetRow(0)[0] = YColor(0, 0, 0, 0);
    row.GetRow(0)[1] = YColor(255, 255, 255, 255);
    SampleBitmapBilinear(out, row, 1.0f, 0.0f); // weight 255 towards the last column
    EXPECT_EQ(out, YColor(253, 253, 253, 253));
    // 0.5 * 255 is cut to 127, which gives about 126 before the second pass takes another step.
    SampleBitmapBilinear(out, row, 0.5f, 0.0f); // weight 127, then the row's own pass
    EXPECT_EQ(out, YColor(125, 125, 125, 125));
    YBitmap single(1, 1);
    single.GetRow(0)[0] = YColor(200, 100, 0, 255);
    // With a single pixel only one step is lost, not two.
    SampleBitmapBilinear(out, single, 0.0f, 0.0f);
    EXPECT_EQ(out, YColor(199, 99, 0, 254));
    SampleBitmapBilinear(out, single, 5.0f, -3.0f); // outside: the nearest edge
    EXPECT_EQ(out, YColor(199, 99, 0, 254));
}

TEST(YBitmap, ResampleToTheSameSizeCopiesAndOtherwiseStretches)
{
    const YBitmap source = Numbered(4, 3);
    YBitmap copy;
    copy.ResampleFrom(source, 4, 3);
    // An exact match proves a plain copy, since sampling would have darkened the pixels.
    EXPECT_EQ(copy.GetPixel(3, 2), source.GetPixel(3, 2));
    EXPECT_TRUE(copy.IsModified());
    YBitmap white(2, 2);
    white.Resize(4, 4);
    ASSERT_EQ(white.GetWidth(), 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(white.GetPixel(x, y), YColor(253, 253, 253, 253));
    YBitmap fromEmpty;
    // With nothing to sample, the target still gets its size and keeps the white of a new bitmap.
    fromEmpty.ResampleFrom(YBitmap(), 2, 2);
    EXPECT_EQ(fromEmpty.GetPixel(1, 1), YColor(255, 255, 255, 255));
    YBitmap palette = NumberedPalette(3, 3);
    // Stretching mixes colours that the table need not contain, so the result has direct form.
    // Entry 0, (0, 255, 7, 200), loses two steps per channel.
    palette.Resize(2, 2);
    EXPECT_FALSE(palette.IsPaletteForm());
    EXPECT_EQ(palette.GetPixel(0, 0), YColor(0, 253, 5, 198));
}
