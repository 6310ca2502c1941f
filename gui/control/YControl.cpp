/*
 * Implements the core of a tree node that serves both as an ordinary control and, at the root, as
 * a window: construction, teardown, moving subtrees, tab order, captions, style choice and
 * refresh. Parents own their children, while root_ leads each node to the window-wide record that
 * holds focus, style, renderer and lock. That record, the events and the caption parts are
 * allocated on first write, and reads before that fall back to shared empty defaults or null.
 * Property changes end in Invalidate, Update or Relayout, and the last two lay a window out again
 * only once its root is realized. Teardown depends on order: links are cut first, children die
 * while the root's renderer and lock still exist, and those two go last.
 */
#include "gui/control/YControl.h"
#include "gui/control/YNativeWindowRecipe.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YPlainStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayout.h"

namespace
{
// Read only when a control is built, so changing it leaves existing controls as they are.
bool g_defaultCloseWhenInactive = false;
bool g_tabletMode = false;
// Names controls built without an identifier; plain, like everything on the GUI thread.
int64_t g_identifierCounter = 0;

// Removes the first match and does nothing when the value is absent, so callers need not check
// membership first.
template <class T>
void EraseValue(std::vector<T*>& list, const T* value) noexcept
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}
} // namespace

void YControl::SetDefaultCloseWhenInactive(bool on) noexcept
{
    g_defaultCloseWhenInactive = on;
}

void YControl::SetTabletMode(bool on) noexcept
{
    g_tabletMode = on;
}

bool YControl::IsTabletMode() noexcept
{
    return g_tabletMode;
}

// Null while there is no window manager, which is why the callers here test the result before
// using it.
YWindowSystem* YControl::GetWindowSystem() noexcept
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    return manager ? manager->GetWindowSystem() : nullptr;
}

// Joining the parent's children happens inside the constructor, so the parent owns the control
// from this point and the creator must not wrap it in a second owner. The child takes over the
// parent's root_, so it shares that window's lock, style and renderer at once.
YControl::YControl(YControl* parent, const YString& identifier) : root_(this), parent_(parent)
{
    InitDefaults();
    // The counter advances only for empty identifiers: the first unnamed control is called "0",
    // the next "1", whatever named controls are built in between.
    identifier_ = identifier.IsEmpty() ? YString::FromInteger(g_identifierCounter++) : identifier;
    if (parent)
    {
        root_ = parent->root_;
        parent->children_.emplace_back(this);
    }
}

const YWindowRole& YControl::NoWindowRole() noexcept
{
    // Never destroyed: a control that outlives the other statics still reads it.
    union Defaults
    {
        // A union does not destroy its members by itself, so the empty destructor leaves the role
        // alive at exit; in return the constructor has to build it explicitly.
        YWindowRole role;
        Defaults() : role() {}
        ~Defaults() {}
    };
    static const Defaults none;
    return none.role;
}

// Makes the record of this very control, not of its root. Code that changes window-wide state from
// a child has to call it through root_, as CreateWindowLock does.
YWindowRole& YControl::RoleToWrite()
{
    if (!windowRole_)
        windowRole_ = std::make_unique<YWindowRole>();
    return *windowRole_;
}

YControlEvents& YControl::Events()
{
    if (!events_)
        events_ = std::make_unique<YControlEvents>();
    return *events_;
}

YControl::CaptionParts& YControl::CaptionPartsToWrite()
{
    if (!captionParts_)
        captionParts_ = std::make_unique<CaptionParts>();
    return *captionParts_;
}

// Without caption parts this returns one shared empty list, so counting the buttons allocates
// nothing.
const std::vector<std::unique_ptr<YCaptionButton>>& YControl::CaptionButtons() const noexcept
{
    static const std::vector<std::unique_ptr<YCaptionButton>> none;
    return captionParts_ ? captionParts_->buttons : none;
}

void YControl::InitDefaults() noexcept
{
    flags_ = YControlFlags();
    flags_.closeWhenInactive = g_defaultCloseWhenInactive;
}

