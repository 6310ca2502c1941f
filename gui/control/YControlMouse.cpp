// The mouse chains of a window: the capture path from the root to the
// control that holds the capture, and the hover path to the innermost
// control under the pointer, with the enter and leave messages it sends.
#include "gui/control/YControl.h"
#include "gui/control/YWindowSystem.h"

namespace
{
// The window system of a root with a native window, else null.
YWindowSystem* NativeSystem(const YControl& root) noexcept
{
    return root.IsRoot() && root.Flags().window ? YControl::GetWindowSystem() : nullptr;
}
} // namespace

// The pointer entered or left this control: the message is the control's
// own, so it is not routed on to the child under the pointer (which gets
// its own message from the hover path).
void YControl::SendHoverMessage(YMessageKind kind)
{
    const YPoint mouse = GetMousePosition();
    YControlMessage message;
    message.kind = kind;
    message.x = mouse.x;
    message.y = mouse.y;
    message.modifiers = GetModifierKeys();
    if (GetStyle().PreProcessMessage(*this, message) == 0)
        HandleMessage(message, true);
}

uint8_t YControl::GetModifierKeys() const
{
    YWindowSystem* system = NativeSystem(*root_);
    return system ? system->GetModifierKeys() : 0;
}

YPoint YControl::GetMousePosition() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = NativeSystem(*root_);
    return system ? system->GetMousePositionInControl(*root_) : YPoint{};
}

void YControl::CaptureMouse()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    capturePathChild_ = nullptr;
    if (parent_)
        parent_->SetCaptureChild(this);
    else if (YWindowSystem* system = NativeSystem(*this))
        system->SetWindowCapture(*this, true);
}

void YControl::SetCaptureChild(YControl* child)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    capturePathChild_ = child;
    if (child != hoverChild_)
        SetHoverChild(child);
    if (parent_)
        parent_->SetCaptureChild(this);
    else if (YWindowSystem* system = NativeSystem(*this))
        system->SetWindowCapture(*this, true);
}

void YControl::ReleaseMouse()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (parent_)
        parent_->ClearCapturePath();
    else if (YWindowSystem* system = NativeSystem(*this))
        system->SetWindowCapture(*this, false);
}

void YControl::ClearCapturePath()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    for (YControl* c = this; c; c = c->parent_)
        c->capturePathChild_ = nullptr;
    if (YWindowSystem* system = NativeSystem(*root_))
        system->SetWindowCapture(*root_, false);
}

void YControl::CancelCapture()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (capturePathChild_)
        capturePathChild_->CancelCapture();
    flags_.mouseOver = false;
    capturePathChild_ = nullptr;
    for (YControl* c = this; c;)
    {
        YControl* next = c->hoverChild_;
        c->hoverChild_ = nullptr;
        c->flags_.mouseOver = false;
        c = next;
    }
    SendHoverMessage(YMessageKind::MouseLeave);
    UpdateHover(GetMousePosition(), nullptr);
}

void YControl::SetHoverChild(YControl* child)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (child == hoverChild_)
        return;
    if (hoverChild_)
        hoverChild_->OnMouseLeave();
    hoverChild_ = child;
}

void YControl::OnMouseEnter()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    flags_.mouseOver = true;
    if (parent_)
        parent_->hoverChild_ = this;
    SendHoverMessage(YMessageKind::MouseEnter);
}

void YControl::OnMouseLeave()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The innermost control leaves first.
    SetHoverChild(nullptr);
    flags_.mouseOver = false;
    capturePathChild_ = nullptr;
    if (parent_ && parent_->hoverChild_ == this)
        parent_->hoverChild_ = nullptr;
    SendHoverMessage(YMessageKind::MouseLeave);
}

void YControl::UpdateHover(YPoint windowPoint, YControl* child)
{
    if (capturePathChild_ || root_->flags_.windowTracking || IsCaptureHolder())
        return;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    SetHoverChild(child ? child : GetChildAt(windowPoint));
    YWindowSystem* system = GetWindowSystem();
    const bool systemReportsLeave =
        system && (system->GetCapabilities() & YWindowSystemCapability::ReportsMouseLeave) != 0;
    if (systemReportsLeave)
    {
        if (!flags_.mouseOver)
            OnMouseEnter();
        return;
    }
    const bool inside = ContainsPoint(windowPoint);
    if (inside && !flags_.mouseOver)
        OnMouseEnter();
    else if (!inside && flags_.mouseOver)
        OnMouseLeave();
}
