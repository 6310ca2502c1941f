#include "tests/gui/opengl/GLTestContext.h"

#include <GL/glew.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "gui/drawing/YOpenGLTexture.h"
#include "tests/support/X11DisplayWait.h"

void GLTestContext::SetUp()
{
    if (NoDisplayToTestOn())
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