// The derived parts are gone when this runs, so virtual calls made from here on this control reach
// YControl's own versions. Links from other controls are cleared first, so that none of them leads
// here during the rest of the teardown.
YControl::~YControl()
{
    YControlLink::ClearLinksTo(incomingLinks_);
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (IsRoot())
        {
            // Works on a copy, with the real list emptied, because a window that closes may take
            // itself out of its owner's list. Each window also forgets its owner before it closes,
            // so it does not reach back into this dying control.
            const std::vector<YControl*> owned = Role().ownedWindows;
            if (windowRole_)
                windowRole_->ownedWindows.clear();
            for (YControl* window : owned)
            {
                window->windowRole_->ownerWindow = nullptr;
                YGuardedVoid("YControl::~YControl", [window] { window->CloseWindowTree(); });
            }
            if (flags_.window && IsWindowVisible())
                YGuardedVoid("YControl::~YControl", [this] { CloseAndNotify(); });
        }
        if (owningLayout_)
            YGuardedVoid("YControl::~YControl", [this] { owningLayout_->RemoveControl(*this); });
        RemoveLayouts();
        // Releases the data of this control alone; each child does the same in its own destructor,
        // through the style and renderer it still finds at the root.
        flags_.styleData = false;
        if (YRenderer* renderer = GetRenderer())
            renderer->ReleaseCache(*this);
        GetStyle().ReleaseControl(*this);
        if (captionParts_)
            captionParts_->buttons.clear();
        // The children leave the list together, so that none of them walks
        // its siblings to take itself out: teardown stays linear in their
        // number. They die in their order.
        std::vector<std::unique_ptr<YControl>> children = std::move(children_);
        children_.clear();
        for (std::unique_ptr<YControl>& child : children)
            child.reset();
        // Comes after the children are gone, since they still use root_ and parent_ while they
        // detach. The native window of a root is destroyed last within the lock's scope.
        DetachFromParent();
        if (IsRoot())
            YGuardedVoid("YControl::~YControl", [this] { DestroyNativeWindow(); });
    }
    // Stands outside the block above because the guard there still refers to the lock until its
    // scope ends. The renderer had to last until every child had released its cache.
    if (windowRole_)
    {
        windowRole_->windowLock.reset();
        windowRole_->renderer.reset();
    }
    properties_.Clear();
}

// Joins the neighbours around this control, so the ring never leads to a
// control that left it (or was deleted).
void YControl::LeaveTabRing() noexcept
{
    YControl* next = nextInTabRing_;
    YControl* previous = previousInTabRing_;
    // In a ring of one, next is the control itself and there is nobody to join. In a ring of two,
    // A and B, B leaving sets both links of A to A, which is again a valid ring of one.
    if (next && previous && next != this)
    {
        next->previousInTabRing_ = previous;
        previous->nextInTabRing_ = next;
    }
    nextInTabRing_ = nullptr;
    previousInTabRing_ = nullptr;
}

// Leaves nothing of the window's state pointing at this control.
void YControl::DetachFromParent() noexcept
{
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
    {
        if (manager->modalWindow == this)
            manager->modalWindow = nullptr;
        if (manager->dragSource == this)
            manager->dragSource = nullptr;
    }
    // Owned windows and the tab ring are left before the parent test, because a root has no parent
    // but can still be part of both.
    LeaveOwnedWindows();
    LeaveTabRing();
    if (!parent_)
        return;
    if (YWindowRole* window = root_->windowRole_.get())
    {
        if (window->focusedControl == this)
            window->focusedControl = nullptr;
        // A dying control's link there turned null as it began to die.
        std::erase_if(window->defaultReceivers, [this](const auto& link) { return !*link || link->Get() == this; });
    }
    if (parent_->clientControl_ == this)
        parent_->clientControl_ = nullptr;
    if (parent_->focusPathChild_ == this)
        parent_->focusPathChild_ = nullptr;
    if (parent_->hoverChild_ == this)
        parent_->hoverChild_ = nullptr;
    if (parent_->capturePathChild_ == this)
        // The capture ends with its holder, up to the window.
        YGuardedVoid("YControl::~YControl", [this] { parent_->ClearCapturePath(); });
    // Finds something only when the control was deleted directly, as YChild::Reset does. When the
    // parent deletes it, the child has already left the list and the loop changes nothing.
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == this)
        {
            it->release(); // being destroyed already
            siblings.erase(it);
            break;
        }
}

