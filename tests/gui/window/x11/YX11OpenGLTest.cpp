// OpenGL views on the screen: a view's own double-buffered context shares
// the root context's objects, its read-back matches the software drawer
// within the OpenGL drawer's tolerance, and a display without usable OpenGL
// switches the process to software painting with the alert.
#include <cstdlib>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "gui/opengl/YDrawerOpenGL.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/window/x11/YX11Window.h"
#include "tests/gui/window/x11/X11TestSupport.h"

namespace
{
// Per colour channel: the GPU rounds blends its own way.
constexpr int32_t kTolerance = 4;

class X11OpenGL : public X11Test
{
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        GetWindowsSettings().gpuAcceleration = YGPUMode::Full;
        GetWindowsSettings().gpuAccelerationChosen = true; // the virtual server's OpenGL is a software one
    }
};

// Covers every pixel: an opaque ground, copies, a blend and a blit.
void DrawScene(YDrawer& drawer, int32_t width, int32_t height)
{
    drawer.FillRectangle(YRect{0, 0, width - 1, height - 1}, YColor(30, 60, 90, 255), YColorOp::Copy);
    drawer.FillRectangle(YRect{10, 10, 70, 50}, YColor(250, 20, 20, 255), YColorOp::Copy);
    drawer.FillRectangle(YRect{40, 30, 120, 100}, YColor(20, 200, 40, 128), YColorOp::Alphablend);
    YBitmap picture(32, 32);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            picture.GetRow(y)[x] = YColor(uint8_t(x * 8), uint8_t(y * 8), 128, 255);
    drawer.BitBlt(YRect{100, 10, 131, 41}, picture, YPoint{0, 0}, 255, YColorOp::Copy);
}

