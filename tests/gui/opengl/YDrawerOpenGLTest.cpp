// The OpenGL drawer's frame, clipping, screenshots and textured operations,
// drawn with Mesa's software OpenGL.
#include <GL/glew.h>

#include <array>

#include "gui/drawing/YAlphaMask.h"
#include "tests/gui/opengl/OpenGLDrawerFixture.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
using DrawerOpenGL = OpenGLDrawerFixture;

// Gives each pixel a colour made from its position, so a copy that lands one pixel off compares
// unequal. The channels are bytes and wrap, but 10 * x modulo 256 first repeats at x = 128, so no
// two pixels are equal in the bitmaps used here, which are at most 50 pixels a side.
YBitmap GradientBitmap(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetRow(y)[x] = YColor(uint8_t(10 * x), uint8_t(10 * y), uint8_t(200 - 5 * x), 255);
    return bitmap;
}

// Reads the box back from OpenGL's own state as x, y, width and height, with y counted from the
// bottom, so the tests see what was really set and not what the drawer remembers.
std::array<GLint, 4> ScissorBox()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}
} // namespace

TEST_F(DrawerOpenGL, FramebufferTextureFollowsTheFrameSize)
{
    ASSERT_TRUE(drawer_.HasFramebuffer());
    EXPECT_FALSE(window_.fullRepaint);
    // With exact sizes switched off, each side is rounded up to a power of two by itself: 300
    // becomes 512 and 200 becomes 256. The setting is static, so it holds for the whole class
    // until it is set back further down.
    YOpenGLTexture::SetAnySize(false);
    drawer_.BeginPaint(YPoint{300, 200});
    drawer_.EndPaint();
    EXPECT_EQ(drawer_.GetFramebufferTextureSize(), (YPoint{512, 256}));
    EXPECT_FALSE(window_.fullRepaint);
    drawer_.BeginPaint(YPoint{300, 200});
    drawer_.EndPaint();
    EXPECT_EQ(drawer_.GetFramebufferTextureSize(), (YPoint{512, 256}));
    // A smaller frame shrinks the texture as well: 40 rounds up to 64, and the larger texture is
    // not kept.
    drawer_.BeginPaint(YPoint{40, 40});
    drawer_.EndPaint();
    EXPECT_EQ(drawer_.GetFramebufferTextureSize(), (YPoint{64, 64}));
    YOpenGLTexture::SetAnySize(true);
    drawer_.BeginPaint(YPoint{300, 200});
    drawer_.EndPaint();
    EXPECT_EQ(drawer_.GetFramebufferTextureSize(), (YPoint{300, 200}));
    EXPECT_EQ(drawer_.GetWidth(), 300);
    EXPECT_EQ(drawer_.GetHeight(), 200);
}

TEST_F(DrawerOpenGL, BasicModePaintsStraightIntoTheView)
{
    SetUpDrawer(YGPUMode::Basic);
    EXPECT_FALSE(drawer_.HasFramebuffer());
    // Without a framebuffer the window carries a request for a full repaint, and starting a frame
    // must not clear it.
    EXPECT_TRUE(window_.fullRepaint);
    drawer_.BeginPaint(YPoint{20, 10});
    EXPECT_TRUE(window_.fullRepaint);
    Clear(kBlack);
    // Only the top row gets painted. In a frame ten rows high an upside-down picture would show
    // this row at y = 9, which is why both ends are read below.
    YBitmap red(20, 1);
    red.Fill(kRed);
    drawer_.BitBlt(YRect{0, 0, 19, 0}, red, YPoint{0, 0}, 255, YColorOp::Copy);
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    EXPECT_EQ(shot.GetPixel(5, 0), kRed);
    EXPECT_EQ(shot.GetPixel(5, 9), kBlack);
}