void YControl::LeaveOwnedWindows() noexcept
{
    // Leaves ownerWindow set; AddOwnedWindow overwrites it afterwards and DestroyNativeWindow
    // clears it itself.
    YControl* owner = Role().ownerWindow;
    if (owner && owner->windowRole_)
        EraseValue(owner->windowRole_->ownedWindows, this);
}

// The index must be below the number of children; nothing here checks it.
void YControl::DeleteChildAt(size_t index)
{
    // The child leaves the list before it dies, so its destructor finds
    // nothing to take out.
    std::unique_ptr<YControl> child = std::move(children_[index]);
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    child.reset();
}

// Looks at direct children only, so a grandchild gives -1 like any unrelated control.
int32_t YControl::IndexOfChild(const YControl* child) const noexcept
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return int32_t(i);
    return -1;
}

bool YControl::IsShown() const noexcept
{
    for (const YControl* c = this; c; c = c->parent_)
        if (!c->flags_.visible)
            return false;
    const YSize size = GetDisplayedSize();
    return size.width > 0 && size.height > 0;
}

bool YControl::IsFocused() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return root_->Role().focusedControl == this;
}

// The capture is a chain of capturePathChild_ links leading down from the window, and the holder
// is the control where the chain ends. A root has no parent to point at it, so it does not count
// as a holder.
bool YControl::IsCaptureHolder() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return parent_ && parent_->capturePathChild_ == this && !capturePathChild_;
}

// Asks about the whole window, not this control; a visible window says nothing about whether the
// control itself is shown.
bool YControl::IsWindowVisible() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowSystem* system = GetWindowSystem();
    return root_->flags_.window && system && system->IsWindowVisible(*root_);
}

void YControl::CreateWindowLock()
{
    YWindowRole& window = root_->RoleToWrite();
    // An existing lock is kept, since guards may be holding it; calling this twice is harmless.
    if (!window.windowLock)
        window.windowLock = std::make_unique<YERWLock>();
}

// Works from the bottom up: each child empties itself before it is deleted. The client control and
// the layouts go even on a partial delete, while style data of this control is released only when
// all children go.
bool YControl::DeleteChildren(int32_t first)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    SetClientControl(nullptr);
    RemoveLayouts();
    if (first <= 0)
    {
        first = 0;
        flags_.styleData = false;
        if (YRenderer* renderer = GetRenderer())
            renderer->ReleaseCache(*this);
        GetStyle().ReleaseControl(*this);
    }
    bool focusDeleted = false;
    size_t index = size_t(first);
    // The index moves on only past a kept child, because a deletion shifts the next one into its
    // place. With children A, B (kept), C, D and first = 1, B is skipped, C and then D are deleted
    // at index 2, and A and B remain.
    while (index < children_.size())
    {
        YControl* child = children_[index].get();
        if (first > 0 && child->flags_.keptOnPartialDelete)
        {
            ++index;
            continue;
        }
        const bool focusBelow = child->DeleteChildren(0);
        // The result from below has to be remembered: when a deeper control had the focus, the
        // recursive call has already cleared the window's focusedControl, so comparing pointers
        // alone would miss it.
        focusDeleted = focusDeleted || focusBelow || root_->Role().focusedControl == child;
        if (child->IsCaptureHolder())
            child->ReleaseMouse();
        DeleteChildAt(index);
    }
    ResetInteractionState(focusDeleted);
    return focusDeleted;
}

