/*
 * Translates clip rectangles, frame sizes and colour operations into the values OpenGL expects,
 * each function working from its arguments alone.
 */
#include "gui/opengl/YOpenGLFrameRules.h"

#include <GL/glew.h>

#include <algorithm>

#include "gui/drawing/YOpenGLTexture.h"

YScissorBox ScissorBoxFor(const YRect& clip, int32_t frameHeight) noexcept
{
    if (clip.IsEmpty())
        return YScissorBox{};
    // The clip's right and bottom are inclusive, hence the + 1, and rows are flipped because
    // OpenGL counts from the bottom. In a frame 100 high, rows 10 to 19 give y = 80 and height 10.
    return YScissorBox{clip.left, frameHeight - 1 - clip.bottom, clip.right - clip.left + 1,
                       clip.bottom - clip.top + 1};
}

YPoint FramebufferTextureSizeFor(int32_t width, int32_t height, bool anySize) noexcept
{
    if (anySize)
        return YPoint{width, height};
    return YPoint{std::max(64, PowerOfTwoTextureSize(width)), std::max(64, PowerOfTwoTextureSize(height))};
}

YBlendFactors BlendFactorsFor(YColorOp op) noexcept
{
    switch (op)
    {
    case YColorOp::Modulate:
        return YBlendFactors{GL_ZERO, GL_SRC_COLOR};
    case YColorOp::Copy:
        return YBlendFactors{GL_ONE, GL_ZERO};
    case YColorOp::Invert:
        return YBlendFactors{GL_ONE_MINUS_DST_COLOR, GL_ZERO};
    case YColorOp::Add:
        return YBlendFactors{GL_SRC_ALPHA, GL_ONE};
    case YColorOp::Subtract:
        return YBlendFactors{GL_ZERO, GL_ONE_MINUS_SRC_COLOR};
    default:
        return YBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}
