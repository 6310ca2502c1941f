/*
 * Runs one painting through the software drawer and the OpenGL drawer and measures how far the two
 * images differ. SetUp brings up the context first and the drawer on top of it; frames are then
 * painted between BeginPaint and EndPaint and read back as bitmaps.
 */
#include "tests/gui/opengl/OpenGLDrawerFixture.h"

#include <algorithm>
#include <cstdlib>

#include "gui/raster/YDrawerToYBitmap.h"

void OpenGLDrawerFixture::SetUp()
{
    GLTestContext::SetUp();
    // A skip or fatal failure in the base returns from the base's SetUp alone, so it is tested
    // here before a drawer is set up without a context.
    if (IsSkipped() || HasFatalFailure())
        return;
    SetUpDrawer(YGPUMode::Full);
}

void OpenGLDrawerFixture::SetUpDrawer(YGPUMode mode)
{
    drawer_.Reset();
    drawer_.SetUp(&window_, mode);
}

void OpenGLDrawerFixture::Clear(YColor color)
{
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

YBitmap OpenGLDrawerFixture::ScreenShot()
{
    YBitmap shot;
    drawer_.GetScreenShot(shot);
    return shot;
}

void OpenGLDrawerFixture::PaintBoth(int32_t width, int32_t height, YColor background,
                                    const std::function<void(YDrawer&)>& paint, YBitmap& software, YBitmap& opengl)
{
    software.SetSize(width, height);
    software.Fill(background);
    YDrawerToYBitmap bitmapDrawer(&software);
    // The callback runs once per drawer, so it must paint the same thing both times.
    paint(bitmapDrawer);
    software.SetAlpha(255);

    drawer_.BeginPaint(YPoint{width, height});
    Clear(background);
    paint(drawer_);
    drawer_.EndPaint();
    drawer_.GetScreenShot(opengl);
}

// The bounds are inclusive and alpha is ignored. The strict comparison keeps the first pixel in
// row order among equals; identical areas give 0 and a default position.
ChannelDifference LargestChannelDifference(const YBitmap& a, const YBitmap& b, const YRect& rect)
{
    ChannelDifference result;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
        {
            const YColor p = a.GetPixel(x, y);
            const YColor q = b.GetPixel(x, y);
            const int32_t d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (d > result.largest)
                result = ChannelDifference{d, YPoint{x, y}};
        }
    return result;
}