// Also takes the control out of the tab ring, so it is reachable by Tab again only after the ring
// is rebuilt.
void YControl::ResetInteractionState(bool resetWindowFocus) noexcept
{
    if (resetWindowFocus && root_->windowRole_)
        root_->windowRole_->focusedControl = nullptr;
    scrollOffset_ = YPoint{};
    LeaveTabRing();
    focusPathChild_ = nullptr;
    capturePathChild_ = nullptr;
    hoverChild_ = nullptr;
    // A control with a record of its own loses its focused control and default receivers whatever
    // the argument says; the argument matters for a child that resets the focus of its root.
    if (windowRole_)
    {
        windowRole_->focusedControl = nullptr;
        windowRole_->defaultReceivers.clear();
    }
}

// Copies this control's root_ downwards, so the caller must have set it before the call.
void YControl::SetRootOfSubtree() noexcept
{
    for (auto& child : children_)
    {
        child->root_ = root_;
        child->SetRootOfSubtree();
    }
}

void YControl::MoveChildrenTo(YControl* to, bool relayoutBoth)
{
    if (!to || to == this)
        return;
    // The target loses its own children, layouts and client control first; the moved ones replace
    // them rather than join them.
    to->DeleteChildren(0);
    for (auto& child : children_)
    {
        // Done before the child changes its root, so the data goes back to the style of the window
        // it is leaving.
        GetStyle().ReleaseControl(*child);
        child->parent_ = to;
        child->root_ = to->root_;
        child->SetRootOfSubtree();
    }
    for (auto& child : children_)
        to->children_.push_back(std::move(child));
    children_.clear();
    // Assigned directly instead of through SetClientControl, so the moved child keeps its
    // layoutPlaced flag: it stays a client control, only under another parent.
    to->clientControl_ = clientControl_;
    clientControl_ = nullptr;
    for (auto& layout : layouts_)
        to->layouts_.push_back(std::move(layout));
    layouts_.clear();
    // Both sides are reset, so both windows lose their keyboard focus along with the hover and
    // capture links of the two controls.
    ResetInteractionState(true);
    to->ResetInteractionState(true);
    if (relayoutBoth)
    {
        root_->Relayout();
        to->root_->Relayout();
    }
    else
    {
        // The lighter path: automatic sizes are kept and each window is only told to lay itself
        // out again. Update does nothing for a root that is not realized, whereas Relayout would
        // lay it out at once.
        root_->flags_.laidOut = false;
        to->root_->flags_.laidOut = false;
        root_->Update();
        to->root_->Update();
    }
    root_->PropagateDropMark();
    to->root_->PropagateDropMark();
}

void YControl::AdoptChild(std::unique_ptr<YControl> child)
{
    // A child that had a window of its own would keep its native window alive.
    if (child->parent_ || child->flags_.window)
        throw YException(YString("YControl::Adopt"), YString("The control already has a parent or a window."), 0);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Must come before root_ changes, because the subtree finds the style and renderer that hold
    // its data through its old root.
    child->ReleaseStyleData();
    child->parent_ = this;
    child->root_ = root_;
    child->SetRootOfSubtree();
    children_.push_back(std::move(child));
}

// Stops at the first descendant that accepts files and only ever sets the root's mark; without a
// match the mark stays as it was. The flag of the starting control itself is not looked at.
bool YControl::PropagateDropMark() noexcept
{
    for (auto& child : children_)
        if (child->flags_.acceptsFiles || child->PropagateDropMark())
        {
            root_->flags_.acceptsFiles = true;
            return true;
        }
    return false;
}

void YControl::BuildTabOrder()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl* last = this;
    // Pre-order: each control, then its children in order.
    std::vector<YControl*> pending{this};
    while (!pending.empty())
    {
        YControl* control = pending.back();
        pending.pop_back();
        if (control != this)
        {
            last->nextInTabRing_ = control;
            control->previousInTabRing_ = last;
            last = control;
        }
        // Pushed in reverse so that the first child is popped first. A root with children A (which
        // has A1) and B gives the ring root, A, A1, B and back to root.
        for (auto it = control->children_.rbegin(); it != control->children_.rend(); ++it)
            pending.push_back(it->get());
    }
    last->nextInTabRing_ = this;
    previousInTabRing_ = last;
}