TEST_F(DrawerOpenGL, ScissorFollowsTheClipRectangle)
{
    drawer_.BeginPaint(YPoint{300, 200});
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{0, 0, 300, 200}));
    drawer_.SetClipRect(YRect{10, 20, 109, 69});
    drawer_.ApplyScissor();
    // Clip rectangles include their right and bottom edges, so the box is 109 - 10 + 1 = 100 wide
    // and 69 - 20 + 1 = 50 high. OpenGL counts from the bottom row, so y is 200 - 1 - 69 = 130.
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{10, 130, 100, 50}));
    // The same rectangle again leaves the box alone.
    glScissor(1, 2, 3, 4);
    // The box was changed behind the drawer's back just before. If the drawer set it again for an
    // unchanged rectangle, these marker values would be lost.
    drawer_.SetClipRect(YRect{10, 20, 109, 69});
    drawer_.ApplyScissor();
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{1, 2, 3, 4}));
    // An empty clip rectangle shuts out all drawing.
    drawer_.SetClipRect(YRect{0, 0, 299, 199});
    // A different rectangle makes the drawer set the box again. This has to come before the clear,
    // because OpenGL's scissor test cuts clears as well as drawing, and the 3 by 4 marker box
    // would still be in force.
    drawer_.ApplyScissor();
    Clear(kBlack);
    // The right edge, 40, lies left of the left edge, 50, so the width works out as -9. OpenGL
    // rejects a negative scissor size and keeps the previous box, so an empty rectangle needs the
    // explicit zero box checked below.
    drawer_.SetClipRect(YRect{50, 50, 40, 60});
    YBitmap red(300, 200);
    red.Fill(kRed);
    drawer_.BitBlt(YRect{0, 0, 299, 199}, red, YPoint{0, 0}, 255, YColorOp::Copy);
    // ApplyScissor is not called by the test this time: the clip change and the BitBlt must bring
    // the box to OpenGL by themselves.
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{0, 0, 0, 0}));
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    // Column 45 lies between the swapped edges and row 55 inside the rectangle, so this pixel
    // would turn red if the edges were put in order instead of treated as empty.
    EXPECT_EQ(shot.GetPixel(45, 55), kBlack);
}

TEST_F(DrawerOpenGL, ScreenShotIsTopRowFirstAndOpaque)
{
    for (const YGPUMode mode : {YGPUMode::Full, YGPUMode::Basic})
    {
        SetUpDrawer(mode);
        drawer_.BeginPaint(YPoint{64, 32});
        // The frame is cleared with alpha 0, yet the screenshot must compare equal to kBlack, so
        // the alpha stored in the frame must not come through.
        Clear(YColor(0, 0, 0, 0));
        YBitmap red(64, 1);
        red.Fill(YColor(255, 0, 0, 255));
        drawer_.BitBlt(YRect{0, 0, 63, 0}, red, YPoint{0, 0}, 255, YColorOp::Copy);
        drawer_.EndPaint();
        const YBitmap shot = ScreenShot();
        ASSERT_EQ(shot.GetWidth(), 64);
        ASSERT_EQ(shot.GetHeight(), 32);
        EXPECT_EQ(shot.GetPixel(10, 0), kRed) << int(mode);
        EXPECT_EQ(shot.GetPixel(10, 1), kBlack) << int(mode);
        EXPECT_EQ(shot.GetPixel(63, 31), kBlack) << int(mode);
        // The frame reached the view: its top row is OpenGL's row 31.
        std::array<uint8_t, 4> view{};
        glReadPixels(10, 31, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, view.data());
        EXPECT_EQ(view[0], 255) << int(mode);
        EXPECT_EQ(view[1], 0) << int(mode);
    }
}

TEST_F(DrawerOpenGL, BitBltIsCutToTheBitmap)
{
    const YBitmap source = GradientBitmap(50, 50);
    drawer_.BeginPaint(YPoint{120, 120});
    Clear(kBlack);
    // From source column 40 only 10 of the 50 columns are left, so the 100 by 100 destination is
    // filled in columns 0 to 9 and rows 0 to 49 alone.
    drawer_.BitBlt(YRect{0, 0, 99, 99}, source, YPoint{40, 0}, 255, YColorOp::Copy);
    // Source points before the bitmap cut the destination too.
    drawer_.BitBlt(YRect{100, 100, 119, 119}, source, YPoint{-5, -5}, 255, YColorOp::Copy);
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    EXPECT_EQ(shot.GetPixel(0, 0), source.GetPixel(40, 0));
    EXPECT_EQ(shot.GetPixel(9, 49), source.GetPixel(49, 49));
    EXPECT_EQ(shot.GetPixel(10, 0), kBlack);
    EXPECT_EQ(shot.GetPixel(0, 50), kBlack);
    // A source point of -5 puts bitmap pixel (0, 0) at 100 + 5 = 105. Columns and rows 100 to 104
    // have no source and stay black, and 119 shows pixel 119 - 105 = 14.
    EXPECT_EQ(shot.GetPixel(104, 104), kBlack);
    EXPECT_EQ(shot.GetPixel(105, 105), source.GetPixel(0, 0));
    EXPECT_EQ(shot.GetPixel(119, 119), source.GetPixel(14, 14));
}

