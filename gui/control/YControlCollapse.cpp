// Collapsing a control to its caption and expanding it again, with the
// controls of its collapse ring and the size of its window.
#include <algorithm>
#include <vector>

#include "gui/control/YControl.h"

void YControl::SetCollapsed(bool collapsed)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (collapsed == IsCollapsed())
        return;
    flags_.collapsed = collapsed;
    OnCollapseChanged();
    // The ring normally leads back here; a link that loops elsewhere ends it.
    std::vector<const YControl*> visited{this};
    for (YControl* other = collapseLink_; other && other != this; other = other->collapseLink_)
    {
        if (std::find(visited.begin(), visited.end(), other) != visited.end())
            break;
        visited.push_back(other);
        other->flags_.collapsed = collapsed;
    }
    if (!root_->flags_.realized)
        return;
    YControlMessage message;
    message.kind = YMessageKind::CollapseChanged;
    DispatchMessage(message);
    if (parent_)
    {
        CollapseWithinWindow();
        return;
    }
    flags_.laidOut = false;
    Update();
    if (flags_.window)
        FitWindowToScreen();
}

// A control inside a window changed: the window may shrink by what the
// control gives up, and is laid out again.
void YControl::CollapseWithinWindow()
{
    YControl& window = *root_;
    const YSize before = window.GetDisplayedSize();
    YSize size = before;
    const bool collapsedNow = IsCollapsed();
    if (collapsedNow && flags_.collapseResetsHeight)
    {
        GetStyle().ResetWindowHeight(window);
        window.flags_.saveWindowSize = false;
    }
    if (collapsedNow && flags_.shrinkOnCollapse)
    {
        collapsedSize_ = GetStyle().GetCollapsedSize(*this);
        // What the control gives up is its size less what it still shows
        // (an extent of 0 in the collapsed size is not collapsed).
        const YSize shown = GetDisplayedSize();
        size.width -= std::max(0, size_.width - shown.width);
        size.height -= std::max(0, size_.height - shown.height);
        window.size_ = size;
    }
    window.flags_.laidOut = false;
    window.Update();
    if (!collapsedNow)
    {
        const YSize after = window.GetDisplayedSize();
        flags_.shrinkOnCollapse = after.width > before.width || after.height > before.height;
    }
}

void YControl::ToggleCollapsed()
{
    // A control that only counts as collapsed because its children are
    // inactive stays so: clearing its own flag changes nothing it shows.
    SetCollapsed(!flags_.collapsed && !IsCollapsed());
}
