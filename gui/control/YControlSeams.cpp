// The least of the operations that message routing, painting, windows and
// drag and drop complete: enough for the control tree, the layouts and the
// window systems to work together. Each is replaced where its own part of
// the control core is built.
#include "framework/core/YStringList.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"

// Message routing: the root's own handling only.
int32_t YControl::DispatchMessage(const YControlMessage& message)
{
    return root_->ProcessMessage(message);
}

// Drag and drop: offered to the root, which passes nothing further.
bool YControl::DeliverDroppedFiles(const YStringList& paths)
{
    return root_->DropFiles(paths);
}

// Paint dispatch: nothing is painted yet.
void YControl::PerformPaintDispatch() {}

// The first layout of a window and what Update runs on a realized root.
void YControl::RealizeWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& root = *root_;
    root.flags_.realized = false;
    if (root.IsCollapsed())
        root.collapsedSize_ = root.GetStyle().GetCollapsedSize(root);
    root.BuildTabOrder();
    if (!root.flags_.initialSizesDone)
    {
        root.ComputeInitialSizes();
        root.flags_.initialSizesDone = true;
    }
    if (root.flags_.autoDetectMinimalSize && !root.flags_.laidOut)
    {
        root.ResetAutoSizes();
        root.PerformLayout();
        root.flags_.laidOut = true;
        const uint8_t grows = root.GetLayoutFlags();
        root.flags_.resizableX = (grows & 1) != 0;
        root.flags_.resizableY = (grows & 2) != 0;
    }
    root.flags_.realized = true;
    root.UpdatePositions();
    YWindowSystem* system = GetWindowSystem();
    if (system && root.flags_.window)
        system->OnWindowRealized(root);
    root.Invalidate();
    if (root.flags_.window)
        root.FitWindowToScreen();
}

// Pushes a window root's rectangle to its native window.
void YControl::FitWindowToScreen()
{
    YWindowSystem* system = GetWindowSystem();
    if (!system || !root_->flags_.window)
        return;
    const YSize size = root_->GetDisplayedSize();
    system->SetWindowSize(*root_, MakeRect(root_->position_.x, root_->position_.y, size));
}

// Closing windows: the windows this one owns, then its own native window.
void YControl::CloseWindowTree()
{
    const std::vector<YControl*> owned = root_->ownedWindows_;
    for (YControl* window : owned)
        window->CloseWindowTree();
    CloseAndNotify();
}

void YControl::CloseAndNotify()
{
    YControl& window = *root_;
    YWindowSystem* system = GetWindowSystem();
    if (!window.flags_.window || !system || !system->IsWindowVisible(window))
        return;
    system->CloseWindow(window);
    window.flags_.shown = false;
    window.OnClose();
}

void YControl::SetVisible(bool visible)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.visible == visible)
        return;
    flags_.visible = visible;
    if (parent_)
        parent_->Update();
}

bool YControl::IsEnabledInTree() const
{
    for (const YControl* c = this; c; c = c->parent_)
        if (!c->flags_.enabled)
            return false;
    return true;
}

// Focus: leaves the control that may no longer hold it.
void YControl::FocusNext()
{
    root_->focusedControl_ = nullptr;
}

void YControl::CaptureMouse()
{
    YWindowSystem* system = GetWindowSystem();
    if (system && root_->flags_.window)
        system->SetWindowCapture(*root_, true);
}

void YControl::ReleaseMouse()
{
    YWindowSystem* system = GetWindowSystem();
    if (system && root_->flags_.window)
        system->SetWindowCapture(*root_, false);
}

YPoint YControl::GetMousePosition() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    return system && root_->flags_.window ? system->GetMousePositionInControl(*root_) : YPoint{};
}

bool YControl::IsMaximized() const
{
    YWindowSystem* system = GetWindowSystem();
    return system && root_->flags_.window && system->IsWindowMaximized(*root_);
}

// Cursors: the forced cursor, else the system's own.
void YControl::UpdateMouseCursor()
{
    YWindowSystem* system = GetWindowSystem();
    if (!system || !root_->flags_.window)
        return;
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (manager && manager->forcedCursor >= 0)
        system->SetCursor(*root_, nullptr, manager->forcedCursor);
    else
        system->ResetCursor(*root_);
}
