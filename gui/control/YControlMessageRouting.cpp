// Routing one GUI message down the control tree: the style's hook,
// pre-processing, the capture path, the child under the mouse or the focus
// path, the built-in steps around each control's own handling, and what a
// message nobody handled still does (shortcuts, default receivers, help,
// caption drag).
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YWindowsCore.h"

namespace
{
bool IsDragRunning() noexcept
{
    const YWindowsCore* manager = YWindowsCore::GetInstance();
    return manager && manager->dragSource;
}

void CancelDrag() noexcept
{
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->dragSource = nullptr;
}

bool IsButtonPress(YMessageKind kind) noexcept
{
    return kind == YMessageKind::LeftDown || kind == YMessageKind::RightDown || kind == YMessageKind::MiddleDown;
}

enum class YMouseButton
{
    Left,
    Right,
    Middle,
};

// The button of a press, release or double-click.
YMouseButton ButtonOf(YMessageKind kind) noexcept
{
    switch (kind)
    {
    case YMessageKind::RightDown:
    case YMessageKind::RightUp:
    case YMessageKind::RightDoubleClick:
        return YMouseButton::Right;
    case YMessageKind::MiddleDown:
    case YMessageKind::MiddleUp:
    case YMessageKind::MiddleDoubleClick:
        return YMouseButton::Middle;
    // Other kinds would also count as left, so callers pass only presses, releases and
    // double-clicks.
    default:
        return YMouseButton::Left;
    }
}

void SetButtonPressed(YControlFlags& flags, YMouseButton button, bool pressed) noexcept
{
    switch (button)
    {
    case YMouseButton::Left:
        flags.leftPressed = pressed;
        break;
    case YMouseButton::Right:
        flags.rightPressed = pressed;
        break;
    case YMouseButton::Middle:
        flags.middlePressed = pressed;
        break;
    }
}

// Phase 1 is used on the way down, before children see the key, and phase 0 on the way back, when
// nobody handled it.
YOnKeyboardShortcutParams ShortcutParams(YControl* sender, const YControlMessage& message, uint8_t phase) noexcept
{
    YOnKeyboardShortcutParams params;
    params.sender = sender;
    params.key = message.key;
    params.modifiers = message.modifiers;
    params.x = message.x;
    params.y = message.y;
    params.phase = phase;
    return params;
}
} // namespace

int32_t ForwardMessageToControl(YControl& source, YControl& target, const YControlMessage& message)
{
    if (!message.IsMouseMessage())
        return target.DispatchMessage(message);
    YControlMessage moved = message;
    const YPoint sourceOrigin = source.GetWindowOrigin();
    const YPoint targetOrigin = target.GetWindowOrigin();
    const YPoint sourceWindow = source.GetRoot()->GetPosition();
    const YPoint targetWindow = target.GetRoot()->GetPosition();
    moved.x += sourceOrigin.x + sourceWindow.x - targetOrigin.x - targetWindow.x;
    moved.y += sourceOrigin.y + sourceWindow.y - targetOrigin.y - targetWindow.y;
    return target.DispatchMessage(moved);
}

int32_t YControl::DispatchMessage(const YControlMessage& message)
{
    // Each level works on its own copy: the handlers may change the modifiers.
    YControlMessage own = message;
    if (own.IsMouseMessage())
        return DispatchMouseMessage(own);
    if (own.IsKeyMessage())
        return DispatchKeyMessage(own);
    // What is neither mouse nor key (focus, activation and the like) is handled by this control
    // itself and not passed to a child. A non-zero result from the style's hook ends the routing
    // at once.
    if (const int32_t styleResult = GetStyle().PreProcessMessage(*this, own))
        return styleResult;
    const int32_t result = HandleMessage(own, false);
    return result != 0 ? result : FinishUnhandledMessage(own);
}

