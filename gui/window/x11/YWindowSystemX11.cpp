/*
 * Drives native windows over one shared Xlib connection. A control's record holds its X window,
 * its painting state and its show, focus and modal marks; requests from controls become X calls on
 * that window. Invalidated areas gather in the record until a zero-delay timer, the event pump or
 * an explicit update paints them, through OpenGL or by putting pixels into the X window.
 * RunLoopUntil ties events, timers and waiting together, and modal windows run on top of it. Once
 * the connection is broken, event handling and painting do nothing.
 */
#include "gui/window/x11/YWindowSystemX11.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/module/YAlertResponder.h"
#include "framework/platform/YInProcessClipboard.h"
#include "gui/control/YControl.h"
#include "gui/control/YCursor.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/window/x11/YX11Clipboard.h"
#include "gui/window/x11/YX11Cursors.h"
#include "gui/window/x11/YX11Input.h"
#include "gui/window/x11/YX11Window.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
const char* const kOutOfGPUResources =
    "Sorry, your system is out of GPU resources. The software will switch to CPU emulated mode. Please consider "
    "buying a modern graphics card. Check software settings or documentation about disabling this message by "
    "permanently switching to CPU emulated mode.";

// X ids travel through the toolkit's pointer-typed handles by value. There is no memory behind
// such a handle, so it must be converted back and never dereferenced.
YXID ToXID(const void* handle) noexcept
{
    return YXID(reinterpret_cast<uintptr_t>(handle));
}

void* ToHandle(YXID id) noexcept
{
    return reinterpret_cast<void*>(uintptr_t(id));
}

// Where the pointer is: on the screen, in the window, and the modifier mask.
struct PointerState
{
    YPoint screen;
    YPoint inWindow;
    unsigned int mask = 0;
    bool sameScreen = false;
};

PointerState QueryPointer(Display* display, YXID window)
{
    Window root = 0;
    Window child = 0;
    PointerState state;
    // With the pointer on another screen the call returns False and sets the position in the
    // window to zero, while the position on the root is still filled in. Callers that need the
    // position in the window must test sameScreen first.
    state.sameScreen = XQueryPointer(display, window, &root, &child, &state.screen.x, &state.screen.y,
                                     &state.inWindow.x, &state.inWindow.y, &state.mask) == True;
    return state;
}

// The steady clock keeps deadlines right when the wall clock is changed during a wait.
int64_t NowMs() noexcept
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// ---- Construction ----------------------------------------------------------------

std::unique_ptr<YWindowSystemX11> YWindowSystemX11::Open(const char* displayName)
{
    // The error text stays in here: a caller learns of a failure only by the null result.
    std::string error;
    std::shared_ptr<YX11Connection> connection = YX11Connection::Open(displayName, error);
    if (!connection)
        return nullptr;
    return std::unique_ptr<YWindowSystemX11>(new YWindowSystemX11(std::move(connection)));
}

YWindowSystemX11::YWindowSystemX11(std::shared_ptr<YX11Connection> connection) : connection_(std::move(connection))
{
    // What the in-process clipboard held stays pasteable until the next copy.
    YX11Clipboard::Item earlier;
    // The item has to be fetched before SetClipboardBackend below puts the new backend in place of
    // the one that holds it.
    if (auto* inProcess = dynamic_cast<YInProcessClipboard*>(&GetClipboardBackend()))
        earlier = inProcess->GetFirstItem();
    SetClipboardBackend(std::make_unique<YX11Clipboard>(connection_, std::move(earlier)));
}

YWindowSystemX11::~YWindowSystemX11()
{
    // What this process copied stays pasteable inside it.
    if (YX11Clipboard* clipboard = FindClipboard())
    {
        auto inProcess = std::make_unique<YInProcessClipboard>();
        inProcess->SetFirstItem(clipboard->GetLocalItem());
        SetClipboardBackend(std::move(inProcess));
    }
}

// Returns the installed clipboard only if it is an X11 one on this very connection. The destructor
// relies on that: a backend that someone else installed, or one of another connection, is left in
// place.
YX11Clipboard* YWindowSystemX11::FindClipboard() const noexcept
{
    auto* clipboard = dynamic_cast<YX11Clipboard*>(&GetClipboardBackend());
    return clipboard && clipboard->UsesConnection(*connection_) ? clipboard : nullptr;
}

// The downcast holds because CreateDescriptor makes nothing but YX11Window records. The result is
// null for a control without a descriptor, so callers test it, also again after running control
// code that may have closed the window.
YX11Window* YWindowSystemX11::GetRecord(const YControl& window) noexcept
{
    return static_cast<YX11Window*>(FindDescriptor(window));
}

int YWindowSystemX11::GetConnectionFileDescriptor() const noexcept
{
    return connection_->GetFileDescriptor();
}

bool YWindowSystemX11::IsConnectionBroken() const noexcept
{
    return connection_->IsBroken();
}

void YWindowSystemX11::ReleaseSharedOpenGLObjects() noexcept
{
    connection_->ReleaseSharedGLContext();
}

