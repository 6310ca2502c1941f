// The tab set's input: clicks, keys, hovering, the tab menu and the pop-up
// windows that show a tab's page on their own.
#include "framework/core/YString.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YTabSet.h"

// A change of tab is what triggers the repaint: moving the pointer within one tab returns before
// Invalidate. The write lock spans the comparison as well as the store, and -1 stands for no tab.
void YTabSet::SetHoveredTab(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (index == hoveredTab_)
        return;
    hoveredTab_ = index;
    Invalidate();
}

// A plain press selects the tab. With ctrl, a tab that has a page toggles its pop-up window
// instead, open or closed by whether popupWindow_ is set. A tab without a page has nothing to show
// on its own, so ctrl is ignored there and the tab is selected.
void YTabSet::OnLeftPress(YPoint point, bool ctrl)
{
    const int32_t index = TabAtPoint(point);
    if (index < 0)
        return;
    Button& tab = *tabs_[size_t(index)];
    if (!ctrl || !tab.page_)
        SetSelected(YIntLink::Value(index), true);
    else if (tab.popupWindow_)
        CloseTabPopup(index);
    else
        ShowTabPopup(index);
}

// Cases that return 1 keep the message from the base class; those that break still pass through
// YControl::ProcessMessage at the end.
int32_t YTabSet::ProcessMessage(const YControlMessage& message)
{
    const YPoint point = GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        if (!RectContainsPoint(GetClientRect(), point))
            break;
        OnLeftPress(point, message.modifiers & YModifier::Command);
        // The tab is looked up again after the press, so the highlight follows whatever layout the
        // press has left.
        SetHoveredTab(TabAtPoint(point));
        return 1;
    case YMessageKind::MouseMove:
        SetHoveredTab(TabAtPoint(point));
        return 1;
    case YMessageKind::MouseLeave:
        // No tab stays highlighted once the pointer has gone.
        SetHoveredTab(-1);
        break;
    case YMessageKind::RightUp:
        // With all tabs fitted, the right button opens the pop-up of the tab under the pointer;
        // otherwise it lists all the tabs in a menu. Both wait for the release, and the press
        // itself is merely consumed.
        if (fitAllButtons_)
        {
            if (const int32_t index = TabAtPoint(point); index >= 0)
                ShowTabPopup(index);
        }
        else
            ShowTabMenu();
        return 1;
    case YMessageKind::RightDown:
        return 1;
    case YMessageKind::KeyDown:
        if (message.key == YKeyCode::Right || message.key == YKeyCode::Left)
        {
            // Selection stops at the ends instead of wrapping: with three tabs, Right on index 2
            // changes nothing. The key still counts as handled.
            const int32_t selected = GetSelected();
            if (message.key == YKeyCode::Right && selected < GetTabCount() - 1)
                SetSelected(YIntLink::Value(selected + 1), true);
            else if (message.key == YKeyCode::Left && selected > 0)
                SetSelected(YIntLink::Value(selected - 1), true);
            return 1;
        }
        break;
    case YMessageKind::KeyUp:
        if (message.key == YKeyCode::Right || message.key == YKeyCode::Left)
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

// A key press posts the page's shortcut to its handlers. The release just asks whether the same
// shortcut matches and swallows it, so the handlers run once per press and the release does not
// reach the base class. An unmatched key goes on to YControl.
int32_t YTabSet::PreProcessMessage(YControl* child, const YControlMessage& message)
{
    // The selected page's shortcuts work while the tab set has the focus.
    if ((message.kind == YMessageKind::KeyDown || message.kind == YMessageKind::KeyUp) && !tabs_.empty())
        if (YControl* page = tabs_[size_t(GetSelected())]->page_; page && page->GetEventsIfMade())
        {
            YOnKeyboardShortcut& shortcuts = page->GetEventsIfMade()->keyboardShortcut;
            // Mouse button bits are masked out, so a held button does not keep a shortcut from
            // matching.
            const uint8_t modifiers = uint8_t(message.modifiers & ~YModifier::Buttons);
            if (message.kind == YMessageKind::KeyUp)
            {
                if (shortcuts.Matches(message.key, modifiers, 0))
                    return 1;
            }
            else
            {
                // The handlers learn that the tab set passed the key on.
                YOnKeyboardShortcutParams params;
                params.sender = this;
                params.key = message.key;
                params.modifiers = modifiers;
                params.x = message.x;
                params.y = message.y;
                if (shortcuts.Post(GetGlobalEventProcessor(), params))
                    return 1;
            }
        }
    return YControl::PreProcessMessage(child, message);
}

YStdCursor YTabSet::GetCursorAt(YPoint point, YCursor*& cursor)
{
    if (TabAtPoint(point) >= 0)
        return YStdCursor::Link;
    return YControl::GetCursorAt(point, cursor);
}

void YTabSet::ShowTabMenu()
{
    tabMenu_.reset();
    std::vector<YPopupMenuRow> rows;
    {
        // The read lock covers collecting the rows and is released before the menu is shown.
        YWindowLockGuard lock(*this, YERWLock::kRead);
        for (int32_t i = 0; i < GetTabCount(); ++i)
        {
            // The row shows the tab's caption: its text and its picture.
            YContent& caption = tabs_[size_t(i)]->caption_;
            const YContentData& data = YContentData::Of(caption);
            YPopupMenuRow row;
            row.text = caption.GetText();
            row.icon = data.GetStdIcon();
            row.image = data.GetBitmap();
            // The row id is the tab index, which OnTabMenuChosen receives back.
            row.id = i;
            rows.push_back(row);
        }
    }
    tabMenu_ = ShowPopupMenu(*this, rows, [this](int32_t id) { OnTabMenuChosen(id); });
}

// Unlike a press or an arrow key, this passes false to SetSelected and sends the notification
// itself. A negative id selects nothing and notifies nobody.
void YTabSet::OnTabMenuChosen(int32_t index)
{
    if (index < 0)
        return;
    SetSelected(YIntLink::Value(index), false);
    // Also when the tab was selected already.
    FireNotify();
}

// Moves the children of the tab's page into a container in a window of their own; CloseTabPopup
// moves them back. The page control itself stays in the tab set. If the window already exists it
// is brought forward, so a tab has at most one.
void YTabSet::ShowTabPopup(int32_t index)
{
    if (!popupsAllowed_ || index < 0 || index >= GetTabCount())
        return;
    Button& tab = *tabs_[size_t(index)];
    YControl* page = tab.page_;
    if (!page)
        return;
    if (YWindow* window = tab.popupWindow_.get())
    {
        window->Update();
        window->ShowWindow();
        window->ActivateWindow();
        return;
    }
    // The index makes the name differ between tabs: a tab set named Main gives TabPopupMain2 for
    // index 2.
    YString identifier = "TabPopup";
    identifier.Append(GetIdentifier());
    identifier.Append(YString::FromInteger(index));
    auto window = std::make_unique<YWindow>(this, identifier, tab.caption_.GetText(), 0);
    window->SetCaptionContent(tab.caption_);
    window->EditFlags().saveSubControlState = false;
    auto* container = &window->Make<YContainer>("PopupContainer");
    window->SetClientControl(container);
    page->MoveChildrenTo(container, true);
    page->Update();
    // The window's event dies with it, so a closing delivered later finds it.
    window->GetCloseEvent().AddHandler(this, [this, index](const YOnNotifyParams&) { CloseTabPopup(index); });
    tab.popupContainer_ = container;
    tab.popupWindow_ = std::move(window);
    tab.popupWindow_->ShowWindow();
}

// A repeated call finds popupWindow_ empty and returns, so the close event and a ctrl press may
// both lead here.
void YTabSet::CloseTabPopup(int32_t index)
{
    if (!popupsAllowed_ || index < 0 || index >= GetTabCount())
        return;
    Button& tab = *tabs_[size_t(index)];
    if (!tab.page_ || !tab.popupWindow_)
        return;
    tab.popupWindow_->CloseWindowTree();
    // The children have to leave before the window is reset, because their container was made
    // inside that window.
    tab.popupContainer_->MoveChildrenTo(tab.page_, true);
    tab.popupContainer_ = nullptr;
    tab.popupWindow_.reset();
}
