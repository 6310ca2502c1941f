/*
 * Opens a connection to an X display and keeps what the window records share on it. Open fills in
 * the display and atoms that the other methods read, and installs the handler that sets broken_,
 * which the window, font cursor and context creation check before they send requests. Shared
 * resources are made on first use and kept until released or until the connection goes. The error
 * traps keep their handler and error count in file-wide state, so traps must nest.
 */
#include "gui/window/x11/YX11Connection.h"

#include <algorithm>
#include <vector>

#include "sdk/glx/YGLXRenderer.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
// The trap's state: one display at a time, on the GUI thread.
Display* g_trappedDisplay = nullptr;
int g_trapDepth = 0;
int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;

// Xlib calls this while it reads from the server, so an error may arrive well after the request
// that caused it. Counting is enough, since each trap compares the count with its own baseline.
int TrapError(Display* display, XErrorEvent* event)
{
    if (display == g_trappedDisplay)
    {
        ++g_trappedErrors;
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

// False makes the server create a name it does not know yet, so the atom is usable even when no
// other client has interned it.
YXID Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}
} // namespace

// A nested trap keeps the installed handler and the running count, and takes the count as its
// baseline: with 2 errors counted so far, Failed turns true once the count reaches 3.
YX11ErrorTrap::YX11ErrorTrap(const YX11Connection& connection) noexcept
    : display_(connection.GetDisplay()), requestBefore_(display_ ? NextRequest(display_) : 0)
{
    if (g_trapDepth++ == 0)
    {
        g_trappedDisplay = display_;
        g_trappedErrors = 0;
        g_previousHandler = XSetErrorHandler(TrapError);
    }
    errorsBefore_ = g_trappedErrors;
}

YX11ErrorTrap::~YX11ErrorTrap()
{
    // An inner trap leaves without waiting; its late errors still reach the handler, which stays
    // until the outermost trap ends.
    if (--g_trapDepth > 0)
        return;
    // Only requests made under the trap can fail into it: with none, no
    // round trip (an idle event loop sends nothing).
    if (display_ && NextRequest(display_) != requestBefore_)
        XSync(display_, False);
    // Must come after the XSync, or a late error of a trapped request would go to the previous
    // handler.
    XSetErrorHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_trappedDisplay = nullptr;
}

bool YX11ErrorTrap::Failed() noexcept
{
    if (display_)
    {
        XSync(display_, False);
        // Everything sent so far is answered now, so a trap that sends nothing more skips the
        // second round trip in its destructor.
        requestBefore_ = NextRequest(display_);
    }
    const bool failed = g_trappedErrors != errorsBefore_;
    errorsBefore_ = g_trappedErrors;
    return failed;
}

std::shared_ptr<YX11Connection> YX11Connection::Open(const char* displayName, std::string& error)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
    {
        error = "cannot open the X display";
        return nullptr;
    }
    std::shared_ptr<YX11Connection> connection(new YX11Connection());
    connection->display_ = display;
    // A lost server marks the connection broken instead of ending the process.
    XSetIOErrorExitHandler(display, &YX11Connection::OnBroken, connection.get());
    connection->screen_ = DefaultScreen(display);
    connection->root_ = RootWindow(display, connection->screen_);

    YX11Atoms& a = connection->atoms_;
    a.wmProtocols = Intern(display, "WM_PROTOCOLS");
    a.wmDeleteWindow = Intern(display, "WM_DELETE_WINDOW");
    a.netWmName = Intern(display, "_NET_WM_NAME");
    a.utf8String = Intern(display, "UTF8_STRING");
    a.netWorkArea = Intern(display, "_NET_WORKAREA");
    a.netCurrentDesktop = Intern(display, "_NET_CURRENT_DESKTOP");
    a.motifWmHints = Intern(display, "_MOTIF_WM_HINTS");
    a.wmState = Intern(display, "WM_STATE");
    a.netWmMoveResize = Intern(display, "_NET_WM_MOVERESIZE");
    a.netSupported = Intern(display, "_NET_SUPPORTED");
    a.netSupportingWmCheck = Intern(display, "_NET_SUPPORTING_WM_CHECK");
    a.xdndAware = Intern(display, "XdndAware");
    a.xdndEnter = Intern(display, "XdndEnter");
    a.xdndPosition = Intern(display, "XdndPosition");
    a.xdndStatus = Intern(display, "XdndStatus");
    a.xdndLeave = Intern(display, "XdndLeave");
    a.xdndDrop = Intern(display, "XdndDrop");
    a.xdndFinished = Intern(display, "XdndFinished");
    a.xdndSelection = Intern(display, "XdndSelection");
    a.xdndTypeList = Intern(display, "XdndTypeList");
    a.xdndActionCopy = Intern(display, "XdndActionCopy");
    a.textUriList = Intern(display, "text/uri-list");
    a.dropData = Intern(display, "YDROP_DATA");

    // The extension's presence does not promise that an attach succeeds, as with a server on
    // another machine; DisableSharedMemory withdraws the flag then.
    connection->sharedMemory_ = XShmQueryExtension(display) == True;
    return connection;
}

