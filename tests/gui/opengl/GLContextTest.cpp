/*
 * Checks the offscreen context itself, apart from the drawer. One test clears the fixture's pixmap
 * and reads a pixel back; the other provokes creation failures on a context of its own, so it does
 * not need a display.
 */
#include <GL/glew.h>

#include "sdk/glx/YGLXContext.h"
#include "tests/gui/opengl/GLTestContext.h"

using GLContextTest = GLTestContext;

// The tests' context clears, reads back and offers what the drawer needs.
TEST_F(GLContextTest, ClearsAndReadsThePixmap)
{
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_TRUE(GLEW_ARB_framebuffer_object);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    EXPECT_GT(maxSize, 4096);
}

TEST(GLXContext, FailuresLeaveNothingBehind)
{
    YGLXContext context;
    EXPECT_FALSE(context.CreateOffscreen(nullptr, 0, 10));
    EXPECT_FALSE(context.GetError().empty());
    EXPECT_FALSE(context.CreateOffscreen(":65000", 16, 16));
    EXPECT_NE(context.GetError().find("cannot open the X display"), std::string::npos);
    EXPECT_FALSE(context.IsCreated());
    EXPECT_FALSE(context.MakeCurrent());
    // Releasing a context that was not created must do no harm, since the fixture's TearDown also
    // calls Release after a skipped SetUp.
    context.Release();
}