// Zero stands for no window, which is also the X value None.
unsigned long YWindowSystemX11::GetViewWindowId(const YControl& window) const noexcept
{
    const YX11Window* record = GetRecord(window);
    return record ? record->GetViewWindow() : 0;
}

bool YWindowSystemX11::UsesOpenGL(const YControl& window) const noexcept
{
    const YX11Window* record = GetRecord(window);
    return record && record->UsesOpenGL();
}

bool YWindowSystemX11::UsesSharedMemory(const YControl& window) const noexcept
{
    YX11Window* record = GetRecord(window);
    return record && record->GetPresenter().UsesSharedMemory();
}

uint32_t YWindowSystemX11::GetCapabilities()
{
    return YWindowSystemCapability::ReportsMouseLeave | YWindowSystemCapability::LiveResize;
}

void YWindowSystemX11::GetDescription(YWindowSystemDescription& description)
{
    description = YWindowSystemDescription();
    description.name = "X11 window system";
    description.credits = "Xlib with MIT-SHM, Xcursor and GLX; drops by XDND.";
}

// The usable area comes from two properties on the root window: the current desktop's index, then
// that desktop's rectangle. When the second is missing, malformed or empty, the result is the
// whole screen; when only the index is missing, desktop 0 is used.
YRect YWindowSystemX11::QueryWorkArea()
{
    YX11Connection& c = *connection_;
    if (c.IsBroken())
        return kEmptyRect;
    Display* display = c.GetDisplay();
    const YRect screen{0, 0, DisplayWidth(display, c.GetScreen()) - 1, DisplayHeight(display, c.GetScreen()) - 1};
    long desktop = 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, c.GetRootWindow(), c.GetAtoms().netCurrentDesktop, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data)
    {
        // Xlib returns items of format 32 as an array of long, even where a long has 64 bits, so
        // the data must be read as long and not as int32_t.
        if (format == 32 && count == 1)
            desktop = reinterpret_cast<long*>(data)[0];
        XFree(data);
        data = nullptr;
    }
    YRect area = screen;
    // The offset counts 32-bit items and each desktop takes four, so desktop 2 starts at item 8.
    // The bounds keep a nonsensical index from another program out of that multiplication.
    if (desktop >= 0 && desktop < 64 &&
        XGetWindowProperty(display, c.GetRootWindow(), c.GetAtoms().netWorkArea, desktop * 4, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data)
    {
        if (format == 32 && count == 4)
        {
            const long* v = reinterpret_cast<long*>(data);
            // The property holds x, y, width and height, while YRect has inclusive edges: 0, 27,
            // 1920, 1053 becomes {0, 27, 1919, 1079}.
            if (v[2] > 0 && v[3] > 0)
                area = YRect{int32_t(v[0]), int32_t(v[1]), int32_t(v[0] + v[2] - 1), int32_t(v[1] + v[3] - 1)};
        }
        XFree(data);
    }
    return area;
}

// ---- Windows and views -------------------------------------------------------------

std::unique_ptr<YWindowDescriptor> YWindowSystemX11::CreateDescriptor(YControl& window, const YString& title,
                                                                      int32_t /*windowKind*/, YPoint position,
                                                                      YSize size, bool embedded)
{
    // An embedded view gets no title, because it is shown inside a host's window and has no frame
    // of its own.
    auto record = std::make_unique<YX11Window>(window, connection_, embedded);
    CreateWindowView(*record, position, size);
    if (!embedded)
        SetTitle(*record, title);
    return record;
}

// Creates the X window of a record, at once or later: AttachView, GetView and ShowWindow call this
// again when a record still has no view. Whether OpenGL is used must be settled first, since the
// shared context goes into the creation of the window.
void YWindowSystemX11::CreateWindowView(YX11Window& record, YPoint position, YSize size)
{
    YX11ErrorTrap trap(*connection_);
    YGLXSharedContext* gl = nullptr;
    const YWindowsSettings& settings = GetWindowsSettings();
    // OpenGL is tried when the mode allows it and either the user chose it or the display does not
    // render it in software. Without an explicit choice, a software renderer therefore leads to
    // plain pixel painting.
    if (settings.gpuAcceleration != YGPUMode::Disabled &&
        (settings.gpuAccelerationChosen || !connection_->RendersGLInSoftware()))
    {
        gl = connection_->GetSharedGLContext();
        // The pointer stays null here, so the view is still created, only without OpenGL.
        if (!gl)
            SwitchToSoftwarePainting("OpenGL cannot be set up on this display.");
    }
    record.CreateViewWindow(position, size, gl);
    if (gl && record.GetViewWindow())
        SetUpOpenGL(record);
}

