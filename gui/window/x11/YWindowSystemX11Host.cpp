// How the plug-in's windows follow the host's: the client window an
// embedded view lives in (never a window manager's frame), the transient
// hint of the windows the editor owns, and their leaving and coming back
// with the host's window.
#include <algorithm>
#include <vector>

#include "gui/control/YControl.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Window.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
// Whether the window belongs to the editor: it or a window up its owners is it.
bool IsOwnedBy(YControl& window, const YControl& editor) noexcept
{
    for (YControl* up = window.GetRoot(); up; up = up->GetOwnerWindow() ? up->GetOwnerWindow()->GetRoot() : nullptr)
        if (up == &editor)
            return true;
    return false;
}
} // namespace

unsigned long YWindowSystemX11::FindTopLevelWindow(const YX11Window& record) const
{
    // The client window the user sees as the window: under a window manager
    // the ancestor it marked with WM_STATE (never the frame it put around
    // it), else the child of the root.
    Display* display = connection_->GetDisplay();
    const YXID wmState = connection_->GetAtoms().wmState;
    YXID window = record.GetViewWindow();
    YX11ErrorTrap trap(*connection_);
    for (int depth = 0; window && depth < 64; ++depth)
    {
        if (window != record.GetViewWindow() || !record.embedded)
        {
            int count = 0;
            Atom* properties = XListProperties(display, window, &count);
            const bool managed =
                properties && std::find(properties, properties + count, Atom(wmState)) != properties + count;
            if (properties)
                XFree(properties);
            if (managed)
                return window;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
    return 0;
}

void YWindowSystemX11::SetOwnerWindow(YControl& window, YControl* owner)
{
    YX11Window* record = GetRecord(window);
    if (!record || record->embedded || !record->GetViewWindow() || connection_->IsBroken())
        return;
    YX11Window* ownerRecord = owner ? GetRecord(*owner->GetRoot()) : nullptr;
    const YXID ownerWindow = ownerRecord ? FindTopLevelWindow(*ownerRecord) : 0;
    YX11ErrorTrap trap(*connection_);
    if (ownerWindow && ownerWindow != record->GetViewWindow())
        XSetTransientForHint(connection_->GetDisplay(), record->GetViewWindow(), ownerWindow);
    else
        XDeleteProperty(connection_->GetDisplay(), record->GetViewWindow(), XA_WM_TRANSIENT_FOR);
}

void YWindowSystemX11::WatchHostWindow(YX11Window& record)
{
    if (!record.embedded || connection_->IsBroken())
        return;
    Display* display = connection_->GetDisplay();
    YX11ErrorTrap trap(*connection_);
    const YXID previous = record.hostTopLevel;
    const YXID parent = record.GetParentWindow();
    const YXID top = parent ? FindTopLevelWindow(record) : 0;
    record.hostTopLevel = top != parent ? top : 0;
    if (previous && previous != record.hostTopLevel && !IsHostWindowWatched(previous))
        XSelectInput(display, previous, NoEventMask);
    // The host hides its window, not the editor's parent inside it, when it
    // closes the editor's window: both are watched.
    if (record.hostTopLevel)
        XSelectInput(display, record.hostTopLevel, StructureNotifyMask);
    // The windows the editor owns (shown while it was kept detached, or in
    // the host's window before) stand over the host's window it is in now.
    YControl& editor = record.GetWindow();
    std::vector<YControl*> owned;
    connection_->ForEachWindow(
        [&](YXID id, YX11Window& other)
        {
            if (id == other.GetViewWindow() && !other.embedded && other.GetWindow().GetOwnerWindow() == &editor)
                owned.push_back(&other.GetWindow());
        });
    for (YControl* window : owned)
        SetOwnerWindow(*window, &editor);
    FollowHostWindow(record);
}

bool YWindowSystemX11::IsHostWindowWatched(YXID window) const
{
    bool watched = false;
    connection_->ForEachWindow(
        [&](YXID /*id*/, YX11Window& record)
        {
            if (record.embedded && (record.GetParentWindow() == window || record.hostTopLevel == window))
                watched = true;
        });
    return watched;
}

void YWindowSystemX11::HostWindowMapped(YXID window)
{
    std::vector<YX11Window*> following;
    connection_->ForEachWindow(
        [&](YXID id, YX11Window& record)
        {
            if (id == record.GetViewWindow() && record.embedded &&
                (record.GetParentWindow() == window || record.hostTopLevel == window))
                following.push_back(&record);
        });
    for (YX11Window* record : following)
        FollowHostWindow(*record);
}

void YWindowSystemX11::FollowHostWindow(YX11Window& record)
{
    Display* display = connection_->GetDisplay();
    XWindowAttributes attributes{};
    const bool shows = record.GetParentWindow() &&
                       XGetWindowAttributes(display, record.GetParentWindow(), &attributes) &&
                       attributes.map_state == IsViewable;
    if (shows == record.hostShows)
        return;
    record.hostShows = shows;
    const YControl& editor = record.GetWindow();
    connection_->ForEachWindow(
        [&](YXID id, YX11Window& owned)
        {
            if (id != owned.GetViewWindow() || owned.embedded || !IsOwnedBy(owned.GetWindow(), editor))
                return;
            if (!shows && owned.visible && !owned.hiddenWithHost)
            {
                owned.hiddenWithHost = true;
                XUnmapWindow(display, id);
            }
            else if (shows && owned.hiddenWithHost)
            {
                owned.hiddenWithHost = false;
                if (owned.visible)
                    XMapWindow(display, id);
            }
        });
}
