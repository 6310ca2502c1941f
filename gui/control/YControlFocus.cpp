// Keyboard focus: the window's focused control, the focus path that leads
// to it from the root, and the tab ring the focus walks.
#include "gui/control/YControl.h"

// Keeps one focused control per window in the root's role, plus a chain of focusPathChild_ links
// from the root down to it. SetFocus updates both and then informs the old and new controls.
// FocusNext and FocusPrevious search the tab ring for a candidate and pass it to SetFocus, and
// ContainsFocus climbs the chain from the focused control.
bool YControl::IsEnabledInTree() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!flags_.enabled)
        return false;
    // A parent governs a child unless the child is independent and the
    // parent's children are active.
    for (const YControl* c = this; c->parent_; c = c->parent_)
    {
        const YControl* parent = c->parent_;
        // A disabled parent blocks the child in any case; inactive children are blocked only
        // without independentEnable.
        if (!(c->flags_.independentEnable || parent->flags_.childrenActive) || !parent->flags_.enabled)
            return false;
    }
    return true;
}

bool YControl::CanTakeFocus() const
{
    // While the window is not visible, IsShown is not required, so focus can be set in advance.
    return flags_.tabStop && flags_.acceptsMouse && IsEnabledInTree() && (IsShown() || !IsWindowVisible());
}

int32_t YControl::SetFocus()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (IsRoot())
        ActivateWindow();
    YControl* old = root_->Role().focusedControl;
    if (old == this || !CanTakeFocus())
        return 0;
    // Focus and path are complete before either message goes out, so handlers already see the new
    // state.
    root_->RoleToWrite().focusedControl = this;
    focusPathChild_ = nullptr;
    for (YControl* c = this; c->parent_; c = c->parent_)
        c->parent_->focusPathChild_ = c;
    YControlMessage message;
    if (old)
    {
        message.kind = YMessageKind::FocusLost;
        old->DispatchMessage(message);
    }
    message.kind = YMessageKind::FocusGained;
    return DispatchMessage(message);
}

YControl* YControl::FindFocusable(YControl* YControl::*link) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Back at the start, this control is returned without the CanTakeFocus test, which also ends
    // the walk round the ring; SetFocus makes that test itself.
    for (YControl* c = this->*link; c; c = c->*link)
        if (c == this || c->CanTakeFocus())
            return c;
    return nullptr;
}

YControl* YControl::GetNextFocusable() const
{
    return FindFocusable(&YControl::nextInTabRing_);
}

YControl* YControl::GetPreviousFocusable() const
{
    return FindFocusable(&YControl::previousInTabRing_);
}

void YControl::FocusNext()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (YControl* next = GetNextFocusable())
        next->SetFocus();
}

void YControl::FocusPrevious()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (YControl* previous = GetPreviousFocusable())
        previous->SetFocus();
}

bool YControl::ContainsFocus() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YControl* c = root_->Role().focusedControl;
    if (!c)
        return false;
    // If this control is itself focused, the loop never runs and the answer is true.
    for (; c != this; c = c->parent_)
        if (!c->parent_ || c->parent_->focusPathChild_ != c)
            return false;
    return true;
}