// Gives a freshly created view its OpenGL context and makes the control paint through the record's
// drawer. Each failing step throws, so that one handler undoes the setup and falls back to
// software painting.
void YWindowSystemX11::SetUpOpenGL(YX11Window& record)
{
    try
    {
        auto context = std::make_unique<YGLXWindowContext>();
        YGLXSharedContext* shared = connection_->GetSharedGLContext();
        if (!shared || !context->Create(*shared, record.GetViewWindow()))
            YThrowUntranslated(YString::FromUTF8Text(context->GetError().c_str()));
        if (!context->MakeCurrent())
            YThrowUntranslated("The view's OpenGL context cannot be made current.");
        // The reference outlives the move below: only the ownership goes to the record, the object
        // stays where it is.
        YGLXWindowContext& made = *context;
        record.SetGLContext(std::move(context));
        // Controls now paint straight into the view through its drawer.
        record.GetWindow().UseWindowRenderer(record.GetGLDrawer());
        // The context is current only while something draws; Paint and GetDrawer make it current
        // again when they need it.
        made.Release();
    }
    catch (const YException& failure)
    {
        record.SetGLContext(nullptr);
        SwitchToSoftwarePainting(failure.GetMessage());
    }
}

// Turns OpenGL off and tells the user why. The setting is changed before the message appears, so a
// window created from then on, also while the message is open, takes the software path in
// CreateWindowView and does not fail the same way again.
void YWindowSystemX11::SwitchToSoftwarePainting(const YString& reason)
{
    // For the rest of the process; "GPU.xml" keeps what the user chose.
    GetWindowsSettings().gpuAcceleration = YGPUMode::Disabled;
    YString text(kOutOfGPUResources);
    text.AppendText("\n\nInformation: ");
    text.Append(reason);
    YGuardedVoid("YWindowSystemX11::ShowNativeAlert", [&] { ShowMessageBox(text); });
}

void YWindowSystemX11::DestroyNativeWindow(YWindowDescriptor& descriptor)
{
    // The record releases its X resources when it goes.
    static_cast<YX11Window&>(descriptor).GetEditorView().Forget();
}

void YWindowSystemX11::OnWindowRealized(YControl& /*window*/) {}

// Puts the plain arrow back, so that a cursor set earlier does not stay on the window.
void YWindowSystemX11::PrepareChangeStyle(YControl& window)
{
    if (YX11Window* record = GetRecord(window))
        record->DefineCursor(connection_->GetFontCursor(XC_left_ptr));
}

// Puts the view into a host's window. The view must exist before it can be reparented, so a record
// that lost or never had one gets it here, at the origin because its place is relative to the
// parent.
void YWindowSystemX11::AttachView(YControl& window, void* parentView)
{
    YX11Window* record = GetRecord(window);
    if (!record || connection_->IsBroken())
        return;
    if (!record->GetViewWindow())
        CreateWindowView(*record, YPoint{}, window.GetDisplayedSize());
    record->Reparent(ToXID(parentView));
    WatchHostWindow(*record);
}

// Unlike GetView, this creates nothing: the handle is null for an embedded window and also for a
// window whose view does not exist yet.
void* YWindowSystemX11::GetNativeWindow(YControl& window)
{
    const YX11Window* record = GetRecord(window);
    return record && !record->embedded ? ToHandle(record->GetViewWindow()) : nullptr;
}

void* YWindowSystemX11::GetView(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return nullptr;
    if (!record->GetViewWindow())
        CreateWindowView(*record, window.GetPosition(), window.GetDisplayedSize());
    return ToHandle(record->GetViewWindow());
}

// Tells what was asked for rather than what the server has done: ShowWindow sets the mark right
// after its map request, while the separate mapped mark is what ActivateWindow consults before
// giving the focus.
bool YWindowSystemX11::IsWindowVisible(YControl& window)
{
    const YX11Window* record = GetRecord(window);
    return record && !record->embedded && record->visible;
}

void YWindowSystemX11::SetTitle(YX11Window& record, const YString& title)
{
    if (!record.GetViewWindow() || connection_->IsBroken())
        return;
    const YCHARBuffer utf8 = title.ToUTF8(false);
    const YX11Atoms& atoms = connection_->GetAtoms();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.Data());
    const int length = int(utf8.Count());
    Display* display = connection_->GetDisplay();
    // The title is written twice: current window managers read _NET_WM_NAME, older ones only
    // WM_NAME. With format 8 the length counts bytes, not characters.
    XChangeProperty(display, record.GetViewWindow(), atoms.netWmName, atoms.utf8String, 8, PropModeReplace, bytes,
                    length);
    XChangeProperty(display, record.GetViewWindow(), XA_WM_NAME, atoms.utf8String, 8, PropModeReplace, bytes, length);
}

void YWindowSystemX11::SetWindowTitle(YControl& window)
{
    if (YX11Window* record = GetRecord(window); record && !record->embedded)
        SetTitle(*record, window.GetCaption());
}

void YWindowSystemX11::SetWindowPosition(YControl& window, YPoint position)
{
    if (YX11Window* record = GetRecord(window);
        record && !record->embedded && record->GetViewWindow() && !connection_->IsBroken())
        XMoveWindow(connection_->GetDisplay(), record->GetViewWindow(), position.x, position.y);
    // The control keeps the position even when there is no X window to move; ShowWindow and
    // GetView later create the view at that place.
    window.SetPosition(position);
}

