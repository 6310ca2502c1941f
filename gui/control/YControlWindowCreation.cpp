// Turning a root control into a window: free-standing or embedded in a
// host's view, owned by another window, hidden, run as a blocking or
// non-blocking modal dialog, and the modal window that blocks input.
#include <algorithm>

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/YNativeWindowRecipe.h"
#include "gui/control/YRenderer_YBitmap.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"

namespace
{
// The smallest native window the platforms are asked for.
constexpr int32_t kMinimalNativeExtent = 16;

// Raises each extent on its own: 10 by 40 becomes 16 by 40.
YSize AtLeastMinimalNativeSize(YSize size) noexcept
{
    return YSize{std::max(size.width, kMinimalNativeExtent), std::max(size.height, kMinimalNativeExtent)};
}

// Compares pointers only and never reads through the window passed in. Without a manager nothing
// counts as listed.
bool IsListedWindow(YControl* window) noexcept
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (!manager)
        return false;
    YArray<YControl*>& windows = manager->GetWindows();
    for (int32_t i = 0; i < windows.Count(); ++i)
        if (windows[i] == window)
            return true;
    return false;
}

// Swaps in the running modal window for one scope and restores it.
class RunningModalWindowScope
{
public:
    // Keeps the manager it found, so that the destructor restores the value in the same one;
    // without a manager the scope has no effect.
    explicit RunningModalWindowScope(YControl* window) noexcept : manager_(YWindowsCore::GetInstance())
    {
        if (manager_)
        {
            saved_ = manager_->modalWindow;
            manager_->modalWindow = window;
        }
    }
    ~RunningModalWindowScope()
    {
        if (manager_)
            manager_->modalWindow = saved_;
    }
    // A copy would restore the saved window a second time, at the wrong moment.
    RunningModalWindowScope(const RunningModalWindowScope&) = delete;
    RunningModalWindowScope& operator=(const RunningModalWindowScope&) = delete;

private:
    YWindowsCore* manager_;
    YControlLink saved_;
};
} // namespace

// Makes a root a free-standing window, still hidden. It throws for a control with a parent and
// does nothing for a root that already has a native window.
void YControl::CreateWindow(YControl* owner, const YString& caption, int32_t platformFlag, YPoint position, YSize size,
                            bool viewOnly)
{
    if (parent_)
        YThrowUntranslated("Only a control without a parent can become a window.");
    if (flags_.window)
        return; // one native window per root
    CreateWindowLock();
    // Any control may be named as owner; its root is what counts, and a root without a native
    // window is treated as no owner.
    YControl* ownerWindow = owner ? owner->root_ : nullptr;
    if (ownerWindow && !ownerWindow->flags_.window)
        ownerWindow = nullptr;
    // Comes before the size is computed, because ScaleX and ScaleY below are those of the style in
    // effect.
    if (ownerWindow && ownerWindow->Role().style)
        SetStyle(ownerWindow->Role().style);
    flags_.resizableX = true;
    flags_.resizableY = true;
    flags_.tabStop = false;
    flags_.modal = false;
    if (controlType_ != YControlType::Empty && controlType_ != YControlType::Menu)
        controlType_ = YControlType::Window;
    if (captionType_ == YCaptionType::None)
        captionType_ = YCaptionType::Large;
    position_ = position;
    YStyle& style = GetStyle();
    size_ = YSize{std::max(1, style.ScaleX(size.width)), std::max(1, style.ScaleY(size.height))};

    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YWindowSystem* system = GetWindowSystem();
    // Without a window system the position, size and flags set so far remain, but flags_.window
    // stays false, so a later call can still create the window.
    if (!system)
        return;
    caption_ = caption;
    if (captionParts_)
        captionParts_->content.reset();
    // Only the native window is held to the minimum: a scaled size of 10 by 10 stays in size_
    // while 16 by 16 is requested.
    system->CreateWindow(*this, caption, platformFlag, position_, AtLeastMinimalNativeSize(size_), viewOnly);
    // Any earlier recipe is removed first, so the stored one holds the platformFlag and viewOnly
    // of this very window.
    properties_.Remove(YNativeWindowRecipe::kTag);
    properties_.InsertOwned(YNativeWindowRecipe::kTag, std::make_unique<YNativeWindowRecipe>(platformFlag, viewOnly));
    flags_.cursorWhileInactive = viewOnly;
    if (!GetRenderer())
        SetRenderer(std::make_unique<YRenderer_YBitmap>());
    // Set before SetOwnerWindow, which passes the owner on to the window system only for a control
    // that has a native window.
    flags_.window = true;
    flags_.visible = false;
    if (YControl* previousOwner = Role().ownerWindow)
        previousOwner->RemoveOwnedWindow(this);
    SetOwnerWindow(ownerWindow);
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->AddWindow(this);
}

