#pragma once

// A set-up OpenGL drawer on the tests' offscreen context, with a window that
// records the full-repaint flag, and the comparison of its frames with the
// software drawer's images.
#include <GL/glew.h>

#include <functional>

#include "gui/drawing/YBitmap.h"
#include "gui/opengl/YDrawerOpenGL.h"
#include "tests/gui/opengl/GLTestContext.h"

class RecordingWindow : public YDrawerOpenGLWindow
{
public:
    bool GetFullRepaint() const noexcept override { return fullRepaint; }
    void SetFullRepaint(bool value) noexcept override { fullRepaint = value; }

    bool fullRepaint = false;
};

class OpenGLDrawerFixture : public GLTestContext
{
protected:
    void SetUp() override;
    void SetUpDrawer(YGPUMode mode);

    // Fills the frame's clip area with the colour (inside a frame).
    static void Clear(YColor color);
    YBitmap ScreenShot();
    // The software drawer's image and the OpenGL drawer's frame of the same
    // painting over the same opaque background.
    void PaintBoth(int32_t width, int32_t height, YColor background, const std::function<void(YDrawer&)>& paint,
                   YBitmap& software, YBitmap& opengl);

    RecordingWindow window_;
    YDrawerOpenGL drawer_;
};

// The largest difference of one colour channel (R, G or B) between two images
// of the same size inside the rectangle, and where it is.
struct ChannelDifference
{
    int32_t largest = 0;
    YPoint where;
};
ChannelDifference LargestChannelDifference(const YBitmap& a, const YBitmap& b, const YRect& rect);