void YWindowSystemX11::SetWindowSize(YControl& window, const YRect& rect)
{
    YX11Window* record = GetRecord(window);
    if (!record || !record->GetViewWindow() || connection_->IsBroken())
        return;
    Display* display = connection_->GetDisplay();
    // The edges are inclusive, so left 10 and right 109 make a width of 100. The lower limit of 1
    // is needed because X rejects a window of zero width or height.
    const unsigned width = unsigned(std::max(1, rect.right - rect.left + 1));
    const unsigned height = unsigned(std::max(1, rect.bottom - rect.top + 1));
    // The host decides where an embedded view sits, so only its size is changed and no hints for a
    // window manager are set.
    if (record->embedded)
    {
        XResizeWindow(display, record->GetViewWindow(), width, height);
        return;
    }
    XSizeHints hints{};
    // These flags mark position and size as the user's own wish, which window managers tend to
    // honour instead of placing the window themselves. The hints go out before the move so that
    // the manager knows them when it handles the request.
    hints.flags = USPosition | USSize;
    hints.x = rect.left;
    hints.y = rect.top;
    hints.width = int(width);
    hints.height = int(height);
    XSetWMNormalHints(display, record->GetViewWindow(), &hints);
    XMoveResizeWindow(display, record->GetViewWindow(), rect.left, rect.top, width, height);
    // A size the server already has brings no notify; a few asks are enough.
    constexpr size_t kAskedSizesKept = 8;
    // The oldest size makes room for the new one, so the list holds at most eight entries, in the
    // order they were asked for.
    if (record->askedSizes.size() == kAskedSizesKept)
        record->askedSizes.erase(record->askedSizes.begin());
    record->askedSizes.push_back(YSize{int32_t(width), int32_t(height)});
}