// Differs from CreateWindow in that a control with a parent is ignored instead of throwing, size_
// itself is raised to the native minimum without scaling, no owner is set and no recipe is kept.
void YControl::CreateEmbeddedWindow(int32_t platformFlag, bool viewOnly)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YWindowSystem* system = GetWindowSystem();
    if (flags_.window || parent_ || !system)
        return;
    if (controlType_ != YControlType::Empty && controlType_ != YControlType::Menu)
        controlType_ = YControlType::Window;
    flags_.resizableX = true;
    flags_.resizableY = true;
    flags_.tabStop = false;
    flags_.modal = false;
    size_ = AtLeastMinimalNativeSize(size_);
    system->CreateWindow(*this, caption_, platformFlag, position_, size_, viewOnly);
    properties_.Remove(YNativeWindowRecipe::kTag);
    flags_.cursorWhileInactive = viewOnly;
    if (!GetRenderer())
        SetRenderer(std::make_unique<YRenderer_YBitmap>());
    flags_.window = true;
    flags_.visible = false;
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->AddWindow(this);
}

// A null view ends the embedding. The embedded flag then decides which borders HitTestBorder
// offers and whether CanMinimize allows minimizing.
void YControl::SetParentWindowHandle(void* hostView)
{
    YWindowSystem* system = GetWindowSystem();
    if (flags_.window && system)
        system->AttachView(*this, hostView);
    flags_.embedded = hostView != nullptr;
}

// Changes the owner and keeps both owners' lists, the style and the native window in step. If A
// owns B, making B the owner of A climbs from B to A and returns with nothing changed.
void YControl::SetOwnerWindow(YControl* owner)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl* window = owner ? owner->root_ : nullptr;
    if (window == Role().ownerWindow)
        return;
    // A window never owns itself, not even through its owned windows: the
    // walks over owners and owned windows must end.
    for (const YControl* up = window; up; up = up->Role().ownerWindow)
        if (up == root_)
            return;
    // A window follows its owner's style unless it has one of its own (a
    // style it did not take from its previous owner, as the style wizard's
    // preview).
    YStyle* const ownStyle = Role().style;
    // Equality with the previous owner's style marks a style as borrowed: a window showing S under
    // an owner with S takes the new owner's style, while one showing T keeps T.
    YStyle* borrowedStyle = nullptr;
    if (YControl* previous = Role().ownerWindow)
    {
        borrowedStyle = previous->Role().style;
        previous->RemoveOwnedWindow(this);
    }
    // The owner is recorded in any case, but its list of owned windows gains this one only if the
    // manager lists that owner.
    RoleToWrite().ownerWindow = window;
    if (window && IsListedWindow(window))
        window->AddOwnedWindow(this);
    if (window && (!ownStyle || ownStyle == borrowedStyle))
        InheritStyle(*window);
    YWindowSystem* system = GetWindowSystem();
    if (flags_.window && system)
        system->SetOwnerWindow(*this, window);
}

// Hides the windows it owns before itself. The state is saved first, while the native window is
// still open, because SaveWindowGeometry asks it whether it is maximized and for its restored
// rectangle.
void YControl::HideWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YWindowSystem* system = GetWindowSystem();
    if (!flags_.window || !system)
        return;
    flags_.modal = false;
    if (IsRoot() && flags_.autoSaveState && (!flags_.saveOnAcceptOnly || Role().modalResult < YModalValue::Cancel))
        SaveStateFile();
    // A copy, so that the loop stays valid if hiding a window changes the list.
    const std::vector<YControl*> owned = Role().ownedWindows;
    for (YControl* window : owned)
        window->HideWindow();
    ReleaseMouse();
    system->CloseWindow(*this);
    flags_.visible = false;
    NotifyHidden();
}