int32_t YControl::DispatchMouseMessage(YControlMessage& message)
{
    const YPoint point{message.x, message.y};
    YControl* child = GetChildAt(point);
    // A child that is disabled or refuses the mouse is still passed to the hover update below, but
    // the message itself stays with this control.
    const bool routable = child && child->IsEnabledInTree() && child->flags_.acceptsMouse;
    if (message.kind != YMessageKind::MouseEnter && message.kind != YMessageKind::MouseLeave)
        UpdateHover(point, child);
    if (const int32_t styleResult = GetStyle().PreProcessMessage(*this, message))
        return styleResult;
    if (PreProcessMessage(child, message) != 0)
        return FinishUnhandledMessage(message);

    int32_t result = 0;
    // While a child leads to the capture holder, mouse messages follow that path wherever the
    // mouse is; this control adds only the tail if the path returns 0.
    if (capturePathChild_)
        result = capturePathChild_->DispatchMessage(message);
    else
    {
        bool childSawIt = false;
        // A control that holds the capture itself keeps the message even when the mouse is over
        // one of its children.
        if (routable && child->IsShown() && !IsCaptureHolder())
        {
            result = child->DispatchMessage(message);
            // Handled below, so neither this control's own handling nor its tail runs; a 0 lets
            // the message climb to this control.
            if (result != 0)
                return result;
            childSawIt = true;
        }
        if (HandlesMouseMessage(message))
            result = HandleMessage(message, true);
        // The cursor is left to the deepest control that got the message; a parent setting it
        // afterwards would overwrite the child's choice.
        if (!childSawIt)
            UpdateCursorAt(ToLocal(point));
    }
    return result != 0 ? result : FinishUnhandledMessage(message);
}

// Decides whether the control handles the message itself. A release counts only where the same
// button was pressed before, so a press in one control and a release over another does not make
// the second act.
bool YControl::HandlesMouseMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::LeftUp:
        // During a drag the release is the drop: it is finished here and not treated as the end of
        // a press.
        if (IsDragRunning())
        {
            FinishDragDrop(message);
            return false;
        }
        return flags_.leftPressed;
    case YMessageKind::RightUp:
        return flags_.rightPressed;
    case YMessageKind::MiddleUp:
        return flags_.middlePressed;
    case YMessageKind::MouseMove:
        // The drag is told about the position in addition; the move is still handled as usual.
        if (YWindowsCore* manager = YWindowsCore::GetInstance(); manager && manager->dragSource)
            DragOver(manager->dragSource, GetLocalPoint(message));
        return true;
    default:
        return true;
    }
}

int32_t YControl::DispatchKeyMessage(YControlMessage& message)
{
    if (const int32_t styleResult = GetStyle().PreProcessMessage(*this, message))
        return styleResult;
    // Each level of the focus path pre-processes the key before passing it deeper, so a phase 1
    // shortcut of a parent wins over its children.
    if (const int32_t early = PreProcessMessage(focusPathChild_, message))
        return early;
    int32_t result = 0;
    // Only the end of the focus path handles a key itself.
    if (root_->Role().focusedControl && focusPathChild_)
        result = focusPathChild_->DispatchMessage(message);
    else
        result = HandleMessage(message, false);
    // As the nested calls return 0, each level runs its own tail, from the focused control up to
    // the root.
    return result != 0 ? result : FinishUnhandledMessage(message);
}

int32_t YControl::HandleMessage(YControlMessage& message, bool withPressedFlags)
{
    // Adds the buttons this control holds as pressed to the message's modifiers: 0x40 for Shift
    // becomes 0x41 with the left button down. The change is made in the copy of this level.
    if (withPressedFlags)
        message.modifiers = uint8_t(message.modifiers | (flags_.leftPressed ? YModifier::LeftButton : 0) |
                                    (flags_.rightPressed ? YModifier::RightButton : 0) |
                                    (flags_.middlePressed ? YModifier::MiddleButton : 0));
    // The steps before and after run whatever ProcessMessage returns, so an override that handles
    // a press or release itself does not upset the pressed flags or the capture.
    BeforeProcessMessage(message);
    const int32_t result = ProcessMessage(message);
    AfterProcessMessage(message);
    return result;
}

