#include "tests/gui/opengl/GLTestContext.h"

#include <GL/glew.h>

#include <cstdlib>
#include <string>

#include "gui/drawing/YOpenGLTexture.h"

void GLTestContext::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    const char* require = std::getenv("YTEST_REQUIRE_DISPLAY");
    const bool required = require && std::string(require) == "1";
    if ((!display || !*display) && !required)
        GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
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