// Hands a window drag over to the window manager. False means that no drag was started and nothing
// was sent, which is the case for embedded, unmapped and menu windows and for a manager without
// support for the request.
bool YWindowSystemX11::BeginSystemMove(YControl& window, YPoint /*point*/)
{
    // A pop-up menu is no window the manager knows.
    YX11Window* record = GetRecord(window);
    if (!record || record->embedded || !record->mapped || !record->GetViewWindow() || connection_->IsBroken() ||
        window.GetControlType() == YControlType::Menu)
        return false;
    const YX11Atoms& atoms = connection_->GetAtoms();
    if (!connection_->WindowManagerSupports(atoms.netWmMoveResize))
        return false;
    constexpr long kMove = 8; // _NET_WM_MOVERESIZE_MOVE
    constexpr long kLeftButton = 1;
    constexpr long kFromAnApplication = 1;
    Display* display = connection_->GetDisplay();
    // The manager grabs the pointer itself: the press's grab is let go.
    XUngrabPointer(display, CurrentTime);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = record->GetViewWindow();
    event.xclient.message_type = atoms.netWmMoveResize;
    event.xclient.format = 32;
    // The manager expects root coordinates of the press that began the drag; they come from the
    // record, not from the point passed in.
    event.xclient.data.l[0] = record->lastPressOnScreen.x;
    event.xclient.data.l[1] = record->lastPressOnScreen.y;
    event.xclient.data.l[2] = kMove;
    event.xclient.data.l[3] = kLeftButton;
    event.xclient.data.l[4] = kFromAnApplication;
    // Requests to the window manager go to the root window with both substructure masks, because
    // the manager is the client that listens there.
    XSendEvent(display, connection_->GetRootWindow(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Sent at once: the drag starts under a held button and should not wait for the next read of
    // the event queue.
    XFlush(display);
    return true;
}

void YWindowSystemX11::SetWindowShape(YControl& /*window*/, const YAlphaMask& /*shape*/) {}

// Asks the server, as the user or the window manager may have moved the window. Without a usable
// top-level window, or when the query fails, the answer is the control's own size placed at the
// origin.
YRect YWindowSystemX11::GetWindowRect(YControl& window)
{
    YX11Window* record = GetRecord(window);
    const YSize size = window.GetSize();
    if (!record || record->embedded || !record->GetViewWindow() || connection_->IsBroken())
        return YRect{0, 0, size.width - 1, size.height - 1};
    Display* display = connection_->GetDisplay();
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    Window child = 0;
    YX11ErrorTrap trap(*connection_);
    // XGetGeometry gives a position relative to the parent, which may be the manager's frame; the
    // translation then overwrites x and y with root coordinates. A window at 50 that is 300 wide
    // ends at 349.
    if (!XGetGeometry(display, record->GetViewWindow(), &root, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, record->GetViewWindow(), connection_->GetRootWindow(), 0, 0, &x, &y, &child))
        return YRect{0, 0, size.width - 1, size.height - 1};
    return YRect{x, y, x + int32_t(width) - 1, y + int32_t(height) - 1};
}

void YWindowSystemX11::MinimizeWindow(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record || record->embedded || !record->GetViewWindow() || connection_->IsBroken())
        return;
    // A window manager iconifies a window with the window it is transient
    // for (the host's), and none runs to iconify anything without one: such
    // a window leaves the screen by itself and comes back when shown again.
    Display* display = connection_->GetDisplay();
    const bool owned = window.GetOwnerWindow() != nullptr;
    if (owned || !connection_->HasWindowManager())
        XWithdrawWindow(display, record->GetViewWindow(), connection_->GetScreen());
    else
        XIconifyWindow(display, record->GetViewWindow(), connection_->GetScreen());
    // Both ways set the mark, so IsWindowMinimized gives the same answer for a withdrawn window as
    // for an iconified one.
    record->minimized = true;
}

bool YWindowSystemX11::IsWindowMinimized(YControl& window)
{
    const YX11Window* record = GetRecord(window);
    return record && !record->embedded && record->minimized;
}

// Mapping undoes both ways of minimizing: it brings back an iconified window as well as a
// withdrawn one, and raises it.
void YWindowSystemX11::Deminimize(YWindowDescriptor& descriptor)
{
    YX11Window& record = static_cast<YX11Window&>(descriptor);
    if (record.GetViewWindow() && !connection_->IsBroken())
        XMapRaised(connection_->GetDisplay(), record.GetViewWindow());
}

// Creates the view if needed, announces that it takes drops, and maps it unless it is embedded.
// The call only sends requests: the window is on the screen some time later, so the focus is noted
// as a wish in the record instead of being set here.
void YWindowSystemX11::ShowWindow(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record || connection_->IsBroken())
        return;
    if (!record->GetViewWindow())
        CreateWindowView(*record, window.GetPosition(), window.GetDisplayedSize());
    Display* display = connection_->GetDisplay();
    // The property is set once per record and before the return for embedded views, so those
    // announce drops too.
    if (window.Flags().acceptsFiles && record->GetViewWindow() && !record->acceptsDrops)
    {
        // A property of format 32 is passed to Xlib as an array of long, hence the type. The value
        // is the XDND protocol version.
        const long version = 5;
        XChangeProperty(display, record->GetViewWindow(), connection_->GetAtoms().xdndAware, XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
        record->acceptsDrops = true;
    }
    if (record->embedded || !record->GetViewWindow())
        return;
    // A pop-up menu is placed by us alone: the window manager neither moves,
    // decorates nor stacks it (the setting takes effect when it is mapped).
    XSetWindowAttributes attributes{};
    attributes.override_redirect = window.GetControlType() == YControlType::Menu ? True : False;
    // Has to come before the map request, since the server looks at the attribute when it handles
    // the map.
    XChangeWindowAttributes(display, record->GetViewWindow(), CWOverrideRedirect, &attributes);
    XMapRaised(display, record->GetViewWindow());
    record->visible = true;
    // X refuses the focus for a window that is not viewable yet, so the wish has to wait until the
    // window is mapped.
    record->focusOnMap = true;
}

// Hides the window but keeps its record and X window, so ShowWindow can bring it back. The marks
// are cleared even when the connection is broken, which keeps IsWindowVisible right, and a map
// that arrives late no longer takes the focus.
void YWindowSystemX11::CloseWindow(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record || record->embedded)
        return;
    record->visible = false;
    record->focusOnMap = false;
    record->hiddenWithHost = false;
    if (record->GetViewWindow() && !connection_->IsBroken())
        XUnmapWindow(connection_->GetDisplay(), record->GetViewWindow());
}

int32_t YWindowSystemX11::ActivateWindow(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return 0;
    if (!record->embedded && record->GetViewWindow() && !connection_->IsBroken())
    {
        // The window may stop being viewable between the last event and this request; the server
        // then answers XSetInputFocus with an error, which the trap is there to receive.
        YX11ErrorTrap trap(*connection_);
        // The window activated last keeps the keyboard: a window shown
        // before it no longer takes the focus once it is mapped.
        connection_->ForEachWindow(
            [record](YXID /*id*/, YX11Window& other)
            {
                if (&other != record)
                    other.focusOnMap = false;
            });
        XRaiseWindow(connection_->GetDisplay(), record->GetViewWindow());
        if (record->mapped)
            XSetInputFocus(connection_->GetDisplay(), record->GetViewWindow(), RevertToParent, CurrentTime);
        else
            record->focusOnMap = true;
    }
    // Runs for embedded windows too: they get no X focus here, but their editor view is still told
    // that it is active.
    return record->GetEditorView().Activation(true);
}

void YWindowSystemX11::DrawDragFrame(YControl& /*window*/, const YRect& /*rect*/, bool /*show*/) {}

// ---- Painting --------------------------------------------------------------------------

void YWindowSystemX11::PaintTimer::OnTimer()
{
    system_.PaintPendingWindows();
}