// The tail of the routing, reached with nothing handled yet.
int32_t YControl::FinishUnhandledMessage(const YControlMessage& message)
{
    int32_t result = 0;
    if (message.kind == YMessageKind::KeyUp)
    {
        // The release of a shortcut's key is swallowed.
        if (events_ && events_->keyboardShortcut.Matches(message.key, message.modifiers, 0))
            result = 1;
    }
    else if (message.kind == YMessageKind::KeyDown)
    {
        // Posted on the press only; the matching release above is recognised but posts nothing.
        if (events_ && events_->keyboardShortcut.Post(GetGlobalEventProcessor(), ShortcutParams(this, message, 0)))
            result = 1;
    }
    if (IsRoot() && result == 0)
    {
        // A receiver may delete another (or move it to another window) on its way.
        // Links stay where they are made: one block, sized before they are set.
        const auto& listed = Role().defaultReceivers;
        std::vector<YControlLink> receivers(listed.size());
        for (size_t i = 0; i < listed.size(); ++i)
            receivers[i] = listed[i]->Get();
        for (const YControlLink& receiver : receivers)
            if (receiver && (result = receiver->ProcessDefaultMessage(message)) != 0)
                break;
        // Last of all the root's own default runs, which may start a window move or resize; a
        // receiver that takes the press prevents that.
        if (result == 0)
            result = ProcessDefaultMessage(message);
    }
    // Independent of the result so far: F1 or Command with H opens help for the deepest control at
    // the message's position, which is the root itself if no child lies there. The result is not
    // changed by it.
    if (IsRoot() && flags_.helpKey && message.kind == YMessageKind::KeyDown &&
        (message.key == YKeyCode::F1 || (message.key == 'H' && (message.modifiers & YModifier::Command))))
    {
        YControl* subject = GetDeepestChildAt(YPoint{message.x, message.y});
        subject->ShowHelp(0, subject);
    }
    // With caption drag, a press nobody took stops at the deepest control
    // under the mouse, unless that control passes it on (caption panels).
    if (!flags_.independentEnable && root_->flags_.captionDrag && IsButtonPress(message.kind))
        result = 1;
    return result;
}

void YControl::RepaintHotLook()
{
    if (flags_.hotLook && !flags_.staticLook)
        Invalidate();
}

void YControl::BeforeProcessMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    case YMessageKind::RightDown:
    case YMessageKind::MiddleDown:
    case YMessageKind::LeftDoubleClick:
    case YMessageKind::RightDoubleClick:
    case YMessageKind::MiddleDoubleClick:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Only a plain left press takes the focus, and only it can be exempted from capturing; a
        // double-click captures even with noCaptureOnPress.
        if (message.kind == YMessageKind::LeftDown)
            SetFocus();
        if (message.kind != YMessageKind::LeftDown || !flags_.noCaptureOnPress)
            CaptureMouse();
        // Set for double-clicks too, as HandlesMouseMessage would otherwise ignore the release
        // that follows. It precedes ProcessMessage, so the handler already sees the button as
        // down.
        SetButtonPressed(flags_, ButtonOf(message.kind), true);
        RepaintHotLook();
        break;
    }
    case YMessageKind::MouseEnter:
    {
        YWindowLockGuard lock(*this, YERWLock::kRead);
        RepaintHotLook();
        break;
    }
    case YMessageKind::FocusGained:
    case YMessageKind::FocusLost:
        if (!flags_.staticLook)
            Invalidate();
        break;
    case YMessageKind::Activation:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (message.flag)
        {
            root_->flags_.active = true;
            UpdateMouseCursor();
        }
        else
        {
            // On deactivation the focused control hears of the loss while the window still counts
            // as active. The message goes straight to its ProcessMessage, without routing or the
            // steps around it, and carries the window that becomes active.
            if (YControl* focused = root_->Role().focusedControl)
            {
                YControlMessage lost;
                lost.kind = YMessageKind::FocusLost;
                lost.window = message.window;
                focused->ProcessMessage(lost);
            }
            root_->flags_.active = false;
        }
        break;
    }
    default:
        break;
    }
}