TEST_F(DrawerOpenGL, PatBltRepeatsFromTheDestinationCorner)
{
    const YBitmap tile = GradientBitmap(16, 16);
    drawer_.BeginPaint(YPoint{80, 40});
    Clear(kBlack);
    // The destination is 64 by 32, exactly four tiles across and two down. Its corner (5, 3) is no
    // multiple of 16, so a pattern laid out from the frame's origin would not match.
    drawer_.PatBlt(YRect{5, 3, 68, 34}, tile, YRect{0, 0, 15, 15}, 255, YColorOp::Copy);
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    int differing = 0;
    // Each mismatch is counted, but only the first five are reported one by one, since the
    // increment stands in the condition. A shifted pattern therefore does not print up to 2048
    // failures.
    for (int32_t y = 3; y <= 34; ++y)
        for (int32_t x = 5; x <= 68; ++x)
            if (shot.GetPixel(x, y) != tile.GetPixel((x - 5) % 16, (y - 3) % 16) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shot.GetPixel(4, 3), kBlack);
    EXPECT_EQ(shot.GetPixel(69, 34), kBlack);
    EXPECT_EQ(shot.GetPixel(5, 35), kBlack);
}

TEST_F(DrawerOpenGL, StretchesPlaceTheSourceRectangle)
{
    const YBitmap source = GradientBitmap(8, 6);
    drawer_.BeginPaint(YPoint{40, 40});
    Clear(kBlack);
    drawer_.StretchBlt(YRect{0, 0, 7, 5}, source, YRect{0, 0, 7, 5}, 255, YColorOp::Copy);
    // Both rectangles are 4 by 4, so this is a 1:1 copy too, but from inside the bitmap: its
    // corners show whether the source offset (2, 1) is used.
    drawer_.StretchBlt(YRect{10, 0, 13, 3}, source, YRect{2, 1, 5, 4}, 255, YColorOp::Copy);
    // Across, source columns 0 to 4 stretch over ten columns. Down, source rows 0 to 2 keep their
    // height and repeat over ten rows. The next call does the same with the axes swapped.
    drawer_.StretchBltH(YRect{0, 10, 9, 19}, source, YRect{0, 0, 4, 2}, 255, YColorOp::Copy);
    drawer_.StretchBltV(YRect{20, 10, 29, 19}, source, YRect{0, 0, 2, 4}, 255, YColorOp::Copy);
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    // At 1:1 the pixels are copied.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(shot.GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(shot.GetPixel(10, 0), source.GetPixel(2, 1));
    EXPECT_EQ(shot.GetPixel(13, 3), source.GetPixel(5, 4));
    // Stretched across and repeated down every 3 rows; repeated across every
    // 3 columns and stretched down.
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(shot.GetPixel(4, 10 + i), shot.GetPixel(4, 13 + i)) << i;
        EXPECT_EQ(shot.GetPixel(20 + i, 14), shot.GetPixel(23 + i, 14)) << i;
    }
    // The repeat checks above would also pass on a plain area, so neighbouring pixels within one
    // period have to differ.
    EXPECT_NE(shot.GetPixel(4, 10), shot.GetPixel(4, 11));
    EXPECT_NE(shot.GetPixel(20, 14), shot.GetPixel(21, 14));
}

TEST_F(DrawerOpenGL, AlphaMaskOutsideTheClipRequestsNoTexture)
{
    YAlphaMask mask;
    mask.SetSize(4, 4);
    mask.Fill(255);
    drawer_.BeginPaint(YPoint{64, 64});
    drawer_.SetClipRect(YRect{0, 0, 9, 9});
    drawer_.AlphaMask(YRect{20, 20, 23, 23}, mask, YPoint{0, 0}, kRed, YColorOp::Alphablend);
    // A mask gets its texture only once it is really drawn. This rectangle starts at 20, beyond
    // the clip's edge at 9, so the call must return before asking for one; the next rectangle
    // overlaps the clip in pixels 8 and 9.
    EXPECT_EQ(mask.GetTexture(), nullptr);
    drawer_.AlphaMask(YRect{8, 8, 11, 11}, mask, YPoint{0, 0}, kRed, YColorOp::Alphablend);
    EXPECT_NE(mask.GetTexture(), nullptr);
    drawer_.EndPaint();
}

