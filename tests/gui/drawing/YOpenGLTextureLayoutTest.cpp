// How images are laid out in OpenGL textures; the uploads themselves are
// tested under a display (tests/gui/opengl).
#include <gtest/gtest.h>

#include <vector>

#include "gui/drawing/YOpenGLTexture.h"

TEST(OpenGLTextureLayout, PowerOfTwoSizes)
{
    // Zero stays zero and exact powers keep their size; other lengths go up to the next power, as
    // 65 does to 128.
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {64, 64}, {65, 128}, {5000, 8192}};
    for (const auto& [length, expected] : cases)
        EXPECT_EQ(PowerOfTwoTextureSize(length), expected) << length;
}

TEST(OpenGLTextureLayout, BitmapsArePaddedOrStretched)
{
    // When padded, the two fractions are the part of the texture the image covers: 100 / 128 =
    // 0.78125 and 30 / 32 = 0.9375. When stretched, the image fills the texture and both are 1.
    EXPECT_EQ(PowerOfTwoBitmapLayout(100, 30, false), (YTextureLayout{128, 32, 0.78125, 0.9375, false}));
    EXPECT_EQ(PowerOfTwoBitmapLayout(100, 30, true), (YTextureLayout{128, 32, 1.0, 1.0, true}));
    EXPECT_EQ(PowerOfTwoBitmapLayout(64, 2, false), (YTextureLayout{64, 2, 1.0, 1.0, false}));
}

TEST(OpenGLTextureLayout, MasksArePaddedToAtLeastFour)
{
    // A height of 1 is raised to 4, so the image covers 1 / 4 of it.
    EXPECT_EQ(AlphaMaskLayout(3, 1), (YTextureLayout{4, 4, 0.75, 0.25, false}));
    EXPECT_EQ(AlphaMaskLayout(9, 4), (YTextureLayout{16, 4, 0.5625, 1.0, false}));
}

TEST(OpenGLTextureLayout, PaddingRepeatsTheLastRowAndColumn)
{
    const uint8_t image[] = {1, 2, 3, //
                             4, 5, 6};
    // The image contains no zero, so a byte left unwritten would show.
    std::vector<uint8_t> buffer(16, 0);
    PadTextureImage(image, 3, 2, 1, buffer.data(), 4, 4);
    const std::vector<uint8_t> expected = {1, 2, 3, 3, //
                                           4, 5, 6, 6, //
                                           4, 5, 6, 6, //
                                           4, 5, 6, 6};
    EXPECT_EQ(buffer, expected);
}
