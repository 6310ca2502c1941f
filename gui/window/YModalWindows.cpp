/*
 * Finds the modal window that blocks a control and closes windows with a result. The search climbs
 * from the control's root to an owner, then descends through owned windows, starting again from
 * each modal window found. A running modal window known to the manager answers at once and skips
 * both walks.
 */
#include "gui/window/YModalWindows.h"

#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"

namespace
{
bool IsShownModal(const YControl& window) noexcept
{
    return window.Flags().modal && window.Flags().shown;
}

// Repeatedly the first shown modal window owned by the last one found.
YControl* FindInnermostModalWindow(const YControl& start)
{
    YControl* innermost = nullptr;
    // If the start owns modal A and A owns modal B, the rounds find A, then B, then null, and B is
    // the answer.
    for (YControl* found = FindShownModalOwnedWindow(start); found; found = FindShownModalOwnedWindow(*found))
    {
        if (found == innermost)
            break;
        innermost = found;
    }
    return innermost;
}
} // namespace

YControl* FindShownModalOwnedWindow(const YControl& window)
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (!manager || window.GetOwnedWindowCount() == 0)
        return nullptr;
    YArray<YControl*>& windows = manager->GetWindows();
    for (int32_t i = 0; i < windows.Count(); ++i)
    {
        YControl* owned = windows[i];
        if (owned == &window || owned->GetOwnerWindow() != &window)
            continue;
        if (IsShownModal(*owned))
            return owned;
        // An owned window that is hidden or not modal is still searched, since it may itself own a
        // shown modal window.
        if (YControl* deeper = FindShownModalOwnedWindow(*owned))
            return deeper;
    }
    return nullptr;
}

YControl* FindActiveModalWindow(const YControl& control)
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (manager && manager->modalWindow)
        return manager->modalWindow;
    const YControl* start = control.GetRoot();
    // Owner chains are short; the bound only keeps a broken one from looping.
    for (int32_t step = 0; step < 256 && !start->Flags().modal && start->GetOwnerWindow(); ++step)
        start = start->GetOwnerWindow();
    return FindInnermostModalWindow(*start);
}

void CloseWindowWithResult(YControl& window, int32_t result)
{
    // A blocking modal window is not closed here: its loop is told to end, and the function
    // returns without CloseAndNotify.
    if (window.Flags().modal && !window.Flags().nonBlockingModal)
    {
        if (YWindowSystem* system = YControl::GetWindowSystem(); system && window.Flags().window)
            system->EndModal(window, result);
        return;
    }
    if (window.Flags().modal)
        window.SetModalResult(result);
    window.CloseAndNotify();
}