YX11Connection::~YX11Connection()
{
    // The server frees every resource of the connection when it closes;
    // the OpenGL context is destroyed on the client side first.
    glContext_.reset();
    // A broken connection gets no more requests, but XCloseDisplay still runs to free Xlib's own
    // data.
    if (!broken_)
    {
        for (const auto& [shape, cursor] : fontCursors_)
            XFreeCursor(display_, cursor);
        if (holder_)
            XDestroyWindow(display_, holder_);
    }
    XCloseDisplay(display_);
}

void YX11Connection::OnBroken(_XDisplay* /*display*/, void* connection)
{
    static_cast<YX11Connection*>(connection)->broken_ = true;
}

bool YX11Connection::WindowManagerSupports(YXID request) const
{
    if (broken_)
        return false;
    YX11ErrorTrap trap(*this);
    // A running manager names its check window on the root and on itself.
    const auto readList = [&](YXID window, YXID property, Atom type, long length, std::vector<unsigned long>& values)
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        values.clear();
        if (XGetWindowProperty(display_, window, property, 0, length, False, type, &actualType, &format, &count, &after,
                               &data) == Success &&
            data)
        {
            // Xlib returns format 32 data as an array of long, 8 bytes each on 64-bit Linux, so
            // the elements must be read as unsigned long.
            if (format == 32)
                values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
            XFree(data);
        }
    };
    std::vector<unsigned long> check;
    readList(root_, atoms_.netSupportingWmCheck, XA_WINDOW, 1, check);
    if (check.size() != 1)
        return false;
    std::vector<unsigned long> own;
    readList(check[0], atoms_.netSupportingWmCheck, XA_WINDOW, 1, own);
    // A manager that ended may leave its property on the root. Its check window is then gone and
    // the read fails into the trap, or the id belongs to another window that does not name itself.
    if (trap.Failed() || own.size() != 1 || own[0] != check[0])
        return false;
    if (!request)
        return true;
    std::vector<unsigned long> supported;
    // The length counts 32-bit units, so at most 4096 atoms are read; a request beyond them counts
    // as not offered.
    readList(root_, atoms_.netSupported, XA_ATOM, 4096, supported);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

int YX11Connection::GetFileDescriptor() const noexcept
{
    return ConnectionNumber(display_);
}

// The connection owns the cursor and frees it on closing, so callers must not. A failed or broken
// creation is kept as 0 too.
YXID YX11Connection::GetFontCursor(unsigned int shape)
{
    auto found = fontCursors_.find(shape);
    if (found != fontCursors_.end())
        return found->second;
    const YXID cursor = broken_ ? 0 : XCreateFontCursor(display_, shape);
    fontCursors_.emplace(shape, cursor);
    return cursor;
}

void YX11Connection::HoldHolderWindow()
{
    // The count goes up before broken_ is looked at, so each hold still pairs with one release.
    if (holderUsers_++ > 0 || broken_)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    holder_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect, &attributes);
}

void YX11Connection::ReleaseHolderWindow() noexcept
{
    // A release without a hold is ignored. With two users the first release stops here at 1, and
    // the second goes on to destroy the window, along with any child still inside it.
    if (holderUsers_ <= 0 || --holderUsers_ > 0)
        return;
    if (holder_ && !broken_)
    {
        XDestroyWindow(display_, holder_);
        // Gone now, not at this connection's next request.
        XFlush(display_);
    }
    holder_ = 0;
}

YGLXSharedContext* YX11Connection::GetSharedGLContext()
{
    if (!glTried_ && !broken_)
    {
        // Set before the attempt, so a failure is not retried on each call; ReleaseSharedGLContext
        // clears it and allows another try.
        glTried_ = true;
        auto context = std::make_unique<YGLXSharedContext>();
        YX11ErrorTrap trap(*this);
        if (context->Create(display_, screen_) && !trap.Failed())
            glContext_ = std::move(context);
    }
    return glContext_.get();
}

bool YX11Connection::RendersGLInSoftware()
{
    // Without a graphics device the renderer's name is not queried at all. The answer, 0 or 1,
    // replaces -1 and stays for the connection's life.
    if (softwareGL_ < 0)
        softwareGL_ = !HasGraphicsDevice() || IsSoftwareGLRenderer(QueryGLRendererName(display_, screen_)) ? 1 : 0;
    return softwareGL_ != 0;
}

void YX11Connection::ReleaseSharedGLContext() noexcept
{
    glContext_.reset();
    glTried_ = false;
}

void YX11Connection::Register(YXID window, YX11Window* record)
{
    if (window)
        windows_[window] = record;
}

// Erases the entry only while it still points to this record: if another record has since
// registered the same window, that newer entry stays.
void YX11Connection::Unregister(YXID window, const YX11Window* record) noexcept
{
    auto found = windows_.find(window);
    if (found != windows_.end() && found->second == record)
        windows_.erase(found);
}

YX11Window* YX11Connection::Find(YXID window) const noexcept
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second;
}
