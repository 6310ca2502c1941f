// The texture cache against a real OpenGL context: sizes, padding, the
// refusal fallback, sub-textures of large and repeated bitmaps, and the
// descriptor's life with its image.
#include <GL/glew.h>

#include <climits>
#include <vector>

#include "framework/core/YException.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YOpenGLTexture.h"
#include "tests/gui/opengl/GLTestContext.h"

namespace
{
using OpenGLTexture = GLTestContext;

// Pixel (x, y) is (x, y, x + y, 255) (bytes wrap).
YBitmap CoordinateBitmap(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetRow(y)[x] = YColor(uint8_t(x), uint8_t(y), uint8_t(x + y), 255);
    return bitmap;
}

struct TextureImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<YColor> pixels;
    // The pixels lie row after row without gaps, starting with the row uploaded first. x and y are
    // not checked against the size.
    YColor At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Takes the size from OpenGL and not from the descriptor, so the tests can compare what the
// descriptor claims with what was really stored. The tests' context must be current, and no
// texture is bound afterwards.
TextureImage ReadTexture(const YOpenGLTexture& texture)
{
    TextureImage image;
    glBindTexture(GL_TEXTURE_2D, texture.GetName());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    // Rows must arrive without padding, because At() works out its index from the width alone.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}
} // namespace

TEST_F(OpenGLTexture, ExactSizeWhileAnySizeIsAllowed)
{
    const YBitmap bitmap = CoordinateBitmap(100, 30);
    const YOpenGLTexture* texture = YOpenGLTexture::GetCreateTexture(bitmap, false);
    ASSERT_NE(texture, nullptr);
    // The bitmap holds the descriptor itself, even when it is passed as const, so later requests
    // find the same one.
    EXPECT_EQ(texture, bitmap.GetTexture());
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetTextureWidth(), 100);
    EXPECT_EQ(texture->GetTextureHeight(), 30);
    EXPECT_EQ(texture->GetUExtent(), 1.0);
    EXPECT_EQ(texture->GetVExtent(), 1.0);
    const TextureImage image = ReadTexture(*texture);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.At(99, 29), bitmap.GetPixel(99, 29));
    // The setting still being on shows that OpenGL took the size as it was; a refused size
    // switches it off, as the refusal test checks.
    EXPECT_TRUE(YOpenGLTexture::GetAnySize());
}

TEST_F(OpenGLTexture, PowerOfTwoPaddedWithoutRepeat)
{
    YOpenGLTexture::SetAnySize(false);
    const YBitmap bitmap = CoordinateBitmap(100, 30);
    const YOpenGLTexture* texture = YOpenGLTexture::GetCreateTexture(bitmap, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 100);
    EXPECT_EQ(texture->GetTextureWidth(), 128);
    EXPECT_EQ(texture->GetTextureHeight(), 32);
    // The picture fills only part of the texture, 100 / 128 = 0.78125 across and 30 / 32 = 0.9375
    // down. Drawing has to scale its texture coordinates by these extents.
    EXPECT_EQ(texture->GetUExtent(), 0.78125);
    EXPECT_EQ(texture->GetVExtent(), 0.9375);
    const TextureImage image = ReadTexture(*texture);
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.At(57, 12), bitmap.GetPixel(57, 12));
    // The padding repeats the last column and the last row. Linear filtering at the picture's edge
    // reads one texel beyond it, and other contents there would show as a fringe.
    for (int32_t x = 100; x < 128; ++x)
        EXPECT_EQ(image.At(x, 7), bitmap.GetPixel(99, 7)) << x;
    for (int32_t y = 30; y < 32; ++y)
    {
        EXPECT_EQ(image.At(5, y), bitmap.GetPixel(5, 29)) << y;
        // Beyond both edges the padding takes the corner pixel (99, 29).
        EXPECT_EQ(image.At(120, y), bitmap.GetPixel(99, 29)) << y;
    }
}

