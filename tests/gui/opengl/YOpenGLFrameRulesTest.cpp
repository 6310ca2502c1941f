/*
 * Checks the rules by which the OpenGL drawer turns a clip rectangle into a scissor box, a frame
 * size into a texture size and a colour operation into blend factors. The rules take and return
 * plain values, so the tests make no OpenGL context and can run in any order. glew.h is there for
 * the GL_ constants.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "gui/opengl/YOpenGLFrameRules.h"

TEST(OpenGLFrameRules, ScissorBoxCountsRowsFromTheBottom)
{
    EXPECT_EQ(ScissorBoxFor(YRect{10, 20, 109, 69}, 200), (YScissorBox{10, 130, 100, 50}));
    EXPECT_EQ(ScissorBoxFor(YRect{0, 0, 299, 199}, 200), (YScissorBox{0, 0, 300, 200}));
    // An empty clip rectangle shuts everything out instead of keeping the old box.
    EXPECT_EQ(ScissorBoxFor(YRect{10, 20, 9, 69}, 200), (YScissorBox{0, 0, 0, 0}));
    // The bottom edge, 19, is one above the top, 20, so the height is 0. An empty height gives the
    // same zero box as an empty width.
    EXPECT_EQ(ScissorBoxFor(YRect{10, 20, 109, 19}, 200), (YScissorBox{0, 0, 0, 0}));
}

TEST(OpenGLFrameRules, FramebufferTextureSize)
{
    EXPECT_EQ(FramebufferTextureSizeFor(300, 200, false), (YPoint{512, 256}));
    EXPECT_EQ(FramebufferTextureSizeFor(40, 40, false), (YPoint{64, 64}));
    EXPECT_EQ(FramebufferTextureSizeFor(300, 200, true), (YPoint{300, 200}));
}

TEST(OpenGLFrameRules, BlendingTable)
{
    using enum YColorOp;
    const YBlendFactors alphablend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    EXPECT_EQ(BlendFactorsFor(Alphablend), alphablend);
    EXPECT_EQ(BlendFactorsFor(Overlay), alphablend);
    EXPECT_EQ(BlendFactorsFor(Modulate), (YBlendFactors{GL_ZERO, GL_SRC_COLOR}));
    EXPECT_EQ(BlendFactorsFor(Copy), (YBlendFactors{GL_ONE, GL_ZERO}));
    EXPECT_EQ(BlendFactorsFor(Invert), (YBlendFactors{GL_ONE_MINUS_DST_COLOR, GL_ZERO}));
    EXPECT_EQ(BlendFactorsFor(Add), (YBlendFactors{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_EQ(BlendFactorsFor(Subtract), (YBlendFactors{GL_ZERO, GL_ONE_MINUS_SRC_COLOR}));
    // Operations without factors of their own, and raw numbers such as 255, fall back to alpha
    // blending.
    for (const YColorOp op : {None, Color, Lighten, Darken, Difference, IncContrast, DecContrast, LightenByContrast,
                              DarkenByContrast, AddAndOverflow, YColorOp(17), YColorOp(255)})
        EXPECT_EQ(BlendFactorsFor(op), alphablend) << int(op);
}
