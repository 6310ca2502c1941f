#pragma once

#include <memory>
#include <string>

// An OpenGL context of our own over GLX, where the drawer's window system
// would hand it one: a compatibility-profile context with 8-bit colour
// channels (and a stencil buffer where the display offers one) on an
// offscreen X11 pixmap of a display. Owns its display connection, pixmap and
// context. One thread at a time; the context is current on the thread that
// last called MakeCurrent.
class YGLXContext
{
public:
    YGLXContext();
    ~YGLXContext();
    YGLXContext(const YGLXContext&) = delete;
    YGLXContext& operator=(const YGLXContext&) = delete;

    // Opens the display (null: $DISPLAY) and makes a pixmap of the size with a
    // context on it. False, with GetError saying why, when there is no display,
    // no suitable visual or no context; the object then holds nothing.
    bool CreateOffscreen(const char* displayName, int width, int height);
    bool IsCreated() const noexcept;
    // Makes the context current on this thread, drawing into the pixmap.
    bool MakeCurrent();
    // Makes no context current on this thread.
    void Release() noexcept;
    const std::string& GetError() const noexcept { return error_; }

private:
    struct Handles;
    void Destroy() noexcept;

    std::unique_ptr<Handles> handles_;
    std::string error_;
};