TEST_F(OpenGLTexture, PowerOfTwoStretchedWithRepeat)
{
    YOpenGLTexture::SetAnySize(false);
    YBitmap bitmap(100, 30);
    bitmap.Fill(YColor(10, 200, 30, 255));
    const YOpenGLTexture* texture = YOpenGLTexture::GetCreateTexture(bitmap, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTextureWidth(), 128);
    EXPECT_EQ(texture->GetTextureHeight(), 32);
    // A repeated texture wraps at the texture's own border, so padding would appear between the
    // tiles. The picture is stretched to the full 128 by 32 instead, and both extents are 1.
    EXPECT_EQ(texture->GetUExtent(), 1.0);
    EXPECT_EQ(texture->GetVExtent(), 1.0);
    // The stretch reads bilinearly, which darkens a little.
    const YColor corner = ReadTexture(*texture).At(127, 31);
    EXPECT_NEAR(corner.g, 200, 3);
    EXPECT_NEAR(corner.a, 255, 3);
}

TEST_F(OpenGLTexture, RefusedUploadFallsBackAndReportsOpenGLsText)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Wider than the hardware takes at its own size, and at the power of two.
    const YBitmap bitmap = CoordinateBitmap(maxSize + 1, 1);
    YOpenGLTexture* texture = nullptr;
    // A result of true means that the image still has to be uploaded; for an unchanged bitmap that
    // has its texture the answer is false.
    ASSERT_TRUE(YOpenGLTexture::CreateDescriptor(bitmap, texture));
    try
    {
        // The width is one above the limit, and rounding it up makes it larger still: with a limit
        // of 16384 the tries are 16385 and 32768. Both are refused, and only then is the error
        // thrown.
        YOpenGLTexture::Upload(*texture, bitmap, false);
        ADD_FAILURE() << "no error reported";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), YString("Error loading OpenGL texture: invalid value"));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The first refusal switches exact sizes off for the whole class, so later uploads go straight
    // to powers of two. The descriptor keeps the size of the last try.
    EXPECT_FALSE(YOpenGLTexture::GetAnySize());
    EXPECT_EQ(texture->GetTextureWidth(), PowerOfTwoTextureSize(maxSize + 1));
    // The getter swallows the error and hands the texture back; the next
    // request does not retry.
    const YBitmap other = CoordinateBitmap(maxSize + 1, 1);
    const YOpenGLTexture* got = YOpenGLTexture::GetCreateTexture(other, false);
    EXPECT_NE(got, nullptr);
    // The flag is set although OpenGL refused the image: it records that an upload was tried, not
    // that it worked.
    EXPECT_TRUE(got->IsUploaded());
    EXPECT_EQ(YOpenGLTexture::GetCreateTexture(other, false), got);
}

TEST_F(OpenGLTexture, MaskBecomesPaddedAlphaTexture)
{
    YAlphaMask mask;
    mask.SetSize(3, 1);
    mask.GetCoverage()[0] = 10;
    mask.GetCoverage()[1] = 20;
    mask.GetCoverage()[2] = 30;
    const YOpenGLTexture* texture = YOpenGLTexture::GetCreateAlphaMaskTexture(mask);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetSourceMask(), &mask);
    // The sides are at least 4 here: a height of 1 is already a power of two and still becomes 4.
    // The extents follow as 3 / 4 and 1 / 4.
    EXPECT_EQ(texture->GetTextureWidth(), 4);
    EXPECT_EQ(texture->GetTextureHeight(), 4);
    EXPECT_EQ(texture->GetUExtent(), 0.75);
    EXPECT_EQ(texture->GetVExtent(), 0.25);
    const TextureImage image = ReadTexture(*texture);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(image.At(1, 0).a, 20);
    // As with bitmaps, the last coverage value, 30, fills the padding to the right and below.
    EXPECT_EQ(image.At(3, 3).a, 30);
    // An empty mask has no texture.
    YAlphaMask empty;
    EXPECT_EQ(YOpenGLTexture::GetCreateAlphaMaskTexture(empty), nullptr);
}