TEST_F(DrawerOpenGL, TextInCopyReplacesEachGlyphRectangle)
{
    // Glyph masks covered only in their left half: the right half must take
    // the colour as well, with no coverage.
    class HalfGlyphFont : public FixedTestFont
    {
    public:
        HalfGlyphFont() : FixedTestFont(6) {}
        const YGlyph& GetGlyph(YChar& code) override
        {
            const YGlyph& glyph = FixedTestFont::GetGlyph(code);
            // The glyph rectangles are five columns wide, so cell 4 ends the first mask row. It is
            // zero once the mask has been cut, and later calls then leave the mask alone. Mask
            // columns 0 and 1 keep their coverage.
            if (glyph.mask && glyph.mask->GetCoverage()[4] != 0)
                for (int32_t y = 0; y < glyph.mask->GetHeight(); ++y)
                    for (int32_t x = 2; x < glyph.mask->GetWidth(); ++x)
                        glyph.mask->GetCoverage()[y * glyph.mask->GetWidth() + x] = 0;
            return glyph;
        }
    } font;
    // The alpha of 128 must not blend with the green background: Copy writes the colour as it is,
    // and the pixels read back opaque.
    const YColor color(200, 100, 50, 128);
    YBitmap software;
    YBitmap opengl;
    // The same drawing code runs on the software and on the OpenGL drawer, so the two pictures can
    // be compared.
    PaintBoth(
        40, 20, YColor(0, 255, 0, 255),
        [&](YDrawer& drawer) {
            drawer.AlignedTextOut(font, YRect{0, 0, 39, 19}, YString("AB"), YAlignment::Left, color, YColorOp::Copy);
        },
        software, opengl);
    // The glyphs' rectangles: columns 1 to 5 and 7 to 11, rows 2 to 6.
    EXPECT_EQ(opengl.GetPixel(1, 2), YColor(200, 100, 50, 255));
    // Pixel (5, 6) is the last cell of the first glyph, in the part without coverage, and still
    // has to take the text colour.
    EXPECT_EQ(opengl.GetPixel(5, 6), YColor(200, 100, 50, 255));
    EXPECT_EQ(opengl.GetPixel(11, 2), YColor(200, 100, 50, 255));
    EXPECT_EQ(opengl.GetPixel(0, 2), YColor(0, 255, 0, 255));
    EXPECT_EQ(opengl.GetPixel(1, 7), YColor(0, 255, 0, 255));
    EXPECT_EQ(LargestChannelDifference(software, opengl, YRect{0, 0, 39, 19}).largest, 0);
}

TEST_F(DrawerOpenGL, SetPixelBlendsByTheColoursAlpha)
{
    drawer_.BeginPaint(YPoint{16, 16});
    Clear(kBlack);
    drawer_.SetPixel(YPoint{3, 4}, YColor(255, 0, 0, 255));
    drawer_.SetPixel(YPoint{9, 4}, YColor(255, 0, 0, 128));
    drawer_.SetClipRect(YRect{0, 0, 10, 10});
    // The clip ends at 10, so this pixel must not appear.
    drawer_.SetPixel(YPoint{12, 12}, YColor(255, 0, 0, 255));
    drawer_.EndPaint();
    const YBitmap shot = ScreenShot();
    const YColor full = shot.GetPixel(3, 4);
    const YColor half = shot.GetPixel(9, 4);
    EXPECT_GT(full.r, 200);
    // Half is measured against the full pixel and not against a fixed value: with a full red of
    // 255, alpha 128 over black gives about 128 against 255 / 2 = 127.
    EXPECT_NEAR(half.r, full.r / 2, 3);
    // Exactly the one pixel.
    for (const YPoint p : {YPoint{2, 4}, YPoint{4, 4}, YPoint{3, 3}, YPoint{3, 5}})
        EXPECT_EQ(shot.GetPixel(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(shot.GetPixel(12, 12), kBlack);
}