// Shared by both modal forms. closeWhenInactive is switched off while the window is shown and
// activated, so that a change of activation meanwhile cannot close it, and is put back at the end.
void YControl::ShowModalSetUp(YControl* owner, bool nonBlocking)
{
    const bool closeWhenInactive = flags_.closeWhenInactive;
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Naming the current owner keeps the owner window as it is; any other control is replaced
        // by its root, and null leaves the window without an owner.
        YControl* window = owner == CurrentOwner() ? Role().ownerWindow : owner ? owner->root_ : nullptr;
        if (window != Role().ownerWindow)
            SetOwnerWindow(window);
        flags_.modal = true;
        flags_.nonBlockingModal = nonBlocking;
        flags_.closeWhenInactive = false;
        // Reset so that the result of an earlier run is not returned for this one.
        RoleToWrite().modalResult = YModalValue::None;
    }
    YWindowLockGuard lock(*this, YERWLock::kRead);
    ShowWindow();
    ActivateWindow();
    flags_.closeWhenInactive = closeWhenInactive;
}

// Blocks in RunModal until the modal loop ends, then hides the window and reactivates its owner.
// Without a native window or window system it returns Cancel at once, and nothing is shown.
YModalValue YControl::ShowModal(YControl* owner)
{
    YWindowSystem* system = GetWindowSystem();
    if (!flags_.window || !system)
        return YModalValue::Cancel;
    ShowModalSetUp(owner, false);
    system->RunModal(*this);
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        flags_.modal = false;
        flags_.shown = false;
    }
    YWindowLockGuard lock(*this, YERWLock::kRead);
    HideWindow();
    if (YControl* ownerWindow = Role().ownerWindow)
    {
        ownerWindow->RoleToWrite().modalResult = YModalValue::None;
        ownerWindow->ActivateWindow();
    }
    return Role().modalResult;
}

// Returns as soon as the window is shown; HideWindow later clears the modal flag.
void YControl::ShowModalNoWait(YControl* owner)
{
    ShowModalSetUp(owner, true);
}

// The manager's running modal window comes first. Otherwise the search climbs to the nearest modal
// window, or to the topmost owner, and descends from there. A modal start that owns no shown modal
// window yields null, not itself.
YControl* YControl::GetActiveModalWindow() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (YWindowsCore* manager = YWindowsCore::GetInstance(); manager && manager->modalWindow)
        return manager->modalWindow;
    const YControl* start = root_;
    while (!start->flags_.modal && start->Role().ownerWindow)
        start = start->Role().ownerWindow;
    return start->FindInnermostModalWindow();
}

// Follows the chain of shown modal windows to its end: if A owns modal B and B owns modal C, the
// result for A is C. Null means there is none.
YControl* YControl::FindInnermostModalWindow() const
{
    YControl* found = nullptr;
    for (YControl* next = root_->FindShownModalOwnedWindow(); next; next = next->FindShownModalOwnedWindow())
        found = next;
    return found;
}

// Climbs as long as the windows are modal, since those are minimized together with their owners.
// An embedded window on the way forbids it: a modal dialog owned by an embedded root cannot be
// minimized.
bool YControl::CanMinimize() const
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    for (const YControl* window = root_; window; window = window->Role().ownerWindow)
    {
        if (window->flags_.embedded)
            return false;
        if (!window->flags_.modal)
            return true;
    }
    return true;
}

void YControl::ProcessWindowEvents()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    if (root_->flags_.window && system)
        system->ProcessEvents();
}

void YControl::FlushMessagesOfThisWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // While the events are processed, GetActiveModalWindow answers with this root; the previous
    // modal window is back when the scope ends, so calls can nest.
    RunningModalWindowScope scope(root_);
    YWindowSystem* system = GetWindowSystem();
    if (root_->flags_.window && system)
        YGuardedVoid("YControl::FlushMessagesOfThisWindow", [system] { system->ProcessEvents(); });
}
