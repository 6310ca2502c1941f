/*
 * Builds an OpenGL context that draws into an X pixmap, so no window is needed. CreateOffscreen
 * acquires display, visual, pixmap, GLX pixmap and context in that order, each depending on
 * earlier ones, and stores each handle at once. Any failure can therefore go through Destroy,
 * which frees whatever is set and closes the display last. MakeCurrent and Release then bind and
 * unbind the finished context.
 */
#include "sdk/glx/YGLXContext.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

struct YGLXContext::Handles
{
    Display* display = nullptr;
    XVisualInfo* visual = nullptr;
    Pixmap pixmap = 0;
    GLXPixmap glxPixmap = 0;
    GLXContext context = nullptr;
};

namespace
{
// X errors during creation are failures to report, not reasons to end the
// process (Xlib's default handler exits).
int xErrorCode = 0;
// Xlib ignores the return value. The handler gets no user pointer, hence the file-level variable
// that carries the code to XErrorTrap.
int RecordXError(Display*, XErrorEvent* event)
{
    xErrorCode = event->error_code;
    return 0;
}

class XErrorTrap
{
public:
    explicit XErrorTrap(Display* display) : display_(display)
    {
        xErrorCode = 0;
        // The handler is process-wide, not per display, so the previous one is kept and put back
        // when the scope ends.
        previous_ = XSetErrorHandler(RecordXError);
    }
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Waits for the server's answers to the requests so far.
    bool Failed()
    {
        // Requests are buffered and errors arrive asynchronously; without this round trip the code
        // could still read 0 after a refused request.
        XSync(display_, False);
        return xErrorCode != 0;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

XVisualInfo* ChooseVisual(Display* display)
{
    // GLX_DOUBLEBUFFER is left out on purpose of the match: glXChooseVisual then considers
    // single-buffered visuals, so drawing lands in the pixmap without a swap.
    int withStencil[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_STENCIL_SIZE, 8, None};
    if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), withStencil))
        return visual;
    int plain[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    return glXChooseVisual(display, DefaultScreen(display), plain);
}
} // namespace

YGLXContext::YGLXContext() = default;

YGLXContext::~YGLXContext()
{
    Destroy();
}

bool YGLXContext::IsCreated() const noexcept
{
    return handles_ && handles_->context;
}

bool YGLXContext::CreateOffscreen(const char* displayName, int width, int height)
{
    Destroy();
    error_.clear();
    if (width <= 0 || height <= 0)
    {
        error_ = "the pixmap size must be positive";
        return false;
    }
    handles_ = std::make_unique<Handles>();
    Handles& h = *handles_;
    h.display = XOpenDisplay(displayName);
    if (!h.display)
    {
        error_ = "cannot open the X display (is DISPLAY set? run under xvfb-run -a)";
        Destroy();
        return false;
    }
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(h.display, &errorBase, &eventBase))
    {
        error_ = "the X display has no GLX extension";
        Destroy();
        return false;
    }
    h.visual = ChooseVisual(h.display);
    if (!h.visual)
    {
        error_ = "no GLX visual with 8-bit RGB channels";
        Destroy();
        return false;
    }
    // Lives until the function returns, so errors raised while Destroy cleans up a failed creation
    // are caught too.
    XErrorTrap trap(h.display);
    h.pixmap = XCreatePixmap(h.display, RootWindow(h.display, h.visual->screen), unsigned(width), unsigned(height),
                             unsigned(h.visual->depth));
    h.glxPixmap = glXCreateGLXPixmap(h.display, h.visual, h.pixmap);
    h.context = glXCreateContext(h.display, h.visual, nullptr, True);
    // Failed comes first because pixmap ids are allocated on the client: a nonzero id does not
    // prove that the server created anything.
    if (trap.Failed() || !h.glxPixmap || !h.context)
    {
        error_ = "cannot create the GLX pixmap or context";
        Destroy();
        return false;
    }
    return true;
}

bool YGLXContext::MakeCurrent()
{
    if (!IsCreated())
        return false;
    return glXMakeCurrent(handles_->display, handles_->glxPixmap, handles_->context) == True;
}

void YGLXContext::Release() noexcept
{
    if (handles_ && handles_->display)
        glXMakeCurrent(handles_->display, None, nullptr);
}

void YGLXContext::Destroy() noexcept
{
    if (!handles_)
        return;
    Handles& h = *handles_;
    if (h.display)
    {
        if (h.context)
        {
            // GLX defers destroying a context while it is current, so it is unbound first.
            if (glXGetCurrentContext() == h.context)
                glXMakeCurrent(h.display, None, nullptr);
            glXDestroyContext(h.display, h.context);
        }
        if (h.glxPixmap)
            glXDestroyGLXPixmap(h.display, h.glxPixmap);
        if (h.pixmap)
            XFreePixmap(h.display, h.pixmap);
        if (h.visual)
            XFree(h.visual);
        XCloseDisplay(h.display);
    }
    handles_.reset();
}
