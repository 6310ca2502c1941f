/*
 * Manages the X window behind a view, from creation through moves between parents to its end. An
 * embedded view starts inside the connection's holder window and is moved into the host's window
 * by Reparent; any other view is a top-level window without decorations. The view's window and the
 * host's window are registered with the connection while they are in use, and each teardown path
 * unregisters both. GL objects go before their context, and the context before the window. Once
 * the connection is broken, X requests are skipped but the local state is still cleared.
 */
#include "gui/window/x11/YX11Window.h"

#include <algorithm>

#include "gui/control/YControl.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
constexpr long kViewEvents = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                             FocusChangeMask;

// The window manager's decoration hints: none.
struct MotifHints
{
    unsigned long flags = 2; // the decorations field is set
    unsigned long functions = 0;
    unsigned long decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};
} // namespace

YX11Window::YX11Window(YControl& window, std::shared_ptr<YX11Connection> connection, bool embedded)
    : YWindowDescriptor(window), connection_(std::move(connection)), view_(window), presenter_(*connection_)
{
    // The parameter hides the member of the same name, so this-> is needed.
    this->embedded = embedded;
}

YX11Window::~YX11Window()
{
    view_.Forget();
    DestroyViewWindow();
}

void YX11Window::CreateViewWindow(YPoint position, YSize size, YGLXSharedContext* gl)
{
    YX11Connection& c = *connection_;
    if (c.IsBroken())
        return;
    Display* display = c.GetDisplay();
    Visual* visual = gl ? static_cast<Visual*>(gl->GetVisual()) : DefaultVisual(display, c.GetScreen());
    const int depth = gl ? gl->GetDepth() : DefaultDepth(display, c.GetScreen());
    XSetWindowAttributes attributes{};
    unsigned long mask = CWEventMask | CWBorderPixel | CWBackPixmap;
    attributes.event_mask = kViewEvents;
    // A border pixel has to be given when the depth differs from the parent's: the default copies
    // the parent's border pixmap, and the server would refuse the window with a BadMatch error.
    attributes.border_pixel = 0;
    attributes.background_pixmap = kX11None; // the view paints every pixel itself
    // A window needs a colormap made for its own visual, and the parent's one only fits the
    // default visual.
    if (visual != DefaultVisual(display, c.GetScreen()))
    {
        colormap_ = XCreateColormap(display, c.GetRootWindow(), visual, AllocNone);
        attributes.colormap = colormap_;
        mask |= CWColormap;
    }
    // The holder is taken once per record, however often the window is created; holdsHolder_ pairs
    // it with a single release.
    if (embedded && !holdsHolder_)
    {
        c.HoldHolderWindow();
        holdsHolder_ = true;
    }
    const YXID parent = embedded ? c.GetHolderWindow() : c.GetRootWindow();
    // A new window has no cursor of its own, so the remembered one is forgotten; otherwise
    // DefineCursor would skip setting the same cursor again.
    cursor_ = 0;
    // X refuses a width or height of 0, so an empty size becomes 1 by 1.
    viewWindow_ = XCreateWindow(display, parent, embedded ? 0 : position.x, embedded ? 0 : position.y,
                                unsigned(std::max(1, size.width)), unsigned(std::max(1, size.height)), 0, depth,
                                InputOutput, visual, mask, &attributes);
    if (!viewWindow_)
        return;
    c.Register(viewWindow_, this);
    presenter_.SetFormat(visual, depth);
    if (embedded)
    {
        XMapWindow(display, viewWindow_); // shown once its holder is the host's window
        return;
    }
    // With this protocol the window manager sends a message when the user closes the window,
    // instead of cutting the connection.
    Atom protocols[] = {Atom(c.GetAtoms().wmDeleteWindow)};
    XSetWMProtocols(display, viewWindow_, protocols, 1);
    // Format 32 properties are passed to Xlib as longs, which is why the struct consists of five
    // long-sized fields and the count is 5.
    MotifHints hints;
    XChangeProperty(display, viewWindow_, c.GetAtoms().motifWmHints, c.GetAtoms().motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    // Marks position and size as the user's choice, which window managers usually respect instead
    // of placing the window themselves. The top-level window is not mapped here.
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | USSize;
    sizeHints.x = position.x;
    sizeHints.y = position.y;
    sizeHints.width = std::max(1, size.width);
    sizeHints.height = std::max(1, size.height);
    XSetWMNormalHints(display, viewWindow_, &sizeHints);
}

void YX11Window::SetGLContext(std::unique_ptr<YGLXWindowContext> context) noexcept
{
    // The old drawer objects can only be deleted while the old context still exists, so this comes
    // before the replacement.
    ReleaseGLObjects();
    glContext_ = std::move(context);
}

void YX11Window::ReleaseGLObjects() noexcept
{
    // The drawer's objects live in the context's share group until they are
    // deleted with the context current: destroying the context keeps them.
    if (glContext_ && viewWindow_ && !connection_->IsBroken())
    {
        YX11ErrorTrap trap(*connection_); // the host may have destroyed the window with its own
        if (glContext_->MakeCurrent())
        {
            glDrawer_.Release();
            glContext_->Release();
        }
    }
    // Also runs when the context could not be made current or the window is gone.
    glDrawer_.Reset();
}

bool YX11Window::TakeAskedSize(YSize size)
{
    const auto asked = std::find(askedSizes.begin(), askedSizes.end(), size);
    if (asked == askedSizes.end())
        return false;
    // Drops the match and every older entry. With 100x80, 120x90 and 140x100 asked for, taking
    // 120x90 leaves only 140x100.
    askedSizes.erase(askedSizes.begin(), asked + 1);
    return true;
}

void YX11Window::ViewWindowDestroyed() noexcept
{
    // The server destroyed the window and the host's window around it.
    glDrawer_.Reset();
    // There is no window left to make the context current on, so the drawer is only reset above,
    // not released.
    if (glContext_)
        glContext_->Destroy();
    presenter_.Release();
    connection_->Unregister(viewWindow_, this);
    connection_->Unregister(parentWindow_, this);
    // Cleared so that a later DestroyViewWindow, such as the destructor's, does not destroy the
    // window a second time.
    viewWindow_ = 0;
    parentWindow_ = 0;
    mapped = false;
    ReleaseHolderWindow();
}

void YX11Window::ReleaseHolderWindow() noexcept
{
    // Can be called repeatedly: only the first call after a hold gives the holder back.
    if (holdsHolder_)
        connection_->ReleaseHolderWindow();
    holdsHolder_ = false;
}

void YX11Window::DestroyViewWindow() noexcept
{
    YX11Connection& c = *connection_;
    ReleaseGLObjects();
    glContext_.reset();
    presenter_.Release();
    c.Unregister(viewWindow_, this);
    c.Unregister(parentWindow_, this);
    if (!c.IsBroken())
    {
        YX11ErrorTrap trap(c); // the host may have destroyed its window already
        Display* display = c.GetDisplay();
        // The parent window is the host's, so it is not destroyed; the view only stops listening
        // to its events.
        if (parentWindow_)
            XSelectInput(display, parentWindow_, NoEventMask);
        if (viewWindow_)
            XDestroyWindow(display, viewWindow_);
        if (colormap_)
            XFreeColormap(display, colormap_);
    }
    viewWindow_ = 0;
    parentWindow_ = 0;
    colormap_ = 0;
    ReleaseHolderWindow();
}

// Moves the view into the given host window, or back to the holder when parent is 0. Returns false
// when there is no window, the connection is broken or the server reports an error.
bool YX11Window::Reparent(YXID parent)
{
    YX11Connection& c = *connection_;
    if (!viewWindow_ || c.IsBroken())
        return false;
    Display* display = c.GetDisplay();
    YX11ErrorTrap trap(c);
    // The previous host's window is let go first, so its later resizing or destruction no longer
    // concerns this view.
    if (parentWindow_ && parentWindow_ != parent)
    {
        XSelectInput(display, parentWindow_, NoEventMask);
        c.Unregister(parentWindow_, this);
        parentWindow_ = 0;
    }
    if (parent)
    {
        // The host's window tells the view when it changes size or goes.
        XSelectInput(display, parent, StructureNotifyMask);
        XReparentWindow(display, viewWindow_, parent, 0, 0);
        XMapWindow(display, viewWindow_);
        if (trap.Failed())
        {
            // No such window: the view stays where it was kept.
            XReparentWindow(display, viewWindow_, c.GetHolderWindow(), 0, 0);
            trap.Failed();
            return false;
        }
        // Recorded only after the server has accepted the move, so a refused window is neither
        // kept nor registered.
        parentWindow_ = parent;
        c.Register(parent, this);
        return true;
    }
    XReparentWindow(display, viewWindow_, c.GetHolderWindow(), 0, 0);
    XMapWindow(display, viewWindow_);
    return !trap.Failed();
}

void YX11Window::DefineCursor(YXID cursor)
{
    if (!viewWindow_ || cursor == cursor_ || connection_->IsBroken())
        return;
    // Remembered so that repeated calls with the same cursor, as during mouse moves, send nothing
    // to the server.
    cursor_ = cursor;
    XDefineCursor(connection_->GetDisplay(), viewWindow_, cursor);
}
