#pragma once

#include <cstdint>

#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YRect.h"

// The OpenGL drawer's decisions that need no OpenGL context: the scissor box
// of a clip rectangle, the size of the framebuffer's texture and the blend
// factors of the colour operations.

// An OpenGL scissor box: rows counted from the bottom of the frame.
struct YScissorBox
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend constexpr bool operator==(const YScissorBox&, const YScissorBox&) = default;
};

// The box of a clip rectangle in a frame of the height; an empty clip
// rectangle gives the empty box 0, 0, 0, 0 (OpenGL refuses a negative size
// and would keep the previous box).
YScissorBox ScissorBoxFor(const YRect& clip, int32_t frameHeight) noexcept;

// The framebuffer's texture for a frame: the frame's size when any-size
// textures are allowed, otherwise each side's power-of-two size, at least 64.
YPoint FramebufferTextureSizeFor(int32_t width, int32_t height, bool anySize) noexcept;

// glBlendFunc's source and destination factors (GL_* values).
struct YBlendFactors
{
    uint32_t source = 0;
    uint32_t destination = 0;

    friend constexpr bool operator==(const YBlendFactors&, const YBlendFactors&) = default;
};

// Modulate multiplies the destination by the source colour, Copy replaces
// it, Invert gives the source times one minus the destination, Add adds the
// source weighted by its alpha, Subtract multiplies the destination by one
// minus the source colour; every other operation is drawn as Alphablend.
YBlendFactors BlendFactorsFor(YColorOp op) noexcept;
