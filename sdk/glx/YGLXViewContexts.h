#pragma once

#include <memory>
#include <string>

struct _XDisplay;

// OpenGL contexts for views on the screen over GLX, where the platform would
// give a view its context: one double-buffered RGBA visual with 8-bit
// channels and a root context on a display connection (YGLXSharedContext),
// and one context per view window (YGLXWindowContext) that shares its
// objects (textures) with the root context. Windows that show a context are
// created with the shared visual. The connection belongs to the caller and
// must outlive the contexts; the root context must outlive every view's.
// One thread at a time (the GUI thread).
class YGLXSharedContext
{
public:
    YGLXSharedContext();
    ~YGLXSharedContext();
    YGLXSharedContext(const YGLXSharedContext&) = delete;
    YGLXSharedContext& operator=(const YGLXSharedContext&) = delete;

    // Chooses the visual and creates the root context; false, with GetError
    // saying why, when the display has no GLX, no such visual or no context.
    bool Create(_XDisplay* display, int screen);
    bool IsCreated() const noexcept;
    void Destroy() noexcept;
    const std::string& GetError() const noexcept { return error_; }

    _XDisplay* GetDisplay() const noexcept;
    // The visual (an Xlib Visual*) and depth that view windows are created with.
    void* GetVisual() const noexcept;
    int GetDepth() const noexcept;

private:
    friend class YGLXWindowContext;
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::string error_;
};

class YGLXWindowContext
{
public:
    YGLXWindowContext();
    ~YGLXWindowContext();
    YGLXWindowContext(const YGLXWindowContext&) = delete;
    YGLXWindowContext& operator=(const YGLXWindowContext&) = delete;

    // A context sharing with the root context, to draw into the window (an
    // X window id created with the shared visual). False, with GetError.
    bool Create(YGLXSharedContext& shared, unsigned long window);
    bool IsCreated() const noexcept { return context_ != nullptr; }
    // The window went away on the server: only the context is destroyed.
    void Destroy() noexcept;
    bool MakeCurrent() noexcept;
    // Makes no context current when this one is.
    void Release() noexcept;
    // Shows the back buffer.
    void SwapBuffers() noexcept;
    const std::string& GetError() const noexcept { return error_; }

private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    void* context_ = nullptr; // GLXContext
    std::string error_;
};
