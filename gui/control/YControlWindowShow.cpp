// A window's life after its creation: realized (first layout, state file,
// shape, centring), shown with the windows it owns, painted at once on
// demand, fitted to the screen, and closed plainly or with a modal result.
#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControl.h"
#include "gui/control/YNativeWindowRecipe.h"
#include "gui/control/YRenderer_YBitmap.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/drawing/YAlphaMask.h"

namespace
{
// How long PumpMessagesFor waits between two rounds of events.
constexpr int64_t kPumpStepMs = 10;

// Waits on the main loop's clock, running the timers that fall due: in
// virtual time the clock is moved on (tests wait for nothing), otherwise
// the thread sleeps.
void WaitOnMainLoop(int64_t milliseconds)
{
    YMainLoop& loop = GetMainLoop();
    // The main loop hands out its clock read-only; a virtual clock belongs
    // to whoever installed it and is moved on here as AdvanceVirtualTime asks.
    if (const auto* clock = dynamic_cast<const YVirtualClock*>(&loop.GetClock()))
    {
        loop.AdvanceVirtualTime(const_cast<YVirtualClock&>(*clock), milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    loop.RunDue();
}
} // namespace

void YControl::RealizeWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& root = *root_;
    root.flags_.realized = false;
    if (root.controlType_ != YControlType::Window && root.controlType_ != YControlType::Menu)
    {
        root.controlType_ = YControlType::Window;
        root.SetDefaultSizeByStyle();
    }
    bool stateLoadedNow = false;
    if (root.flags_.autoSaveState && !root.flags_.stateFileLoaded)
    {
        root.LoadStateFile();
        root.flags_.stateFileLoaded = true;
        stateLoadedNow = true;
    }
    YStyle& style = root.GetStyle();
    if (root.IsCollapsed())
        root.collapsedSize_ = style.GetCollapsedSize(root);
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
        const YGrowFlag grows = root.GetLayoutFlags();
        const bool wasResizableX = root.flags_.resizableX;
        const bool wasResizableY = root.flags_.resizableY;
        root.flags_.resizableX = HasAnyFlag(grows, YGrowFlag::Horizontal);
        root.flags_.resizableY = HasAnyFlag(grows, YGrowFlag::Vertical);
        // The pass chose the caption's buttons by the flags it found, so a
        // window that cannot grow would keep a Maximize that does nothing.
        if (root.flags_.resizableX != wasResizableX || root.flags_.resizableY != wasResizableY)
        {
            root.ResetAutoSizes();
            root.PerformLayout();
        }
    }
    root.flags_.realized = true;
    YWindowSystem* system = GetWindowSystem();
    YAlphaMask shape;
    style.GetWindowShape(root, shape);
    if (shape.GetWidth() != 0 && shape.GetHeight() != 0 && root.flags_.window && system)
        system->SetWindowShape(root, shape);
    root.UpdatePositions();
    if (root.flags_.moveToScreenCenter)
    {
        if (!(stateLoadedNow && root.flags_.positionRestored))
            root.CenterWindow();
        root.flags_.moveToScreenCenter = false;
    }
    if (root.flags_.window && system)
        system->OnWindowRealized(root);
    root.Invalidate();
    if (root.flags_.window)
        root.FitWindowToScreen();
    root.UpdateMouseCursor();
}

void YControl::ShowWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& root = *root_;
    YWindowSystem* system = GetWindowSystem();
    if (!system)
        return;
    bool maximizeAgain = false;
    if (!root.flags_.window)
    {
        // A free window whose native window went (with its owner's, when a
        // host closed the editor) gets a new one, made as the last was and
        // realized again; its layout and state stay as they were.
        YControlPropertyTable::Slot* slot = root.properties_.Find(YNativeWindowRecipe::kTag);
        auto* recipe = slot ? dynamic_cast<YNativeWindowRecipe*>(static_cast<YObject*>(slot->value)) : nullptr;
        if (!recipe || root.parent_)
            return;
        // A renderer of the old native window (an OpenGL view's) has nothing
        // to paint into; the new one installs its own or paints in software.
        root.SetRenderer(std::make_unique<YRenderer_YBitmap>());
        maximizeAgain = recipe->maximized;
        if (maximizeAgain)
        {
            // Made at the rectangle it is restored to, then maximized over it.
            const YRect& restored = recipe->restoredRect;
            root.position_ = YPoint{restored.left, restored.top};
            root.size_ = YSize{std::max(restored.right - restored.left + 1, root.minimalSize_.width),
                               std::max(restored.bottom - restored.top + 1, root.minimalSize_.height)};
            recipe->maximized = false;
        }
        const YSize size{std::max(root.size_.width, 16), std::max(root.size_.height, 16)};
        system->CreateWindow(root, root.caption_, recipe->platformFlag, root.position_, size, recipe->viewOnly);
        root.flags_.window = true;
        root.flags_.visible = false;
        root.flags_.realized = false;
        if (YWindowsCore* manager = YWindowsCore::GetInstance())
            manager->AddWindow(&root);
        // Owned by the owner it was given meanwhile, else by the one it had.
        YControl* owner = root.Role().ownerWindow.Get();
        if (!owner)
            owner = recipe->owner.Get();
        if (owner)
        {
            root.SetOwnerWindow(nullptr);
            root.SetOwnerWindow(owner);
        }
    }
    root.flags_.shown = true;
    root.flags_.visible = true;
    {
        YRealizedSuspension suspension(root);
        root.RefreshWindowRect(false);
    }
    if (root.flags_.realized)
        root.Update();
    else
        root.RealizeWindow();
    if (maximizeAgain)
        root.MaximizeWindow();
    if (!root.Role().focusedControl)
        (root.previousInTabRing_ ? root.previousInTabRing_ : &root)->FocusNext();
    system->ShowWindow(root);
    const std::vector<YControl*> owned = root.Role().ownedWindows;
    for (YControl* window : owned)
        if (window->flags_.shown)
            window->ShowWindow();
}