int32_t LargestDifference(const YBitmap& a, const YBitmap& b)
{
    int32_t largest = 0;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
        {
            const YColor p = a.GetRow(y)[x];
            const YColor q = b.GetRow(y)[x];
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

TEST_F(X11OpenGL, AViewPaintsWithItsOwnContextAndReadsBackLikeTheSoftwareDrawer)
{
    constexpr int32_t kWidth = 160;
    constexpr int32_t kHeight = 120;
    X11RecordingWindow window("GL");
    OpenWindow(window, YPoint{40, 40}, YSize{kWidth, kHeight});
    ASSERT_TRUE(system_->UsesOpenGL(window));
    ShowAndWait(window);

    auto* drawer = dynamic_cast<YDrawerOpenGL*>(system_->GetDrawer(window));
    ASSERT_NE(drawer, nullptr);
    drawer->BeginPaint(YPoint{kWidth, kHeight});
    DrawScene(*drawer, kWidth, kHeight);
    drawer->EndPaint();
    static_cast<YX11Window*>(YWindowSystemBase::FindDescriptor(window))->GetGLContext()->Release();
    system_->InvalidateRect(window, YRect{0, 0, kWidth - 1, kHeight - 1});
    system_->UpdateWindow(window);

    YBitmap software(kWidth, kHeight);
    YDrawerToYBitmap softwareDrawer(&software);
    DrawScene(softwareDrawer, kWidth, kHeight);

    YBitmap shot;
    ASSERT_TRUE(system_->GetScreenshot(window, shot));
    ASSERT_EQ(shot.GetWidth(), kWidth);
    ASSERT_EQ(shot.GetHeight(), kHeight);
    EXPECT_LE(LargestDifference(shot, software), kTolerance);
    EXPECT_EQ(shot.GetRow(0)[0].a, 255);
    // What the swap put on the screen.
    EXPECT_LE(LargestDifference(ReadScreen(system_->GetViewWindowId(window), kWidth, kHeight), software), kTolerance);

    // A second view shares the root context; both paint.
    X11RecordingWindow second("GL2");
    OpenWindow(second, YPoint{240, 40}, YSize{64, 64});
    EXPECT_TRUE(system_->UsesOpenGL(second));
    YBitmap secondShot;
    EXPECT_TRUE(system_->GetScreenshot(second, secondShot));
    EXPECT_EQ(secondShot.GetWidth(), 64);
}

// The live textures and framebuffers of the views' share group, counted by
// name with a view's context current.
int32_t CountOpenGLObjects(YGLXWindowContext& context)
{
    if (!context.MakeCurrent())
        return -1;
    int32_t count = 0;
    for (GLuint name = 1; name <= 4096; ++name)
        count += int32_t(glIsTexture(name) == GL_TRUE) + int32_t(glIsFramebuffer(name) == GL_TRUE);
    context.Release();
    return count;
}

// A view that goes deletes its framebuffer and the framebuffer's texture (an
// editor-sized image), which would otherwise stay with the shared context.
TEST_F(X11OpenGL, AHundredViewsOpenedAndClosedLeaveNoOpenGLObjectsBehind)
{
    X11RecordingWindow counter("Counter");
    OpenWindow(counter, YPoint{40, 40}, YSize{64, 64});
    ASSERT_TRUE(system_->UsesOpenGL(counter));
    YBitmap shot;
    ASSERT_TRUE(system_->GetScreenshot(counter, shot));
    YGLXWindowContext& context = *static_cast<YX11Window*>(YWindowSystemBase::FindDescriptor(counter))->GetGLContext();
    const int32_t before = CountOpenGLObjects(context);
    ASSERT_GT(before, 0) << "the counter's own framebuffer";
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        X11RecordingWindow view("View");
        OpenWindow(view, YPoint{120, 40}, YSize{856, 216});
        ASSERT_TRUE(system_->UsesOpenGL(view));
        ASSERT_TRUE(system_->GetScreenshot(view, shot));
        ASSERT_EQ(shot.GetWidth(), 856);
        ASSERT_TRUE(static_cast<YX11Window*>(YWindowSystemBase::FindDescriptor(view))->GetGLDrawer().HasFramebuffer());
    }
    EXPECT_EQ(CountOpenGLObjects(context), before);
}

// The virtual server's OpenGL renders in software (Mesa): unless the user
// chose the drawer, windows paint with the software drawer, without an alert
// and without changing the setting.
TEST_F(X11OpenGL, ASoftwareOpenGLGivesWayToTheSoftwareDrawerUnlessChosen)
{
    GetWindowsSettings().gpuAccelerationChosen = false;
    AlertRecorder alerts;
    X11RecordingWindow window("Software");
    OpenWindow(window, YPoint{40, 40}, YSize{50, 40});
    EXPECT_FALSE(system_->UsesOpenGL(window));
    EXPECT_EQ(GetWindowsSettings().gpuAcceleration, YGPUMode::Full);
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(X11OpenGL, WithoutUsableOpenGLTheProcessPaintsInSoftwareAfterAnAlert)
{
    // Indirect OpenGL, which the virtual server refuses: no context can be
    // made on this connection (read when a connection first uses GLX).
    setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
    std::unique_ptr<YWindowSystemX11> system = YWindowSystemX11::Open();
    ASSERT_NE(system, nullptr);
    system->Initialize(manager_);
    AlertRecorder alerts;
    X11RecordingWindow window("NoGL");
    window.CreateWindowLock();
    window.SetSizeValue(YSize{50, 40});
    system->CreateWindow(window, YString(), 0, YPoint{10, 10}, YSize{50, 40}, false);
    unsetenv("LIBGL_ALWAYS_INDIRECT");
    EXPECT_FALSE(system->UsesOpenGL(window));
    EXPECT_EQ(GetWindowsSettings().gpuAcceleration, YGPUMode::Disabled);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].rfind("Sorry, your system is out of GPU resources. The software will switch to CPU "
                                     "emulated mode. Please consider buying a modern graphics card. Check software "
                                     "settings or documentation about disabling this message by permanently "
                                     "switching to CPU emulated mode.\n\nInformation: ",
                                     0),
              0u);
    // Later windows do not try again.
    X11RecordingWindow later("Later");
    later.CreateWindowLock();
    system->CreateWindow(later, YString(), 0, YPoint{10, 10}, YSize{50, 40}, false);
    EXPECT_FALSE(system->UsesOpenGL(later));
    EXPECT_EQ(alerts.alerts.size(), 1u);
    system->DestroyWindow(later);
    system->DestroyWindow(window);
}
} // namespace