TEST_F(OpenGLTexture, LargeBitmapGetsSubTexturesPerRectangle)
{
    // With the limit at 4096 a bitmap 5000 pixels wide does not fit into one texture, so the
    // requested part gets a texture of its own.
    YOpenGLTexture::SetMaxTextureSize(4096);
    YBitmap bitmap = CoordinateBitmap(5000, 50);
    YRect rect{100, 0, 199, 49};
    // The rectangle is passed in and out. It comes back relative to the returned texture, so (100,
    // 0, 199, 49) becomes (0, 0, 99, 49), while the texture's own GetRect keeps the place in the
    // bitmap.
    const YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, rect, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(rect, (YRect{0, 0, 99, 49}));
    EXPECT_EQ(texture->GetWidth(), 100);
    EXPECT_EQ(texture->GetHeight(), 50);
    EXPECT_EQ(texture->GetRect(), (YRect{100, 0, 199, 49}));
    EXPECT_EQ(ReadTexture(*texture).At(0, 7), bitmap.GetPixel(100, 7));
    // The bitmap's own descriptor is made as well, as the holder of the list of sub-textures.
    ASSERT_NE(bitmap.GetTexture(), nullptr);
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1);
    // The whole bitmap stays unsplit and unuploaded so far.
    EXPECT_FALSE(bitmap.GetTexture()->IsUploaded());

    // The call above rewrote the rectangle, so it has to be set again before each request.
    rect = YRect{100, 0, 199, 49};
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, rect, false), texture);
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1);

    // A pixel change makes it again, from the new pixels.
    bitmap.GetRow(7)[100] = YColor(1, 2, 3, 4);
    // Tells the cache that the pixels changed. The outdated sub-texture is replaced, not joined by
    // a second one, so the count stays at 1.
    bitmap.SetModified();
    rect = YRect{100, 0, 199, 49};
    const YOpenGLTexture* again = YOpenGLTexture::Get(bitmap, rect, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1);
    EXPECT_EQ(ReadTexture(*again).At(0, 7), YColor(1, 2, 3, 4));

    // The whole bitmap asks for the whole-bitmap texture.
    rect = YRect{0, 0, 4999, 49};
    // The full rectangle returns the bitmap's own descriptor even though 5000 is above the limit,
    // and the rectangle needs no rewriting.
    const YOpenGLTexture* whole = YOpenGLTexture::Get(bitmap, rect, false);
    EXPECT_EQ(whole, bitmap.GetTexture());
    EXPECT_EQ(rect, (YRect{0, 0, 4999, 49}));
    // A rectangle reaching outside the bitmap gets none.
    rect = YRect{4990, 0, 5009, 49};
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, rect, false), nullptr);
}

TEST_F(OpenGLTexture, SmallBitmapWithoutRepeatUsesTheWholeTexture)
{
    const YBitmap bitmap = CoordinateBitmap(40, 20);
    YRect rect{5, 5, 14, 9};
    const YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, rect, false);
    EXPECT_EQ(texture, bitmap.GetTexture());
    // The texture covers the whole bitmap, so bitmap coordinates are already texture coordinates
    // and the rectangle stays as it was.
    EXPECT_EQ(rect, (YRect{5, 5, 14, 9}));
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 0);
}

