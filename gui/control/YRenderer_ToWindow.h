#pragma once

#include <cstdint>

#include "gui/control/YRenderer.h"
#include "gui/opengl/YDrawerOpenGL.h"

// The renderer of a window drawn through OpenGL: controls paint straight
// into the window's drawer, shifted to their place; nothing is cached. With
// the forward option every accepted stale rectangle also marks the window's
// root. It also tells the OpenGL drawer whether the window repaints whole
// (the window's whole-window flag). GUI thread only.
class YRenderer_ToWindow : public YRenderer, public YDrawerOpenGLWindow
{
public:
    YRenderer_ToWindow(YControl& window, uint8_t forwardOption) noexcept
        : window_(window), forwardOption_(forwardOption)
    {
    }

    bool NeedsPaint(YControl& control, const YRect& rect) override;
    void Paint(YControl& control, const YRect& rect) override;

    bool GetFullRepaint() const noexcept override;
    void SetFullRepaint(bool fullRepaint) noexcept override;

private:
    YControl& window_;
    uint8_t forwardOption_;
};