// Adds an area to what the window still has to paint. Nothing is drawn here: many calls during one
// event add up to a single paint.
void YWindowSystemX11::InvalidateRect(YControl& window, const YRect& rect)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return;
    const YSize size = window.GetDisplayedSize();
    const YRect whole{0, 0, size.width - 1, size.height - 1};
    // Clipping to the window drops areas that lie outside it, so they never start the timer. A
    // window flagged as whole is repainted completely for even the smallest area.
    const YRect area = window.Flags().wholeWindow ? whole : IntersectRects(rect, whole);
    if (area.IsEmpty())
        return;
    // One rectangle is kept, not a list: {0, 0, 9, 9} and {90, 90, 99, 99} join to {0, 0, 99, 99},
    // and everything between them is painted too.
    record->dirtyRect = BoundingRect(record->dirtyRect, area);
    if (!paintTimer_.IsRunning())
        paintTimer_.Start(0); // once the current event or tick is done
}

// Paints at once instead of waiting for the timer. A timer that is already running later finds the
// area empty and skips the window.
void YWindowSystemX11::UpdateWindow(YControl& window)
{
    if (YX11Window* record = GetRecord(window))
        Paint(*record);
}

void YWindowSystemX11::PaintPendingWindows()
{
    // Painting runs control code, which may close windows: the list is taken
    // first and each window looked up again before it paints.
    std::vector<std::pair<YXID, YX11Window*>> pending;
    connection_->ForEachWindow(
        [&](YXID id, YX11Window& record)
        {
            // Only the entry under the view's own id counts, so a record that is also listed under
            // another id is not queued twice.
            if (id == record.GetViewWindow() && !record.dirtyRect.IsEmpty())
                pending.emplace_back(id, &record);
        });
    for (const auto& [id, record] : pending)
        if (connection_->Find(id) == record)
            Paint(*record);
}

void YWindowSystemX11::Paint(YX11Window& record)
{
    // The area is taken and cleared before painting, so that what control code invalidates
    // meanwhile is kept for the next paint instead of being wiped at the end.
    const YRect dirty = record.dirtyRect;
    record.dirtyRect = kEmptyRect;
    if (dirty.IsEmpty() || !record.GetViewWindow() || connection_->IsBroken())
        return;
    // The trap spans the whole paint, as the X window can be destroyed from outside, for example
    // together with a host's window, while requests for it are still on their way.
    YX11ErrorTrap trap(*connection_);
    if (record.UsesOpenGL())
    {
        PaintWithOpenGL(record, dirty);
        return;
    }
    // Each layer puts its pixels into the X window as it paints (ShowPixels).
    YControl& window = record.GetWindow();
    const YSize size = window.GetDisplayedSize();
    // A size differing from the last painted one asks for more than the dirty area; a painted
    // width of zero means that this record has never been painted.
    const bool newSize = size.width != record.paintedSize.width || size.height != record.paintedSize.height;
    const YRect painted = MarkForPaint(window, dirty, newSize, record.paintedSize.width == 0);
    record.paintedSize = size;
    record.GetPresenter().SetWindowSize(size);
    // Remembers the number of the first request this paint will send. An event with a lower serial
    // was generated before the server got to this paint. Only paints that cover the whole window
    // count, since a partial one leaves older areas as they were.
    if (painted == YRect{0, 0, size.width - 1, size.height - 1})
        record.wholePaintSerial = NextRequest(connection_->GetDisplay());
    window.PerformPaintDispatch();
    record.GetPresenter().Flush();
}

// Paints a window through its OpenGL context, which must be current from before BeginPaint until
// after the buffers are swapped. If it cannot be made current, nothing is drawn in this round.
void YWindowSystemX11::PaintWithOpenGL(YX11Window& record, const YRect& rect)
{
    YGLXWindowContext& context = *record.GetGLContext();
    if (!context.MakeCurrent())
        return;
    YControl& window = record.GetWindow();
    const YSize size = window.GetDisplayedSize();
    YDrawerOpenGL& drawer = record.GetGLDrawer();
    // A new size repaints the whole window; otherwise the area asked for.
    MarkForPaint(window, rect, drawer.GetWidth() != size.width || drawer.GetHeight() != size.height,
                 drawer.GetWidth() == 0);
    drawer.BeginPaint(YPoint{size.width, size.height});
    window.PerformPaintDispatch();
    drawer.EndPaint();
    context.SwapBuffers();
    context.Release();
}

void YWindowSystemX11::PresentBackBuffer(YWindowDescriptor& descriptor, const YRect& rect)
{
    YX11Window& record = static_cast<YX11Window&>(descriptor);
    record.GetPresenter().Present(record.GetViewWindow(), record.BackBuffer(), rect);
    record.GetPresenter().Flush();
}