TEST_F(OpenGLTexture, PatternsGetExactTexturesSortedByRectangle)
{
    const YBitmap bitmap = CoordinateBitmap(40, 40);
    YRect tall{0, 0, 9, 19};
    YRect square{0, 0, 9, 9};
    YRect later{5, 0, 6, 1};
    // The rectangles are requested in the reverse of their sorted order, so the list must insert
    // in front each time. The first result is only checked for null; the variable is then used for
    // the tall pattern.
    const YOpenGLTexture* tallTexture = YOpenGLTexture::Get(bitmap, later, true);
    ASSERT_NE(tallTexture, nullptr);
    tallTexture = YOpenGLTexture::Get(bitmap, tall, true);
    const YOpenGLTexture* squareTexture = YOpenGLTexture::Get(bitmap, square, true);
    ASSERT_NE(squareTexture, nullptr);
    // With repeat the rectangle is not rewritten.
    EXPECT_EQ(square, (YRect{0, 0, 9, 9}));
    // The texture is exactly as wide as the pattern, 10 pixels, because repeating wraps at the
    // texture's border and not at the rectangle's.
    EXPECT_EQ(squareTexture->GetTextureWidth(), 10);
    const YOpenGLTexture& descriptor = *bitmap.GetTexture();
    ASSERT_EQ(descriptor.GetSubTextureCount(), 3);
    // The left edge decides first, which puts the rectangle starting at 5 last. The other two
    // share their left, top and right edges, so the bottom edge decides: 9 comes before 19.
    EXPECT_EQ(descriptor.GetSubTexture(0), squareTexture);
    EXPECT_EQ(descriptor.GetSubTexture(1), tallTexture);
    EXPECT_EQ(descriptor.GetSubTexture(2)->GetRect(), later);
    EXPECT_EQ(YOpenGLTexture::FindSubTexture(descriptor, YRect{0, 0, 9, 19}), 1);
    // Only an identical rectangle counts as found; one row less gives -1.
    EXPECT_EQ(YOpenGLTexture::FindSubTexture(descriptor, YRect{0, 0, 9, 18}), -1);
    EXPECT_LT(CompareTextureRects(*squareTexture, tall), 0);
    EXPECT_GT(CompareTextureRects(*tallTexture, square), 0);
    EXPECT_EQ(CompareTextureRects(*tallTexture, tall), 0);
}

TEST_F(OpenGLTexture, PaddedTextureIsKeptWhenUsedAsPatternLater)
{
    YOpenGLTexture::SetAnySize(false);
    const YBitmap bitmap = CoordinateBitmap(100, 30);
    const YOpenGLTexture* padded = YOpenGLTexture::GetCreateTexture(bitmap, false);
    YRect whole{0, 0, 99, 29};
    // A texture that is already uploaded is not made again for the sake of repeating, so the
    // extent stays at 100 / 128 instead of becoming 1.
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, whole, true), padded);
    EXPECT_EQ(padded->GetUExtent(), 0.78125);
}

TEST_F(OpenGLTexture, DescriptorLivesWithTheImage)
{
    YBitmap bitmap = CoordinateBitmap(8, 8);
    const YOpenGLTexture* texture = YOpenGLTexture::GetCreateTexture(bitmap, false);
    ASSERT_NE(texture, nullptr);
    // The name is copied now because the descriptor goes away with the image, and texture must not
    // be used after Free().
    const GLuint name = texture->GetName();
    EXPECT_TRUE(glIsTexture(name));
    // Unchanged: no new upload. Changed: the same descriptor uploads again.
    EXPECT_FALSE(YOpenGLTexture::CreateDescriptor(bitmap, *const_cast<YOpenGLTexture**>(&texture)));
    bitmap.Fill(YColor(9, 9, 9, 9));
    EXPECT_TRUE(bitmap.IsModified());
    // The getter uploads the new pixels into the same descriptor and clears the bitmap's modified
    // mark, so pointers held to the descriptor stay valid.
    EXPECT_EQ(YOpenGLTexture::GetCreateTexture(bitmap, false), texture);
    EXPECT_FALSE(bitmap.IsModified());
    EXPECT_EQ(ReadTexture(*texture).At(3, 3), YColor(9, 9, 9, 9));
    bitmap.Free();
    EXPECT_FALSE(glIsTexture(name));
    // A freed bitmap has no pixels to upload, so no new descriptor is handed out.
    EXPECT_EQ(YOpenGLTexture::GetCreateTexture(bitmap, false), nullptr);
}
