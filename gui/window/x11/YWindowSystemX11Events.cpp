// The X11 shim of the editor view: X events become the view's input.
#include "gui/control/YControl.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Clipboard.h"
#include "gui/window/x11/YX11Input.h"
#include "gui/window/x11/YX11Window.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{

bool IsAutoRepeatRelease(Display* display, const XKeyEvent& release)
{
    // A held key repeats as a release followed at once by a press.
    if (XEventsQueued(display, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == KeyPress && next.xkey.window == release.window && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time;
}
} // namespace

void YWindowSystemX11::HandleEvent(XEvent& event)
{
    if (event.type == SelectionRequest || event.type == SelectionClear || event.type == SelectionNotify ||
        event.type == PropertyNotify)
        if (YX11Clipboard* clipboard = FindClipboard(); clipboard && clipboard->HandleEvent(event))
            return;
    if (event.type == MapNotify || event.type == UnmapNotify)
        HostWindowMapped(event.xany.window);
    YX11Window* record = connection_->Find(event.xany.window);
    if (!record)
        return;
    switch (event.type)
    {
    case Expose:
        // Unless a whole paint the server drew after reporting it covers it.
        if (event.xexpose.serial >= record->wholePaintSerial)
            record->dirtyRect = BoundingRect(record->dirtyRect, YRect{event.xexpose.x, event.xexpose.y,
                                                                      event.xexpose.x + event.xexpose.width - 1,
                                                                      event.xexpose.y + event.xexpose.height - 1});
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        HandleButton(*record, event);
        break;
    case EnterNotify:
        record->GetEditorView().PointerEntered();
        break;
    case LeaveNotify:
        record->DefineCursor(connection_->GetFontCursor(XC_left_ptr));
        break;
    case KeyPress:
    case KeyRelease:
        HandleKey(*record, event);
        break;
    case FocusOut:
        // A free window that loses the keyboard to another window is
        // deactivated, naming that window when it is one of ours.
        if (!record->embedded && event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior)
            record->GetEditorView().Activation(false, FindFocusedWindow(*record));
        break;
    case ClientMessage:
        HandleClientMessage(*record, event);
        break;
    case SelectionNotify:
        HandleDropData(*record, event);
        break;
    default:
        HandleStructure(*record, event);
        break;
    }
}

YControl* YWindowSystemX11::FindFocusedWindow(const YX11Window& losing) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection_->GetDisplay(), &focus, &revert);
    YX11Window* focused = connection_->Find(focus);
    if (!focused || focused == &losing || focused->GetViewWindow() != focus)
        return nullptr;
    return &focused->GetWindow();
}

void YWindowSystemX11::HandleButton(YX11Window& record, XEvent& event)
{
    YEditorView& view = record.GetEditorView();
    Display* display = connection_->GetDisplay();
    if (event.type == MotionNotify)
    {
        // Only the latest place of a burst of motion matters.
        while (XCheckTypedWindowEvent(display, event.xmotion.window, MotionNotify, &event))
        {
        }
        view.PointerMoved(YPoint{event.xmotion.x, event.xmotion.y}, ModifierStateFromX(event.xmotion.state));
        return;
    }
    const XButtonEvent& b = event.xbutton;
    const YPoint point{b.x, b.y};
    const YX11Button button = ButtonFromX(b.button);
    if (event.type == ButtonRelease)
    {
        if (button.kind == YX11Button::Kind::Button)
            view.ButtonUp(button.button, point, ModifierStateFromX(b.state, b.button));
        return;
    }
    // A click into the view gives it the keyboard (inside a host too),
    // unless a modal window blocks it.
    if (record.mapped && !record.GetWindow().GetActiveModalWindow())
        XSetInputFocus(display, record.GetViewWindow(), RevertToParent, b.time);
    if (button.kind == YX11Button::Kind::Wheel)
        view.Wheel(point, button.wheelDelta, ModifierStateFromX(b.state));
    else if (button.kind == YX11Button::Kind::Button)
    {
        record.lastPressOnScreen = YPoint{b.x_root, b.y_root};
        const int32_t clicks = record.GetClickCounter().Press(int32_t(button.button), uint32_t(b.time), point);
        view.ButtonDown(button.button, clicks, point, ModifierStateFromX(b.state));
    }
}

void YWindowSystemX11::HandleKey(YX11Window& record, XEvent& event)
{
    Display* display = connection_->GetDisplay();
    const bool press = event.type == KeyPress;
    if (!press && IsAutoRepeatRelease(display, event.xkey))
        return;
    const YViewKeyStroke stroke = KeyStrokeFromX(event);
    const bool handled =
        record.GetEditorView().Key(press ? YMessageKind::KeyDown : YMessageKind::KeyUp, stroke,
                                   YPoint{event.xkey.x, event.xkey.y}, ModifierStateFromX(event.xkey.state));
    // A key the editor does not take goes on to the host's window.
    if (!handled && record.GetParentWindow())
    {
        XEvent forwarded = event;
        forwarded.xkey.window = record.GetParentWindow();
        forwarded.xkey.subwindow = 0;
        XSendEvent(display, record.GetParentWindow(), True, press ? KeyPressMask : KeyReleaseMask, &forwarded);
    }
}

void YWindowSystemX11::HandleStructure(YX11Window& record, XEvent& event)
{
    const bool ofView = event.xany.window == record.GetViewWindow();
    switch (event.type)
    {
    case ConfigureNotify:
    {
        // An embedded view keeps the editor's own size: a host sizes the
        // editor through its format's interface, never by sizing its own
        // window or ours. Such a size, or the echo of a size asked earlier
        // that arrives after a newer one, would otherwise be asked of the
        // host in turn.
        const YSize size{event.xconfigure.width, event.xconfigure.height};
        if (ofView && !record.embedded && !record.TakeAskedSize(size) && size != record.GetWindow().GetSize())
            record.GetEditorView().FrameResized(size);
        break;
    }
    case DestroyNotify:
        if (event.xdestroywindow.window == record.GetViewWindow() ||
            event.xdestroywindow.window == record.GetParentWindow())
            record.ViewWindowDestroyed();
        break;
    case MapNotify:
        if (!ofView)
            break;
        record.mapped = true;
        record.minimized = false;
        if (record.focusOnMap)
        {
            record.focusOnMap = false;
            XSetInputFocus(connection_->GetDisplay(), record.GetViewWindow(), RevertToParent, CurrentTime);
        }
        break;
    case UnmapNotify:
        if (ofView)
            record.mapped = false;
        break;
    default:
        break;
    }
}

void YWindowSystemX11::HandleClientMessage(YX11Window& record, XEvent& event)
{
    const YX11Atoms& atoms = connection_->GetAtoms();
    const XClientMessageEvent& message = event.xclient;
    if (message.message_type == atoms.wmProtocols && message.format == 32 &&
        YXID(message.data.l[0]) == atoms.wmDeleteWindow)
        HandleCloseRequest(record);
    else
        HandleDragMessage(record, event);
}

void YWindowSystemX11::HandleCloseRequest(YX11Window& record)
{
    // The window manager asks to close a free window, as Escape would.
    YControl& window = record.GetWindow();
    YGuardedVoid("YWindowSystemX11::CloseRequest",
                 [&]
                 {
                     if (window.QueryClose())
                         window.CloseWindow(YModalValue::Cancel);
                 });
}