// Shows one layer's finished pixels. Software windows put them straight into the X window; OpenGL
// windows are left to the base class.
void YWindowSystemX11::ShowPixels(YControl& window, const YRect& rect, const YBitmap& bitmap, YPoint source)
{
    YX11Window* record = GetRecord(window);
    if (!record || record->UsesOpenGL())
        return YWindowSystemBase::ShowPixels(window, rect, bitmap, source);
    // While a screenshot is taken the pixels also go to its back bitmap.
    if (!record->BackBuffer().IsEmpty())
        YWindowSystemBase::ShowPixels(window, rect, bitmap, source);
    record->GetPresenter().Put(
        record->GetViewWindow(), bitmap,
        YRect{source.x, source.y, source.x + rect.right - rect.left, source.y + rect.bottom - rect.top},
        YPoint{rect.left, rect.top});
}

// May return null, and for a software window normally does, so callers must be ready for it. For
// an OpenGL window the context is left current on return, because the caller draws after this
// call.
YDrawer* YWindowSystemX11::GetDrawer(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return nullptr;
    // A software window has a drawer only while a screenshot gives it a back
    // bitmap; otherwise its layers' pixels go to the screen (ShowPixels).
    if (!record->UsesOpenGL())
        return record->BackBuffer().IsEmpty() ? nullptr : YWindowSystemBase::GetDrawer(window);
    // Whoever draws with the OpenGL drawer needs the view's context.
    record->GetGLContext()->MakeCurrent();
    YDrawerOpenGL& drawer = record->GetGLDrawer();
    // Clears away a clip left by earlier drawing, so the caller starts with the whole surface.
    drawer.SetClipRect(YRect{0, 0, drawer.GetWidth() - 1, drawer.GetHeight() - 1});
    return &drawer;
}

// Takes a picture by painting the window in full right now, then copying the result from the back
// bitmap or from OpenGL. Control code runs during the paint and may close the window, so the
// record is looked up again after each such step and an old pointer is not reused.
bool YWindowSystemX11::GetScreenshot(YControl& window, YBitmap& target)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return false;
    const YSize size = window.GetDisplayedSize();
    const bool software = !record->UsesOpenGL();
    // A software window keeps a back bitmap only while its picture is taken.
    if (software)
    {
        // A back bitmap that is not empty is the switch for the other methods: ShowPixels then
        // copies each layer into it as well, and GetDrawer returns a drawer for it.
        record->BackBuffer().SetSize(size.width, size.height);
        record->BitmapDrawer().SetTarget(&record->BackBuffer());
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        window.Invalidate();
        window.FlushDirtyRegion();
        // Painted whole even before the control core shows the window.
        if ((record = GetRecord(window)))
            InvalidateRect(window, YRect{0, 0, size.width - 1, size.height - 1});
        // Painted directly, because the picture is read right after the loop and cannot wait for
        // the paint timer.
        UpdateWindow(window);
    }
    if (!(record = GetRecord(window)))
        return true;
    if (software)
    {
        CopyOpaque(record->BackBuffer(), target);
        // The drawer lets go of the bitmap before it is emptied. From then on ShowPixels writes to
        // the screen alone and GetDrawer returns null again.
        record->BitmapDrawer().SetTarget(nullptr);
        record->BackBuffer() = YBitmap();
    }
    else if (record->GetGLContext()->MakeCurrent())
    {
        record->GetGLDrawer().GetScreenShot(target);
        record->GetGLContext()->Release();
    }
    return true;
}

// ---- Cursors and the pointer -------------------------------------------------------------

std::unique_ptr<YNativeCursor> YWindowSystemX11::CreateNativeCursor(YCursor& cursor)
{
    // Building a cursor sends several requests to the server, so errors are trapped for the whole
    // creation.
    YX11ErrorTrap trap(*connection_);
    return CreateX11Cursor(connection_, cursor);
}

void YWindowSystemX11::ShowNativeCursor(YWindowDescriptor& descriptor, YCursor& /*cursor*/, YNativeCursor& native)
{
    static_cast<YX11Window&>(descriptor).DefineCursor(static_cast<YX11NativeCursor&>(native).GetCursor());
}

void YWindowSystemX11::ShowStandardCursor(YWindowDescriptor& descriptor, YStdCursor standardCursor)
{
    static_cast<YX11Window&>(descriptor).DefineCursor(connection_->GetFontCursor(FontCursorShapeOf(standardCursor)));
}

// An X button press by itself grabs the pointer for the pressed window until the release, so a
// drag that leaves the window keeps reporting to it without a call here.
void YWindowSystemX11::CaptureMouse(YControl& /*window*/, bool /*on*/) {}

void YWindowSystemX11::SetWindowCapture(YControl& /*window*/, bool /*on*/) {}

void YWindowSystemX11::ResetCursor(YControl& /*window*/) {}

// Asks the server for the pointer's present place on the root window. The origin is returned when
// the connection is broken, which cannot be told from a pointer that really is there.
YPoint YWindowSystemX11::GetMousePosition()
{
    if (connection_->IsBroken())
        return YPoint{};
    return QueryPointer(connection_->GetDisplay(), connection_->GetRootWindow()).screen;
}