void YControl::DestroyNativeWindow()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!flags_.window)
        return;
    // Cleared before the rest, so a second call, such as the one from the destructor, returns at
    // once.
    flags_.window = false;
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->RemoveWindow(this);
    YWindowSystem* system = GetWindowSystem();
    if (YControlPropertyTable::Slot* slot = properties_.Find(YNativeWindowRecipe::kTag))
        if (auto* recipe = dynamic_cast<YNativeWindowRecipe*>(static_cast<YObject*>(slot->value)))
        {
            // The owner is noted for a later window here, because it is cleared a few steps
            // further down.
            if (windowRole_)
                recipe->owner = windowRole_->ownerWindow.Get();
            // The window system forgets the maximized state with the native
            // window; the next one takes it up again.
            recipe->maximized = system && system->IsWindowMaximized(*this);
            recipe->restoredRect = recipe->maximized ? system->GetRestoredWindowRect(*this) : kEmptyRect;
        }
    if (windowRole_)
    {
        LeaveOwnedWindows();
        windowRole_->ownerWindow = nullptr;
    }
    if (system)
        system->DestroyWindow(*this);
}

void YControl::AddOwnedWindow(YControl* window)
{
    if (!window || window == this)
        return;
    // Leaving the previous owner first keeps a window in at most one owner's list; adding it again
    // to the same owner moves it to the end instead of listing it twice.
    window->LeaveOwnedWindows();
    RoleToWrite().ownedWindows.push_back(window);
    // Gives the owned window a record of its own, which the destructor relies on when it clears
    // ownerWindow without a test.
    window->RoleToWrite().ownerWindow = this;
}

void YControl::RemoveOwnedWindow(YControl* window) noexcept
{
    if (windowRole_)
        EraseValue(windowRole_->ownedWindows, window);
    if (window && window->Role().ownerWindow == this)
        window->windowRole_->ownerWindow = nullptr;
}

void YControl::SetHelp(const YString& text)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    help_ = text;
}

void YControl::SetCaption(const YString& text, YCaptionType type)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Setting the text always ends a rich caption, even the same text.
    if (captionParts_)
        captionParts_->content.reset();
    if (type == captionType_ && caption_.Equals(text))
        return;
    caption_ = text;
    captionType_ = type;
    // Only a root with a native window has a title. The call passes the control and no text, so
    // the new caption is stored before it.
    if (IsRoot() && flags_.window)
        if (YWindowSystem* system = GetWindowSystem())
            system->SetWindowTitle(*this);
    Update();
}

// The layouts between the two places shift by one and keep their order. With A, B, C, D, moving 0
// to 2 gives B, C, A, D, and moving 3 to 1 gives A, D, B, C; a target of 9 is clamped to 3.
void YControl::MoveLayout(int32_t from, int32_t to) noexcept
{
    const int32_t last = int32_t(layouts_.size()) - 1;
    if (last < 0)
        return;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    const auto at = [this](int32_t index) { return layouts_.begin() + index; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (from > to)
        std::rotate(at(to), at(from), at(from + 1));
}

// Ownership does not change: the child stays in the children list. The layoutPlaced flag moves
// with the role, and ResetAutoSizes uses it to decide whose size it may replace.
YControl* YControl::SetClientControl(YControl* child)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl* previous = clientControl_;
    if (child == previous)
        return previous;
    if (previous)
        previous->flags_.layoutPlaced = false;
    clientControl_ = child;
    if (child)
        child->flags_.layoutPlaced = true;
    return previous;
}

void YControl::SetControlType(YControlType type)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    controlType_ = type;
    Invalidate();
}