void YControl::AfterProcessMessage(const YControlMessage& message)
{
    const YPoint point{message.x, message.y};
    // Decides whether a click is reported: a release outside the inner area still clears the flag
    // and the capture but posts no event, so a press can be abandoned by dragging away.
    const bool inside = RectContainsPoint(innerRect_, GetLocalPoint(message));
    switch (message.kind)
    {
    case YMessageKind::LeftUp:
    case YMessageKind::RightUp:
    case YMessageKind::MiddleUp:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YMouseButton button = ButtonOf(message.kind);
        // The press is ended before the click is posted, so a receiver finds the button up and the
        // mouse released.
        SetButtonPressed(flags_, button, false);
        ReleaseMouse();
        RepaintHotLook();
        if (inside && events_)
        {
            YControlClickEvent& event = button == YMouseButton::Left    ? events_->leftClick
                                        : button == YMouseButton::Right ? events_->rightClick
                                                                        : events_->middleClick;
            event.Post(GetGlobalEventProcessor(), MakeClickParams(this, point));
        }
        break;
    }
    case YMessageKind::LeftDoubleClick:
    case YMessageKind::RightDoubleClick:
    case YMessageKind::MiddleDoubleClick:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Reported at the second press, not at its release. That release still posts an ordinary
        // click, because the double-click set the pressed flag.
        if (inside && events_)
        {
            const YMouseButton button = ButtonOf(message.kind);
            YControlClickEvent& event = button == YMouseButton::Left    ? events_->leftDoubleClick
                                        : button == YMouseButton::Right ? events_->rightDoubleClick
                                                                        : events_->middleDoubleClick;
            event.Post(GetGlobalEventProcessor(), MakeClickParams(this, point));
        }
        break;
    }
    case YMessageKind::MouseLeave:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Leaving forgets the presses, so a later release over this control is not taken for a
        // click.
        flags_.leftPressed = false;
        flags_.rightPressed = false;
        flags_.middlePressed = false;
        RepaintHotLook();
        break;
    }
    default:
        break;
    }
}

// Runs at each level before the message goes deeper; a non-zero result keeps it from the children.
// The child is unnamed because this base version does not use it.
int32_t YControl::PreProcessMessage(YControl* /*child*/, const YControlMessage& message)
{
    const YPoint point{message.x, message.y};
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    case YMessageKind::RightDown:
    case YMessageKind::MiddleDown:
        // A new press ends a drag that is still running, whichever button it is; the press itself
        // goes on as usual.
        CancelDrag();
        return 0;
    case YMessageKind::LeftUp:
        // Only the root tracks moving and resizing. Ending one uses up the release, so no child
        // below sees it.
        if (!IsRoot() || !EndWindowMoveResize(point))
            return 0;
        // The qualified call runs the base handling and bypasses overrides, so a derived window
        // does not take the tracking for its own mouse input.
        YControl::ProcessMessage(message);
        return 1;
    case YMessageKind::MouseMove:
        if (!IsRoot() || !TrackWindowMoveResize(point))
            return 0;
        YControl::ProcessMessage(message);
        return 1;
    case YMessageKind::KeyDown:
        UpdateMouseCursor();
        // The release of the same key is answered with 1 in the case below without posting again,
        // so one key stroke makes one event.
        return events_ && events_->keyboardShortcut.Post(GetGlobalEventProcessor(), ShortcutParams(this, message, 1))
                   ? 1
                   : 0;
    case YMessageKind::KeyUp:
        UpdateMouseCursor();
        return events_ && events_->keyboardShortcut.Matches(message.key, message.modifiers, 1) ? 1 : 0;
    default:
        return 0;
    }
}

