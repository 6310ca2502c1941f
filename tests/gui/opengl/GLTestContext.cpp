#include "tests/gui/opengl/GLTestContext.h"

#include <GL/glew.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "gui/drawing/YOpenGLTexture.h"

namespace
{
Display* OpenDisplayPatiently()
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}
} // namespace

void GLTestContext::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    const char* require = std::getenv("YTEST_REQUIRE_DISPLAY");
    const bool required = require && std::string(require) == "1";
    if ((!display || !*display) && !required)
        GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
    // An X server resets when its last client leaves and refuses connections
    // meanwhile (another test program may just have ended): the first
    // connection is retried for a while, then kept for the whole program so
    // that the display stays up between the tests' contexts.
    static Display* const keepDisplayUp = OpenDisplayPatiently();
    ASSERT_NE(keepDisplayUp, nullptr) << "cannot open the X display";
    ASSERT_TRUE(context_.CreateOffscreen(nullptr, kWidth, kHeight)) << context_.GetError();
    ASSERT_TRUE(context_.MakeCurrent());
    ASSERT_EQ(glewInit(), GLenum(GLEW_OK));
    // Each test starts from the process's first upload settings.
    YOpenGLTexture::SetAnySize(true);
    YOpenGLTexture::SetMaxTextureSize(INT32_MAX);
}

void GLTestContext::TearDown()
{
    context_.Release();
}
