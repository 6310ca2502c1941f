#pragma once

// An offscreen OpenGL context for the tests that need one: a GLX pixmap on
// the display of $DISPLAY (tools/test.sh runs these tests under xvfb-run -a,
// with Mesa's software OpenGL), current on the test's thread, GLEW
// initialised. Without a display the tests are skipped, unless
// YTEST_REQUIRE_DISPLAY=1 asks for them to fail instead.
#include <gtest/gtest.h>

#include "sdk/glx/YGLXContext.h"

class GLTestContext : public ::testing::Test
{
protected:
    // The pixmap's size: frames up to this size can be painted and read.
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 512;

    void SetUp() override;
    void TearDown() override;

    YGLXContext context_;
};