void YControl::SetEnabled(bool enabled)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Besides saving work, this ends the recursion when two controls are linked to each other: the
    // flag is stored before the partner is called, so the call back returns here.
    if (flags_.enabled == enabled)
        return;
    flags_.enabled = enabled;
    Invalidate();
    if (linkedControl_)
        linkedControl_->SetEnabled(enabled);
    // Walks up from the focused control, so disabling a container also moves the focus away from a
    // control deep inside it.
    if (!enabled)
        for (const YControl* c = root_->Role().focusedControl; c; c = c->parent_)
            if (c == this)
            {
                FocusNext();
                break;
            }
}

YStyle& YControl::GetStyle() const noexcept
{
    if (YStyle* own = root_->Role().style)
        return *own;
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        if (YStyle* current = manager->GetStyle())
            return *current;
    // The last resort makes the result valid even without a window manager, so callers need no
    // null test.
    return YPlainStyle::Get();
}

void YControl::SetStyle(YStyle* style)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YWindowsCore* manager = YWindowsCore::GetInstance();
    YStyle* managerStyle = manager ? manager->GetStyle() : nullptr;
    YStyle* inUse = root_->Role().style ? root_->Role().style : managerStyle;
    // Passing the manager's current style to a window without one of its own changes nothing, so
    // that window goes on following the manager.
    if (style == inUse)
        return;
    // Has to run while the old style is still set, because it looks up the style that holds the
    // data through GetStyle.
    ReleaseStyleData();
    RoleToWrite().style = style;
    if (style || managerStyle)
        Relayout();
}

void YControl::InheritStyle(const YControl& other)
{
    if (&other.GetStyle() == &GetStyle())
        return;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    ReleaseStyleData();
    // Copies the other window's own style, which may be null; this window then follows the
    // manager's style as the other one does.
    RoleToWrite().style = other.root_->Role().style;
    Relayout();
}

void YControl::SetDefaultSizeByStyle()
{
    YStyle& style = GetStyle();
    size_ = style.GetDefaultSize(*this);
    const YSize border = style.GetDefaultLayoutBorder(*this);
    layoutBorder_ = YPoint{border.width, border.height};
    minimalSize_ = YSize{};
}

void YControl::AddCaptionButton(std::unique_ptr<YCaptionButton> button)
{
    if (!button)
        return;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    button->SetOwner(this);
    CaptionPartsToWrite().buttons.push_back(std::move(button));
}

// The returned index is valid only until the list changes: a dying receiver is erased and those
// behind it move down. Each link has its own allocation, so its address stays the same when the
// list grows.
int32_t YControl::AddDefaultMessageReceiver(YControl* control)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    auto& receivers = root_->RoleToWrite().defaultReceivers;
    receivers.push_back(std::make_unique<YControlLink>(control));
    return int32_t(receivers.size()) - 1;
}

void YControl::AddLayout(std::unique_ptr<YLayout> layout)
{
    if (layout)
        layouts_.push_back(std::move(layout));
}

void YControl::RemoveLayouts() noexcept
{
    // Each layout gives its controls back as it dies; the list is emptied
    // first so that nothing reaches a layout being destroyed.
    std::vector<std::unique_ptr<YLayout>> doomed;
    doomed.swap(layouts_);
    doomed.clear();
}

void YControl::ReleaseStyleData()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A clear flag ends the walk here, so descendants are reached only through controls whose flag
    // is set.
    if (!flags_.styleData)
        return;
    flags_.styleData = false;
    if (YRenderer* renderer = GetRenderer())
        renderer->ReleaseCache(*this);
    GetStyle().ReleaseControl(*this);
    for (auto& child : children_)
        child->ReleaseStyleData();
}

void YControl::Update()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // YRealizedSuspension relies on this test: while it holds the flag cleared, setters store
    // their values without refreshing the window each time.
    if (!root_->flags_.realized)
        return;
    if (IsRoot())
        RealizeWindow();
    else if (flags_.visible)
    {
        Invalidate();
        UpdatePositions();
    }
}

