// What the standard caption buttons do to a window: maximize and restore,
// minimize (with the owners of modal windows), and close after asking.
#include "gui/control/YControl.h"
#include "gui/control/YWindowSystem.h"

namespace
{
// The window system of a root with a native window, else null.
YWindowSystem* SystemOfWindow(const YControl& root) noexcept
{
    return root.Flags().window ? YControl::GetWindowSystem() : nullptr;
}
} // namespace

bool YControl::IsMaximized() const
{
    YWindowSystem* system = SystemOfWindow(*root_);
    return system && system->IsWindowMaximized(*root_);
}

void YControl::MaximizeWindow()
{
    SetMaximized(true);
}

void YControl::RestoreWindow()
{
    SetMaximized(false);
}

void YControl::SetMaximized(bool maximized)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& root = *root_;
    YWindowSystem* system = SystemOfWindow(root);
    if (!system || (!root.flags_.resizableX && !root.flags_.resizableY))
        return;
    system->CaptureMouse(root, false);
    if (maximized)
        system->MaximizeWindow(root);
    else
        system->RestoreWindow(root);
    root.RoleToWrite().resizeEdge = YWindowEdge::None;
    root.flags_.windowMoving = false;
}

void YControl::ToggleMaximize()
{
    if (IsMaximized())
        RestoreWindow();
    else
        MaximizeWindow();
}

void YControl::MinimizeWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& root = *root_;
    YWindowSystem* system = SystemOfWindow(root);
    if (!system || !CanMinimize())
        return;
    // A modal window goes down with its owners.
    for (YControl* window = &root; window; window = window->flags_.modal ? window->Role().ownerWindow.Get() : nullptr)
    {
        system->CaptureMouse(*window, false);
        system->MinimizeWindow(*window);
    }
    root.RoleToWrite().resizeEdge = YWindowEdge::None;
    root.flags_.windowMoving = false;
}

void YControl::CloseFromCaption()
{
    if (QueryClose())
        CloseWindowTree();
}
