// A pop-up menu's life: its window, showing it at the mouse pointer,
// choosing a row, the chain of sub-menus and closing.
#include "gui/lists/YMenuCore.h"

#include "framework/core/YException.h"
#include "gui/control/YListItemFlags.h"
#include "gui/widgets/YScrollBar.h"

YMenuCore::YMenuCore(YControl* owner, const YString& identifier) : YListBoxCore(nullptr, identifier)
{
    CreateWindow(owner, YString(), 0, YPoint{0, 0}, YSize{1, 1}, false);
    SetSelectOnMove(true);
    SetSkipDisabledItems(true);
    // A menu never scrolls: it takes more columns instead.
    GetVScrollBar()->SetVisible(false);
    YControlFlags& flags = EditFlags();
    flags.resizableX = false;
    flags.resizableY = false;
    SetGripWidth(0);
    flags.autoDetectMinimalSize = false;
    flags.moveToScreenCenter = false;
    flags.autoSaveState = false;
    flags.closeWhenInactive = true;
    // Its size is its rows' (never what an earlier showing needed).
    flags.exactWidth = true;
    flags.exactHeight = true;
    SetCaptionButtonSet(1); // no help button
    SetControlType(YControlType::Menu);
    SetCaptionType(YCaptionType::None);
    SetDefaultSizeByStyle();
    OnSelectionChange.AddHandler(this, &YMenuCore::OnCurrentRowChanged);
}

YMenuCore::~YMenuCore() = default;

void YMenuCore::LeaveChain() noexcept
{
    YGuardedVoid("YMenuCore::LeaveChain", [this] { OpenSubMenu(nullptr, -1); });
    if (parentMenu_ && parentMenu_->openedSubMenu_ == this)
        parentMenu_->openedSubMenu_ = nullptr;
    parentMenu_ = nullptr;
}

YMenuCore& YMenuCore::GetRootMenu() noexcept
{
    YMenuCore* menu = this;
    while (menu->parentMenu_)
        menu = menu->parentMenu_;
    return *menu;
}

void YMenuCore::ForgetOutcome() noexcept
{
    ClearChosenRow();
    chosenId_ = -1;
}

void YMenuCore::PrepareForOwnerControl(YControl* owner) noexcept
{
    ForgetOutcome();
    parentMenu_ = nullptr;
    ownerControl_ = owner;
}

// ---- Showing ----------------------------------------------------------------------

void YMenuCore::PrepareShow(YControl* owner)
{
    if (owner && owner != CurrentOwner())
        InheritStyle(*owner);
    OpenSubMenu(nullptr, -1);
    ComputeSizeFromLayouts();
    MoveIntoScreen(GetScreenMousePosition());
    ForgetOutcome();
    ownerControl_ = nullptr;
    parentMenu_ = nullptr;
}

YModalValue YMenuCore::ShowModal(YControl* owner)
{
    PrepareShow(owner);
    YControl::ShowModal(owner);
    OpenSubMenu(nullptr, -1);
    // The control core's own modal result is not used.
    return chosenId_ != -1 ? YModalValue::Ok : YModalValue::Cancel;
}

void YMenuCore::ShowModalNoWait(YControl* owner)
{
    PrepareShow(owner);
    YControl::ShowModalNoWait(owner);
}

void YMenuCore::ComputeSizeFromLayouts()
{
    PerformLayout();
    // The window is as large as its rows need, never smaller: a size the
    // platform reports late (the one it had before) is not taken over.
    SetMinimalSizeValue(GetSize());
}

bool YMenuCore::OnClose()
{
    // However the window closed (also by a press in its owner's window),
    // its sub-menus go with it.
    OpenSubMenu(nullptr, -1);
    return YListBoxCore::OnClose();
}

// ---- Choosing and closing -------------------------------------------------------------

void YMenuCore::ChooseCurrent()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t current = GetCurrentIndex();
    if (!IsValidIndex(current))
        return;
    if (GetRowSubMenu(current))
    {
        OpenSubMenuOfRow(current);
        return;
    }
    if (!HasAnyFlag(GetItemFlagsAt(current), YListItemFlag::Enabled))
        return;
    YMenuCore& root = GetRootMenu();
    root.TakeChosenRow(*this, current);
    PostRowEvent(current);
    root.chosenId_ = GetRowId(current);
    root.CloseMenu(YModalValue::Ok);
}

void YMenuCore::CloseMenu(YModalValue result)
{
    OpenSubMenu(nullptr, -1);
    if (ownerControl_)
    {
        YControlMessage message;
        message.kind = YMessageKind::MenuClosed;
        message.window = this;
        message.flag = uint8_t(result);
        ownerControl_->DispatchMessage(message);
        return;
    }
    CloseWindow(result);
}

void YMenuCore::CloseOnDeactivate(const YControl* newlyActive)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YMenuCore& root = GetRootMenu();
    if (root.ownerControl_ || IsInChain(newlyActive))
        return;
    chosenId_ = -1;
    root.CloseMenu(YModalValue::Cancel);
}

bool YMenuCore::IsInChain(const YControl* window) const noexcept
{
    if (!window)
        return false;
    for (const YMenuCore* menu = openedSubMenu_; menu; menu = menu->openedSubMenu_)
        if (menu == window)
            return true;
    for (const YMenuCore* menu = parentMenu_; menu; menu = menu->parentMenu_)
        if (menu == window)
            return true;
    return false;
}

// ---- Sub-menus -----------------------------------------------------------------------------

void YMenuCore::OnCurrentRowChanged(const YOnNotifyParams& /*params*/)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The notification may come after the menu closed: it opens nothing then.
    if (IsWindowVisible())
        OpenSubMenuOfRow(GetCurrentIndex());
}

void YMenuCore::OpenSubMenuOfRow(int32_t row)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!IsValidIndex(row))
        return;
    OpenSubMenu(HasAnyFlag(GetItemFlagsAt(row), YListItemFlag::Enabled) ? GetRowSubMenu(row) : nullptr, row);
}

void YMenuCore::OpenSubMenu(YMenuCore* subMenu, int32_t row)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (subMenu == openedSubMenu_)
        return;
    // A menu of the chain above never opens again below it: the chain
    // would run in a circle.
    for (const YMenuCore* menu = this; menu && subMenu; menu = menu->parentMenu_)
        if (menu == subMenu)
            subMenu = nullptr;
    for (YMenuCore* menu = openedSubMenu_; menu;)
    {
        YMenuCore* below = menu->openedSubMenu_;
        menu->HideWindow();
        menu->openedSubMenu_ = nullptr;
        menu->parentMenu_ = nullptr;
        menu = below;
    }
    openedSubMenu_ = subMenu;
    if (!subMenu)
        return;
    subMenu->InheritStyle(*this);
    subMenu->ComputeSizeFromLayouts();
    const YPoint at = GetPosition();
    const YRect rowRect = GetItemRect(row);
    // Beside this menu, level with the row; never flipped to the left.
    subMenu->MoveIntoScreen(YPoint{at.x + GetDisplayedSize().width, at.y + (rowRect.IsEmpty() ? 0 : rowRect.top)});
    subMenu->ForgetOutcome();
    subMenu->openedSubMenu_ = nullptr;
    subMenu->parentMenu_ = this;
    subMenu->ShowWindow();
    // The keyboard stays here until Right is pressed or the sub-menu clicked.
    ActivateWindow();
}