void YControl::Relayout()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // An automatic size is dropped so that it is computed afresh instead of building on the
    // previous result.
    if (flags_.automaticSize)
        size_ = YSize{};
    if (root_->flags_.realized)
    {
        // The window is laid out again as a whole.
        root_->flags_.laidOut = false;
        ResetAutoSizes();
        root_->Update();
    }
    else
    {
        ResetAutoSizes();
        PerformLayout();
    }
}

void YControl::UpdatePositions()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!root_->flags_.realized)
        return;
    UpdatePositionsOfSubtree();
    flags_.positionsValid = true;
}

// Each control is positioned before its children are visited; a hidden child is skipped together
// with everything under it.
void YControl::UpdatePositionsOfSubtree()
{
    UpdatePosition();
    for (auto& child : children_)
        if (child->flags_.visible)
            child->UpdatePositionsOfSubtree();
}

void YControl::ResetAutoSizes()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Sizes that were set explicitly stay. The walk goes through hidden children too, so their
    // sizes are ready when they are shown.
    if (flags_.layoutPlaced && flags_.automaticSize)
        size_ = GetStyle().GetDefaultSize(*this);
    for (auto& child : children_)
        child->ResetAutoSizes();
}

bool YControl::ExtendPendingPaintRect(const YRect& rect) noexcept
{
    YRect& dirty = invalidation_.dirtyRect;
    // A rectangle already covered changes nothing and returns false. Otherwise one bounding
    // rectangle is kept, gap included: (0, 0, 10, 10) extended by (20, 0, 30, 10) becomes (0, 0,
    // 30, 10).
    if (rect.left >= dirty.left && rect.top >= dirty.top && rect.right <= dirty.right && rect.bottom <= dirty.bottom)
        return false;
    if (!dirty.IsEmpty())
    {
        if (!rect.IsEmpty())
            dirty = BoundingRect(dirty, rect);
    }
    else
        dirty = rect;
    invalidation_.dirty = true;
    return true;
}

YSize YControl::GetDisplayedSize() const noexcept
{
    return DisplayedSizeFor(size_);
}

// Each axis is decided separately: a collapsed control of 200 x 100 with a collapsed size of 0 x
// 20 displays as 200 x 20.
YSize YControl::DisplayedSizeFor(YSize size) const noexcept
{
    if (IsCollapsed())
    {
        if (collapsedSize_.width != 0)
            size.width = collapsedSize_.width;
        if (collapsedSize_.height != 0)
            size.height = collapsedSize_.height;
    }
    return size;
}

void YControl::ExecuteOnChange()
{
    if (events_)
        YGuardedVoid("ExecuteOnChange", [this] { events_->change.CallHandlers(MakeNotifyParams(this)); });
}

void YControl::FireNotify()
{
    if (events_)
        events_->change.Post(GetGlobalEventProcessor(), MakeNotifyParams(this));
}

// False when nobody has reached the events yet, since there is then no close event to post.
bool YControl::OnClose()
{
    return events_ && events_->close.Post(GetGlobalEventProcessor(), MakeNotifyParams(this));
}

bool YControl::DropFiles(const YStringList& paths)
{
    return parent_ ? parent_->DropFiles(paths) : false;
}

// Collects the chain upwards and reads it backwards to start at the root. With a maximal length of
// 4, "Main" over "Volume" gives "Main_Volu"; a length of 0 or less cuts every piece to nothing,
// and a null control gives an empty path.
YString GetControlIdentifierPath(const YControl* control, int32_t maximalLength)
{
    std::vector<const YControl*> chain;
    for (const YControl* c = control; c; c = c->GetParent())
        chain.push_back(c);
    YString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const YString& identifier = (*it)->GetIdentifier();
        const YString piece =
            identifier.Length() > maximalLength ? identifier.SubString(0, std::max(0, maximalLength)) : identifier;
        if (piece.IsEmpty())
            continue;
        if (!path.IsEmpty())
            path.AppendText("_");
        path.Append(piece);
    }
    return path;
}
