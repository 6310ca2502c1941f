// How a pop-up menu answers the keyboard, the mouse and the loss of
// activation; everything it leaves alone goes to the list box.
#include "gui/control/YListItemFlags.h"
#include "gui/lists/YMenuCore.h"

namespace
{
// Keys the menu answers itself. Other keys, such as those that move along the rows, fall through
// to the list box.
bool IsMenuKey(uint32_t key) noexcept
{
    switch (key)
    {
    case YKeyCode::Return:
    case YKeyCode::Space:
    case YKeyCode::Escape:
    case YKeyCode::Left:
    case YKeyCode::Right:
        return true;
    default:
        return false;
    }
}
} // namespace

int32_t YMenuCore::ProcessMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::KeyDown:
        if (IsMenuKey(message.key))
            return ProcessKeyDown(message);
        break;
    case YMessageKind::KeyUp:
        // The release of a menu key is swallowed, so the list box never sees a release whose press
        // it was not given.
        if (IsMenuKey(message.key))
            return 1;
        break;
    case YMessageKind::Activation:
        // Flag 0 means the window lost activation. A menu that already has a modal result is on
        // its way out and is not closed a second time.
        if (message.flag == 0 && GetModalResult() == YModalValue::None && Flags().closeWhenInactive)
        {
            CloseOnDeactivate(message.window);
            return 1;
        }
        break;
    default:
        break;
    }
    return YListBoxCore::ProcessMessage(message);
}

int32_t YMenuCore::ProcessKeyDown(const YControlMessage& message)
{
    switch (message.key)
    {
    case YKeyCode::Return:
    case YKeyCode::Space:
        ChooseCurrent();
        return 1;
    case YKeyCode::Escape:
        chosenId_ = -1;
        // Escape closes the whole chain from the root, even when pressed in a sub-menu; Left gives
        // up one level only.
        GetRootMenu().CloseMenu(YModalValue::Cancel);
        return 1;
    case YKeyCode::Left:
        if (parentMenu_)
            StepBackToParent();
        else
            PassToOwnerControl(message);
        return 1;
    default: // Right
        StepIntoSubMenu(message);
        return 1;
    }
}

// The parent is activated while both links still stand, so a loss of activation handled meanwhile
// finds it in the chain and closes nothing. Only then are the links cut and this menu hidden with
// its sub-menus.
void YMenuCore::StepBackToParent()
{
    YMenuCore& parent = *parentMenu_;
    parent.ActivateWindow();
    parent.openedSubMenu_ = nullptr;
    parentMenu_ = nullptr;
    OpenSubMenu(nullptr, -1);
    HideWindow();
}

void YMenuCore::StepIntoSubMenu(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t current = GetCurrentIndex();
    YMenuCore* subMenu = IsValidIndex(current) ? GetRowSubMenu(current) : nullptr;
    if (!subMenu)
    {
        PassToOwnerControl(message);
        return;
    }
    // A disabled row opens nothing and closes what was open; the key does not reach the menu bar
    // either.
    if (!HasAnyFlag(GetItemFlagsAt(current), YListItemFlag::Enabled))
    {
        OpenSubMenu(nullptr, current);
        return;
    }
    OpenSubMenuOfRow(current);
    // OpenSubMenu refuses a menu from the chain above, and when it shows one it activates this
    // window again. Hence the check, and the activation afterwards.
    if (openedSubMenu_ == subMenu)
        subMenu->ActivateWindow();
}

int32_t YMenuCore::PassToOwnerControl(const YControlMessage& message)
{
    // The menu bar steps to its neighbouring entry.
    YMenuCore& root = GetRootMenu();
    // Right on a plain row of a sub-menu ends here with 0; the bar hears only from the root it
    // opened.
    if (&root != this || !ownerControl_)
        return 0;
    return ForwardMessageToControl(*this, *ownerControl_, message);
}

void YMenuCore::SelectByInput(const YControlMessage& message, int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The list box step comes first because ChooseCurrent works on the current row, not on the
    // index passed in.
    YListBoxCore::SelectByInput(message, index);
    if (message.kind == YMessageKind::LeftUp)
        ChooseCurrent();
}

YStdCursor YMenuCore::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return GetCount() > 0 ? YStdCursor::Link : YStdCursor::No;
}