YPoint YWindowSystemX11::QueryPointerInWindow(YWindowDescriptor& descriptor)
{
    YX11Window& record = static_cast<YX11Window&>(descriptor);
    if (!record.GetViewWindow() || connection_->IsBroken())
        return YPoint{};
    YX11ErrorTrap trap(*connection_);
    const PointerState state = QueryPointer(connection_->GetDisplay(), record.GetViewWindow());
    // A pointer on another screen has no place in this window; the origin is returned instead.
    return state.sameScreen ? state.inWindow : YPoint{};
}

// The pointer is not moved, and false tells the caller so.
bool YWindowSystemX11::SetMousePosition(YControl& /*window*/, YPoint /*point*/)
{
    return false;
}

// Reads the modifiers as they are at the moment of the call, not as they were at the last event.
// No key is passed along, since this is a plain query and not a key press.
uint8_t YWindowSystemX11::GetModifierKeys()
{
    if (connection_->IsBroken())
        return 0;
    const PointerState state = QueryPointer(connection_->GetDisplay(), connection_->GetRootWindow());
    return TranslateModifierFlags(ModifierStateFromX(state.mask), std::nullopt);
}

// ---- Event loop ----------------------------------------------------------------------------

int32_t YWindowSystemX11::ProcessEvents()
{
    if (connection_->IsBroken())
        return 0;
    int32_t handled = 0;
    {
        YX11ErrorTrap trap(*connection_);
        Display* display = connection_->GetDisplay();
        // XNextEvent blocks on an empty queue, so it is called only after XPending has found
        // something. The connection is tested each round because handling an event can reveal that
        // the server is gone.
        while (!connection_->IsBroken() && XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            HandleEvent(event);
            ++handled;
        }
    }
    // Runs after the block has ended the trap; each paint sets up its own.
    PaintPendingWindows();
    return handled;
}

// Runs events and timers until the condition holds. True means that it held; false means that the
// time ran out or the connection broke. A negative timeout waits without limit. The condition is
// tested after each round of events and timers, so these run at least once even with a timeout of
// zero.
bool YWindowSystemX11::RunLoopUntil(const std::function<bool()>& done, int64_t timeoutMs)
{
    const int64_t end = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
    YMainLoop& loop = GetMainLoop();
    for (;;)
    {
        ProcessEvents();
        loop.RunDue();
        // Tested before the connection, so a condition met in the same round in which the server
        // went away still counts as success.
        if (done())
            return true;
        if (connection_->IsBroken())
            return false;
        // A negative value means that no timer is waiting. With the next timer due in 40 ms and 15
        // ms left until the deadline, the wait is 15 ms; without a deadline it is 40 ms.
        int64_t wait = loop.TimeUntilNextDue();
        if (end >= 0)
        {
            const int64_t remaining = end - NowMs();
            if (remaining <= 0)
                return false;
            wait = wait < 0 ? remaining : std::min(wait, remaining);
        }
        // Xlib may already have read events from the socket into its own queue, and poll would
        // sleep although they are waiting. XPending also sends off the buffered requests, so the
        // server can answer them during the wait.
        if (XPending(connection_->GetDisplay()) > 0)
            continue;
        pollfd watched{connection_->GetFileDescriptor(), POLLIN, 0};
        // A wait of -1 sleeps until the server sends something; the upper limit keeps the value
        // within an int. The result is not needed: after data, a timeout or a signal the loop goes
        // round and looks for itself.
        poll(&watched, 1, int(std::min<int64_t>(wait, 1 << 30)));
    }
}

// Shows the window and keeps events and timers running until StopModalLoop marks its record, the
// record disappears or the connection breaks. The caller is blocked meanwhile, but other windows
// go on being served by the same loop.
void YWindowSystemX11::RunModal(YControl& window)
{
    YX11Window* record = GetRecord(window);
    if (!record)
        return;
    // Lives only as long as this call, so its ticks end with the modal loop.
    ModalTick tick;
    tick.Start(25);
    // Cleared before the window is shown: an end left over from an earlier run must not count,
    // while one requested during the showing must.
    record->modalEnded = false;
    if (!record->visible && !record->embedded)
        ShowWindow(window);
    // The window may lose its record meanwhile; it is looked up each time.
    RunLoopUntil(
        [&]
        {
            YX11Window* current = GetRecord(window);
            return !current || current->modalEnded;
        },
        -1);
    if (connection_->IsBroken() && window.GetModalResult() == YModalValue{}) // none yet (X11 defines None)
        window.SetModalResult(YModalValue::Cancel);                          // the server went away
    // Does nothing if the record went away during the loop; otherwise the window is hidden and can
    // be shown again.
    CloseWindow(window);
}

// Only leaves a mark. RunModal notices it after the current round of events and timers, so the
// code that calls this still finishes first, and an outer modal loop ends only after the loops
// running inside it have returned.
void YWindowSystemX11::StopModalLoop(YWindowDescriptor& descriptor)
{
    static_cast<YX11Window&>(descriptor).modalEnded = true;
}
