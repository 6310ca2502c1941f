// The mouse cursor for a point, starting a drag, and bringing a window (or
// the modal window that blocks it) to the front.
#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"

namespace
{
// Picks the mouse cursor for a position and passes it to the window system, and also starts drags
// and brings windows forward. UpdateMouseCursor hands the deepest child under the mouse to
// UpdateCursorAt, which gets a standard index from GetCursorAt and lets the style supply the
// cursor if none was set. The shared YWindowsCore can override this choice through a running drag
// or a forced cursor. ActivateWindow relies on IsInputAllowed to decide between this window and
// the modal one that blocks it.
YStdCursor CursorOfBorder(YWindowEdge border) noexcept
{
    const bool horizontal = HasAnyFlag(border, YWindowEdge::Left | YWindowEdge::Right);
    const bool vertical = HasAnyFlag(border, YWindowEdge::Top | YWindowEdge::Bottom);
    // A corner carries a flag of each axis, such as Left | Top = 1 | 4 = 5, and so must be tested
    // before the single edges.
    if (horizontal && vertical)
        return YStdCursor::Size;
    if (horizontal)
        return YStdCursor::ArrowLR;
    if (vertical)
        return YStdCursor::ArrowUD;
    return YStdCursor::Arrow;
}
} // namespace

// The point is local to this control. A static-look control converts it for its parent: (5, 5)
// with window origins (40, 30) here and (10, 10) in the parent becomes (35, 25). No path here sets
// the cursor argument, so a null from the caller stays null.
YStdCursor YControl::GetCursorAt(YPoint point, YCursor*& cursor)
{
    if (const YWindowsCore* manager = YWindowsCore::GetInstance(); manager && manager->dragSource)
        return YStdCursor::Move;
    if (IsRoot())
        return CursorOfBorder(HitTestBorder(point));
    // A control with the static look shows its parent's cursor.
    if (flags_.staticLook && parent_)
        return parent_->GetCursorAt(YPoint{point.x + windowOrigin_.x - parent_->windowOrigin_.x,
                                           point.y + windowOrigin_.y - parent_->windowOrigin_.y},
                                    cursor);
    return YStdCursor::Arrow;
}

void YControl::UpdateCursorAt(YPoint controlPoint)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    if (!system || !root_->flags_.window)
        return;
    YStyle& style = GetStyle();
    const YWindowsCore* manager = YWindowsCore::GetInstance();
    YStdCursor index = YStdCursor::Arrow;
    YCursor* cursor = nullptr;
    // A forced cursor skips GetCursorAt, and with it the drag test made there. If neither branch
    // applies, as in an inactive window without cursorWhileInactive, Arrow remains.
    if (manager && manager->forcedCursor)
        index = *manager->forcedCursor;
    else if (root_->flags_.active || (!GetWindowsSettings().pluginKeyboardInput && root_->flags_.cursorWhileInactive))
        index = GetCursorAt(controlPoint, cursor);
    if (!cursor)
        cursor = style.GetStdCursor(index, this, GetDrawState());
    system->SetCursor(*root_, cursor, index);
}

void YControl::UpdateMouseCursor()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    if (!system || !root_->flags_.window)
        return;
    const YPoint mouse = GetMousePosition();
    if (ContainsPoint(mouse))
    {
        YControl* deepest = GetDeepestChildAt(mouse);
        deepest->UpdateCursorAt(deepest->ToLocal(mouse));
    }
    else if (Any(Role().resizeEdge))
    {
        // With the mouse outside the control, a resize edge that is still set keeps its resize
        // cursor.
        const YStdCursor index = CursorOfBorder(Role().resizeEdge);
        system->SetCursor(*root_, GetStyle().GetStdCursor(index, root_, root_->GetDrawState()), index);
    }
    else
        system->ResetCursor(*root_);
}

void YControl::StartDragDrop()
{
    YGuardedVoid("YControl::StartDragDrop",
                 [this]
                 {
                     // Until FinishDragDrop clears this pointer, GetCursorAt answers Move for
                     // whichever control it is asked.
                     if (YWindowsCore* manager = YWindowsCore::GetInstance())
                         manager->dragSource = this;
                     ClearCapturePath();
                 });
}

bool YControl::IsInputAllowed() const
{
    if (const YWindowsCore* manager = YWindowsCore::GetInstance();
        manager && manager->modalWindow && manager->modalWindow != root_)
        return false;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return GetActiveModalWindow() == nullptr;
}

void YControl::ActivateWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    if (!system || !root_->flags_.window)
        return;
    // If input is blocked, the modal window comes forward in place of this one, provided it has a
    // native window.
    if (IsInputAllowed())
        system->ActivateWindow(*root_);
    else if (YControl* modal = GetActiveModalWindow(); modal && modal->flags_.window)
        system->ActivateWindow(*modal->root_);
}
