/*
 * Checks the copy that keeps each source pixel's colour and multiplies its alpha by the alpha of a
 * given colour. Both tests draw on one small source whose red channel is ten times the pixel's
 * index, so a target pixel tells which source pixel it came from. The first covers the alpha
 * arithmetic, the second the clipping.
 */
#include <gtest/gtest.h>

#include "gui/drawing/YBitmap.h"

namespace
{
YBitmap Source()
{
    YBitmap source(4, 2);
    const uint8_t alphas[] = {255, 100, 0, 1, 2, 3, 4, 5};
    for (int32_t i = 0; i < 8; ++i)
        source.GetPixels()[i] = YColor(uint8_t(10 * i), uint8_t(20 + i), 30, alphas[i]);
    return source;
}

// The colour's own 9, 9, 9 must not show up. At alpha 128, source alpha 100 gives 100 * 128 / 255
// = 50. At alpha 0 the pixels are still overwritten, with alpha 0.
TEST(YBitmapCopyWithAlpha, KeepsTheColourAndScalesTheAlpha)
{
    struct Case
    {
        uint8_t colourAlpha;
        uint8_t expected[3]; // from source alphas 255, 100, 0
    };
    for (const Case& c : {Case{255, {255, 100, 0}}, Case{128, {128, 50, 0}}, Case{0, {0, 0, 0}}})
    {
        YBitmap target(6, 4);
        const YBitmap source = Source();
        // Cleared first, so that only the copy can set the flag checked below.
        target.ClearModified();
        target.CopyWithAlpha(YRect{1, 1, 3, 1}, source, YPoint{0, 0}, YColor(9, 9, 9, c.colourAlpha));
        for (int32_t x = 0; x < 3; ++x)
        {
            const YColor pixel = target.GetPixel(1 + x, 1);
            EXPECT_EQ(pixel.r, 10 * x);
            EXPECT_EQ(pixel.g, 20 + x);
            EXPECT_EQ(pixel.a, c.expected[x]) << int(c.colourAlpha) << " at " << x;
        }
        EXPECT_EQ(target.GetPixel(0, 1), YColor(255, 255, 255, 255));
        EXPECT_EQ(target.GetPixel(4, 1), YColor(255, 255, 255, 255));
        EXPECT_TRUE(target.IsModified());
    }
}

TEST(YBitmapCopyWithAlpha, IsClippedLikeABlit)
{
    const YBitmap source = Source();
    YBitmap target(4, 4);
    target.SetClipRect(YRect{0, 0, 1, 3});
    // Starts left of the target, runs past the source's right edge and
    // below its last row: only (0..1, 2..3) is written, from source (1..2, 0..1).
    target.CopyWithAlpha(YRect{-1, 2, 10, 10}, source, YPoint{0, 0}, YColor(0, 0, 0, 255));
    // Source pixel (1, 0) has index 1, and (2, 1) below has index 4 + 2 = 6, hence red 10 and 60.
    EXPECT_EQ(target.GetPixel(0, 2).r, 10);
    EXPECT_EQ(target.GetPixel(1, 3).r, 60);
    // The source has a pixel for this place, but the clip ends at column 1.
    EXPECT_EQ(target.GetPixel(2, 2), YColor(255, 255, 255, 255));
    EXPECT_EQ(target.GetPixel(0, 1), YColor(255, 255, 255, 255));

    YBitmap far(4, 4);
    // A source point far outside the source must leave the target untouched.
    far.CopyWithAlpha(YRect{0, 0, 3, 3}, source, YPoint{-100000, 2000000000}, YColor(0, 0, 0, 255));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(far.GetPixel(x, y), YColor(255, 255, 255, 255));
}
} // namespace