int32_t YControl::ProcessMessage(const YControlMessage& message)
{
    // Read before anything is handled, because the result is still needed after CloseWindowTree,
    // when the window should no longer be touched.
    const bool closeOnEscape = root_->flags_.closeOnEscape;
    switch (message.kind)
    {
    case YMessageKind::KeyDown:
    {
        YWindowLockGuard lock(*this, YERWLock::kRead);
        switch (message.key)
        {
        case YKeyCode::Tab:
            if (message.modifiers & YModifier::Shift)
                FocusPrevious();
            else
                FocusNext();
            return 1;
        case YKeyCode::Left:
        case YKeyCode::Up:
            FocusPrevious();
            return 1;
        case YKeyCode::Right:
        case YKeyCode::Down:
            FocusNext();
            return 1;
        case YKeyCode::Escape:
            // Escape first cancels a running drag and leaves the window open; only without a drag
            // can it close the window.
            if (YWindowsCore* manager = YWindowsCore::GetInstance(); manager && manager->dragSource)
            {
                manager->dragSource = nullptr;
                DragFinished(this, YPoint{}, 0);
                return 1;
            }
            // QueryClose may refuse; the key counts as handled all the same, since the result
            // depends only on the flag.
            if (closeOnEscape && root_->QueryClose())
                root_->CloseWindowTree();
            return closeOnEscape ? 1 : 0;
        default:
            return 0;
        }
    }
    // Releases mirror the presses above: a key whose press was handled here has its release
    // handled too, so neither reaches the default steps.
    case YMessageKind::KeyUp:
        switch (message.key)
        {
        case YKeyCode::Tab:
        case YKeyCode::Left:
        case YKeyCode::Up:
        case YKeyCode::Right:
        case YKeyCode::Down:
            return 1;
        case YKeyCode::Escape:
            return closeOnEscape ? 1 : 0;
        default:
            return 0;
        }
    case YMessageKind::Activation:
        // A modal window with this flag is cancelled when it loses activation, unless a modal
        // window it owns, directly or further down, is shown: opening that one may be what
        // deactivated it.
        if (message.flag == 0 && IsRoot() && flags_.closeWhenInactive && flags_.modal && !FindShownModalOwnedWindow())
            CloseWindow(YModalValue::Cancel);
        return 0;
    default:
        return 0;
    }
}

int32_t YControl::ProcessDefaultMessage(const YControlMessage& message)
{
    if (!IsRoot() || message.kind != YMessageKind::LeftDown)
        return 0;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YPoint point{message.x, message.y};
    // A collapsed window cannot be resized, so its edges count as ordinary area and may start a
    // move.
    const bool sizable = !IsCollapsed() && (flags_.resizableX || flags_.resizableY);
    // The border is tested before the caption, so where they overlap a press resizes rather than
    // moves.
    if (const YWindowEdge border = sizable ? HitTestBorder(point) : YWindowEdge::None; Any(border))
    {
        // The press may have set a capture path on its way through the children; it is dropped so
        // that the root can track the window.
        ClearCapturePath();
        BeginWindowResize(point, border);
        return 1;
    }
    // Without captionDrag an unhandled press anywhere in the window moves it; with the flag only
    // the caption does.
    if (IsWindowMovable() && (!flags_.captionDrag || IsPointInCaption(point)))
    {
        ClearCapturePath();
        BeginWindowMove(point);
        return 1;
    }
    return 0;
}

bool YControl::TrackWindowMoveResize(YPoint windowPoint)
{
    {
        // The read lock covers just the test and is released before the window is moved, unlike in
        // EndWindowMoveResize, which keeps its write lock to the end.
        YWindowLockGuard lock(*this, YERWLock::kRead);
        if (!flags_.windowMoving && !Any(Role().resizeEdge))
            return false;
    }
    ContinueWindowTracking(windowPoint);
    return true;
}

bool YControl::EndWindowMoveResize(YPoint windowPoint)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!flags_.windowMoving && !Any(Role().resizeEdge))
        return false;
    EndWindowTracking(windowPoint);
    return true;
}

YControl* YControl::GetChildAt(YPoint windowPoint) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Where children overlap, the first in the list wins. The pointer is borrowed and not guarded
    // once the lock is gone.
    for (const auto& child : children_)
        if (child->flags_.visible && child->ContainsPoint(windowPoint))
            return child.get();
    return nullptr;
}

YControl* YControl::GetDeepestChildAt(YPoint windowPoint)
{
    // Starts with this control, so the result is never null: with no child at the point it is the
    // control itself.
    YControl* found = this;
    while (YControl* child = found->GetChildAt(windowPoint))
        found = child;
    return found;
}

bool YControl::IsWindowMovable() const noexcept
{
    return flags_.movable && !flags_.embedded;
}

bool YControl::IsPointInCaption(YPoint controlPoint) const
{
    return GetStyle().IsPointInCaption(*this, controlPoint);
}

YControl* YControl::FindShownModalOwnedWindow() const
{
    // Searches depth first from the root's owned windows. A hidden or non-modal window does not
    // count itself, but the windows it owns are still searched; null means none was found.
    for (YControl* window : root_->Role().ownedWindows)
    {
        if (window->flags_.modal && window->IsWindowVisible())
            return window;
        if (YControl* below = window->FindShownModalOwnedWindow())
            return below;
    }
    return nullptr;
}
