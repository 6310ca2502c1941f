// The least of the operations that windows, help and drag and drop
// complete: enough for the control tree, the layouts, the message routing
// and the window systems to work together. Each is replaced where its own
// part of the control core is built.
#include "framework/core/YStringList.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"

// Drag and drop: offered to the root, which passes nothing further.
bool YControl::DeliverDroppedFiles(const YStringList& paths)
{
    return root_->DropFiles(paths);
}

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

bool YControl::IsMaximized() const
{
    YWindowSystem* system = GetWindowSystem();
    return system && root_->flags_.window && system->IsWindowMaximized(*root_);
}

// Closing with a result: a blocking modal window ends its loop, any other
// window closes.
void YControl::CloseWindow(int32_t result)
{
    YControl& window = *root_;
    YWindowSystem* system = GetWindowSystem();
    if (!window.flags_.window || !system)
        return;
    if (window.flags_.modal && !window.flags_.nonBlockingModal)
    {
        system->EndModal(window, result);
        return;
    }
    if (window.flags_.modal)
        window.modalResult_ = result;
    CloseAndNotify();
}

YControl* YControl::GetActiveModalWindow() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (YWindowsCore* manager = YWindowsCore::GetInstance(); manager && manager->modalWindow)
        return manager->modalWindow;
    const YControl* start = root_;
    while (!start->flags_.modal && start->ownerWindow_)
        start = start->ownerWindow_;
    return start->FindInnermostModalWindow();
}

YControl* YControl::FindInnermostModalWindow() const
{
    YControl* found = nullptr;
    for (YControl* next = root_->FindShownModalOwnedWindow(); next; next = next->FindShownModalOwnedWindow())
        found = next;
    return found;
}

// Help: nothing is shown yet.
void YControl::ShowHelp() {}

// Drag and drop: the drop is offered to nobody yet; the drag just ends.
void YControl::DragOver(YControl* /*source*/, YPoint /*point*/) {}

void YControl::DragFinished(YControl* /*target*/, YPoint /*point*/, int32_t /*result*/) {}

void YControl::FinishDragDrop(const YControlMessage& message)
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    YControl* source = manager ? manager->dragSource : nullptr;
    if (!source)
        return;
    manager->dragSource = nullptr;
    source->flags_.leftPressed = false;
    source->DragFinished(this, YPoint{message.x - windowOrigin_.x, message.y - windowOrigin_.y}, 0);
}
