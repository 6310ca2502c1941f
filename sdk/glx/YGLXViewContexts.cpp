/*
 * Manages one root GLX context and the per-window contexts that share objects with it. The shared
 * object must be created first, since each window context takes its display, visual and root
 * context from there. Window contexts keep their own copy of the display pointer, so tearing down
 * needs no access to the shared object, but the connection must still be open. Neither class
 * closes the display.
 */
#include "sdk/glx/YGLXViewContexts.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

struct YGLXSharedContext::Handles
{
    Display* display = nullptr;
    XVisualInfo* visual = nullptr;
    GLXContext root = nullptr;
};

YGLXSharedContext::YGLXSharedContext() = default;

YGLXSharedContext::~YGLXSharedContext()
{
    Destroy();
}

bool YGLXSharedContext::Create(_XDisplay* display, int screen)
{
    // A repeated call starts afresh: the old root context goes even if the new creation then
    // fails.
    Destroy();
    error_.clear();
    int errorBase = 0;
    int eventBase = 0;
    if (!display || !glXQueryExtension(display, &errorBase, &eventBase))
    {
        error_ = "the X display has no GLX extension";
        return false;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
    if (!visual)
    {
        error_ = "no double-buffered GLX visual with 8-bit RGB channels";
        return false;
    }
    GLXContext root = glXCreateContext(display, visual, nullptr, True);
    if (!root)
    {
        XFree(visual);
        error_ = "cannot create the root GLX context";
        return false;
    }
    // Handles are stored once both visual and root exist, so a non-null handles_ means a complete
    // set and the other methods need no further checks.
    handles_ = std::make_unique<Handles>();
    handles_->display = display;
    handles_->visual = visual;
    handles_->root = root;
    return true;
}

bool YGLXSharedContext::IsCreated() const noexcept
{
    return handles_ != nullptr;
}

void YGLXSharedContext::Destroy() noexcept
{
    if (!handles_)
        return;
    // Unbinds the root context if it is current on this thread; otherwise GLX would put off its
    // destruction.
    if (glXGetCurrentContext() == handles_->root)
        glXMakeCurrent(handles_->display, None, nullptr);
    glXDestroyContext(handles_->display, handles_->root);
    XFree(handles_->visual);
    handles_.reset();
}

_XDisplay* YGLXSharedContext::GetDisplay() const noexcept
{
    return handles_ ? handles_->display : nullptr;
}

void* YGLXSharedContext::GetVisual() const noexcept
{
    return handles_ ? handles_->visual->visual : nullptr;
}

int YGLXSharedContext::GetDepth() const noexcept
{
    return handles_ ? handles_->visual->depth : 0;
}

YGLXWindowContext::YGLXWindowContext() = default;

YGLXWindowContext::~YGLXWindowContext()
{
    Destroy();
}

bool YGLXWindowContext::Create(YGLXSharedContext& shared, unsigned long window)
{
    Destroy();
    error_.clear();
    if (!shared.IsCreated() || window == 0)
    {
        error_ = "no root GLX context or no window";
        return false;
    }
    Display* display = shared.handles_->display;
    // The root is passed as the share context, which makes textures common to the views. Using the
    // root's own visual keeps the two compatible.
    GLXContext context = glXCreateContext(display, shared.handles_->visual, shared.handles_->root, True);
    if (!context)
    {
        error_ = "cannot create the view's GLX context";
        return false;
    }
    display_ = display;
    window_ = window;
    context_ = context;
    return true;
}

void YGLXWindowContext::Destroy() noexcept
{
    if (!context_)
        return;
    // Must run while context_ is still set, because Release does nothing once it is null.
    Release();
    glXDestroyContext(display_, static_cast<GLXContext>(context_));
    context_ = nullptr;
    window_ = 0;
}

bool YGLXWindowContext::MakeCurrent() noexcept
{
    return context_ && glXMakeCurrent(display_, window_, static_cast<GLXContext>(context_)) == True;
}

void YGLXWindowContext::Release() noexcept
{
    // Another view's context may be current on this thread; the comparison keeps this call from
    // unbinding it.
    if (context_ && glXGetCurrentContext() == static_cast<GLXContext>(context_))
        glXMakeCurrent(display_, None, nullptr);
}

void YGLXWindowContext::SwapBuffers() noexcept
{
    if (context_)
        glXSwapBuffers(display_, window_);
}
