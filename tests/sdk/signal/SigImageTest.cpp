/*
 * Checks copying and filling rectangles of four-byte pixels in larger images. Strides are given in
 * bytes and widths in pixels, and each rectangle sits inside a buffer with known contents, so a
 * write outside it shows up as well as a wrong one inside.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdk/signal/SigImage.h"

namespace
{
// Rows of rowPixels four-byte pixels whose neighbouring bytes all differ.
std::vector<uint8_t> Numbered(int32_t rowPixels, int32_t rows)
{
    std::vector<uint8_t> bytes(size_t(rowPixels) * 4 * size_t(rows));
    // Steps of 7 modulo 256 repeat only after 256 bytes, so a shifted copy cannot match by chance
    // in these small images.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    return bytes;
}
} // namespace

TEST(SigImage, CopyTouchesOnlyTheRectangleInStridedRows)
{
    const std::vector<uint8_t> source = Numbered(7, 3);
    std::vector<uint8_t> target(7 * 4 * 3, 0);
    // Copies from source column 1 to target column 2, five pixels wide, up to the right edge.
    // Target column x therefore holds source column x - 1.
    sig::ImageCopy4(source.data() + 4, 28, target.data() + 8, 28, 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const uint8_t got = target[size_t(y * 28 + x * 4 + c)];
                if (x >= 2 && x < 7)
                {
                    EXPECT_EQ(got, source[size_t(y * 28 + (x - 1) * 4 + c)]);
                }
                else
                    EXPECT_EQ(got, 0);
            }
}

TEST(SigImage, CopyOfContiguousRowsIsOneBlock)
{
    const std::vector<uint8_t> source = Numbered(4, 2);
    std::vector<uint8_t> target(source.size(), 0);
    // The stride of 16 bytes equals four pixels, so no gap lies between rows.
    sig::ImageCopy4(source.data(), 16, target.data(), 16, 4, 2);
    EXPECT_EQ(target, source);
}

TEST(SigImage, SetWritesThePixelBytesInOrder)
{
    // Widths of one pixel, a power of two and neither, in padded rows.
    for (const int32_t width : {1, 4, 37})
    {
        const int32_t rowPixels = width + 3;
        std::vector<uint8_t> target(size_t(rowPixels) * 4 * 3, 9);
        const uint8_t value[4] = {1, 2, 3, 4};
        // Starts at column 1 and fills two of three rows, leaving one pixel before, two after and
        // the last row at 9.
        sig::ImageSet4(value, target.data() + 4, rowPixels * 4, width, 2);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < rowPixels; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(target[size_t((y * rowPixels + x) * 4 + c)],
                              (y < 2 && x >= 1 && x <= width) ? value[c] : 9)
                        << "width " << width << " at " << x << "," << y;
    }
}

TEST(SigImage, EmptySizesDoNothing)
{
    std::vector<uint8_t> target(16, 9);
    const uint8_t value[4] = {1, 2, 3, 4};
    sig::ImageSet4(value, target.data(), 16, 0, 1);
    // A negative height counts as empty, like zero.
    sig::ImageSet4(value, target.data(), 16, 1, -1);
    sig::ImageCopy4(value, 4, target.data(), 16, 1, 0);
    EXPECT_EQ(target, std::vector<uint8_t>(16, 9));
}