void YControl::CenterWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl& root = *root_;
    const YRect area = GetScreenArea(root.Role().ownerWindow);
    const YSize size = root.GetDisplayedSize();
    const int64_t x = (int64_t(area.left) + area.right) / 2 - size.width / 2;
    const int64_t y = (int64_t(area.top) + area.bottom) / 2 - size.height / 2;
    root.SetWindowScreenPosition(YPoint{int32_t(std::max<int64_t>(0, x)), int32_t(std::max<int64_t>(0, y))});
}

void YControl::FitWindowToScreen()
{
    YControl& root = *root_;
    YWindowSystem* system = GetWindowSystem();
    if (!root.flags_.window || !system)
        return;
    const YRect area = GetScreenArea(&root);
    const int64_t areaWidth = int64_t(area.right) + 1 - area.left;
    const int64_t areaHeight = int64_t(area.bottom) + 1 - area.top;
    int64_t left = root.position_.x;
    int64_t top = root.position_.y;
    int64_t right = left + root.size_.width - 1;
    int64_t bottom = top + root.size_.height - 1;
    const bool cut = IsKeptWithinScreen(root) && (root.size_.width > areaWidth || root.size_.height > areaHeight);
    if (cut)
    {
        if (right > area.right)
        {
            left -= right - area.right;
            right = area.right;
        }
        if (left < area.left)
        {
            right += area.left - left;
            left = area.left;
        }
        if (bottom > area.bottom)
        {
            top -= bottom - area.bottom;
            bottom = area.bottom;
        }
        if (top < area.top)
        {
            bottom += area.top - top;
            top = area.top;
        }
        right = std::min<int64_t>(right, area.right);
        bottom = std::min<int64_t>(bottom, area.bottom);
        root.size_ = YSize{int32_t(right + 1 - left), int32_t(bottom + 1 - top)};
    }
    root.position_ = YPoint{int32_t(left), int32_t(top)};
    // The contents follow the window to the size it gets: placed at the
    // size before the cut, the right and bottom parts would lie outside.
    if (cut && root.flags_.realized)
    {
        root.UpdatePositions();
        root.Invalidate();
    }
    // The native window shows what the control shows: a collapsed window
    // keeps its collapsed extent.
    system->SetWindowSize(root, MakeRect(root.position_.x, root.position_.y, root.GetDisplayedSize()));
    root.OnWindowRectApplied();
}

void YControl::UpdateWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl& root = *root_;
    YWindowSystem* system = GetWindowSystem();
    if (!root.flags_.realized || !root.flags_.window || !system)
        return;
    root.FlushDirtyRegion();
    system->UpdateWindow(root);
}

void YControl::RepaintNow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    root_->ShowModalNoWait(CurrentOwner());
    root_->ActivateWindow();
    root_->UpdateWindow();
}

void YControl::CloseWindow(YModalValue result)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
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
        window.RoleToWrite().modalResult = result;
    window.CloseAndNotify();
}

void YControl::CloseWindowTree()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& window = *root_;
    const std::vector<YControl*> owned = window.Role().ownedWindows;
    for (YControl* ownedWindow : owned)
        ownedWindow->CloseWindowTree();
    if (window.flags_.modal)
        window.CloseWindow(YModalValue::Cancel);
    else
        window.CloseAndNotify();
}

void YControl::CloseAndNotify()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl& window = *root_;
    const std::vector<YControl*> owned = window.Role().ownedWindows;
    for (YControl* ownedWindow : owned)
        ownedWindow->CloseAndNotify();
    if (!window.flags_.window || !window.flags_.visible)
        return;
    window.HideWindow();
    window.flags_.shown = false;
    if (YControl* owner = window.Role().ownerWindow)
        owner->ActivateWindow();
    window.OnClose();
}

void YControl::LayoutNow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.automaticSize)
        size_ = YSize{};
    flags_.laidOut = false;
    YRealizedSuspension suspension(*this);
    PerformLayout();
}

int64_t YControl::PumpMessagesFor(int32_t milliseconds)
{
    YMainLoop& loop = GetMainLoop();
    const int64_t end = loop.Now() + milliseconds;
    do
    {
        ProcessWindowEvents();
        if (YEventProcessor* processor = GetGlobalEventProcessor())
            processor->ProcessEvents();
        WaitOnMainLoop(kPumpStepMs);
    } while (loop.Now() < end);
    return loop.Now();
}

bool YControl::GrabWindowImage(YBitmap& target)
{
    YWindowSystem* system = GetWindowSystem();
    if (!root_->flags_.window || !system)
        return false;
    YForcedWaitCursor waitCursor;
    return system->GetScreenshot(*root_, target);
}
