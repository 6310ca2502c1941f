/*
 * Turns a widget's rows into a pop-up menu and hands the user's choice back through a callback. A
 * presenter builds the menu, and the Show template wraps it in a ShownMenu handle, hooks its close
 * event and opens it without waiting. On closing, ShownMenu runs a lambda that reads the choice
 * from the menu and passes it to the widget's handler. That lambda holds a plain pointer to the
 * menu, so it may run only while the handle lives.
 */
#include "gui/lists/YMenuPresenters.h"

#include <functional>
#include <memory>
#include <utility>

#include "framework/core/YEventTarget.h"
#include "gui/lists/YMenu.h"
#include "gui/widgets/YComboEdit.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YValueMenu.h"

namespace
{
// A menu on the screen for a widget, which owns this handle: the handler
// runs once, when the menu's window-closed notification is delivered;
// deleting the handle deletes the menu, and its pending report with it.
template <class Handle>
class ShownMenu final : public Handle, public YEventTarget
{
public:
    ShownMenu(std::unique_ptr<YMenuCore> menu, std::function<void()> onClosed)
        : menu_(std::move(menu)), onClosed_(std::move(onClosed))
    {
        menu_->GetCloseEvent().AddHandler(this, &ShownMenu::OnClosed);
    }
    // Deletes the menu while onClosed_ still exists; left to member order, onClosed_, declared
    // after menu_, would be destroyed first.
    ~ShownMenu() override { menu_.reset(); }

    void OnClosed(const YOnNotifyParams& /*params*/)
    {
        // Moved to a local because the handler may make the widget drop this handle, which would
        // destroy onClosed_ while it runs. No member is touched after the call, and a second
        // notification finds onClosed_ empty.
        std::function<void()> handler = std::move(onClosed_);
        onClosed_ = nullptr;
        if (handler)
            handler();
    }

private:
    std::unique_ptr<YMenuCore> menu_;
    std::function<void()> onClosed_;
};

template <class Handle>
std::unique_ptr<Handle> Show(YControl& owner, std::unique_ptr<YMenuCore> menu, std::function<void()> onClosed)
{
    // Taken before the move below leaves menu null. The handle is built before the menu is shown,
    // so its close handler is already in place.
    YMenuCore& shown = *menu;
    auto handle = std::make_unique<ShownMenu<Handle>>(std::move(menu), std::move(onClosed));
    shown.ShowModalNoWait(&owner);
    return handle;
}

// The combo edit's drop-down reports the chosen row's place among its texts.
std::unique_ptr<YOpenPopupMenu> ShowDropDown(YComboEdit& owner, const std::vector<YPopupMenuRow>& rows,
                                             YPopupMenuPresenter::ChoiceHandler onClosed)
{
    auto menu = std::make_unique<YComboEditMenu>(nullptr, YString());
    for (const YPopupMenuRow& row : rows)
        menu->AddItem(std::make_unique<YComboEditMenuItem>(row.text));
    YComboEditMenu* dropDown = menu.get();
    return Show<YOpenPopupMenu>(
        owner, std::move(menu),
        [dropDown, onClosed = std::move(onClosed)]
        {
            YComboEditMenuItem* chosen = dropDown->GetChosenRow();
            // Every row has the id 0, so the row's place is looked up instead: the third text
            // gives 2, no choice gives -1. The menu is read before onClosed runs, which may delete
            // it.
            onClosed(dropDown->GetChosenId() >= 0 && chosen ? dropDown->GetItemList()->IndexOf(chosen) : -1);
        });
}

class PopupMenuPresenter final : public YPopupMenuPresenter
{
public:
    std::unique_ptr<YOpenPopupMenu> Show(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                         ChoiceHandler onClosed) override
    {
        return ShowInColumns(owner, rows, 1, std::move(onClosed));
    }
    std::unique_ptr<YOpenPopupMenu> ShowInColumns(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                                  int32_t columns, ChoiceHandler onClosed) override
    {
        if (auto* combo = dynamic_cast<YComboEdit*>(&owner))
            return ShowDropDown(*combo, rows, std::move(onClosed));
        auto menu = std::make_unique<YMenu>();
        for (const YPopupMenuRow& row : rows)
        {
            if (row.separator)
            {
                menu->AddSeparator();
                continue;
            }
            // An image wins over a description, and a description over plain text, so a row with
            // an image shows neither its description nor its icon. The bitmap is borrowed and must
            // outlive the menu.
            std::unique_ptr<YMenuItem> item =
                row.image                    ? YMenuItem::YMenuItemBitmap(row.text, *row.image, row.id)
                : !row.description.IsEmpty() ? std::make_unique<YMenuItem>(row.text, row.description, row.icon, row.id)
                                             : YMenuItem::YMenuItemText(row.text, row.icon, row.id);
            item->SetEnabled(row.enabled);
            menu->AddItem(std::move(item));
        }
        menu->SetColumnCount(columns);
        YMenu* shown = menu.get();
        // The leading :: is needed because the member Show hides the template of that name.
        return ::Show<YOpenPopupMenu>(owner, std::move(menu),
                                      [shown, onClosed = std::move(onClosed)]
                                      { onClosed(int32_t(shown->GetChosenId())); });
    }
};

class ValueMenuPresenter final : public YValueMenuPresenter
{
public:
    std::unique_ptr<OpenMenu> Show(YControl& owner, const std::vector<Row>& rows, int32_t columns,
                                   ChoiceHandler onClosed) override
    {
        auto menu = std::make_unique<YMenu>();
        // row.index becomes the menu id, so that is what the handler gets back, not the row's
        // place.
        for (const Row& row : rows)
            menu->AddItem(YMenuItem::YMenuItemContent(row.content, row.index));
        menu->SetColumnCount(columns);
        YMenu* shown = menu.get();
        return ::Show<OpenMenu>(owner, std::move(menu),
                                [shown, onClosed = std::move(onClosed)] { onClosed(int32_t(shown->GetChosenId())); });
    }
};
} // namespace

YPopupMenuPresenter& GetListPopupMenuPresenter() noexcept
{
    static PopupMenuPresenter presenter;
    return presenter;
}

YValueMenuPresenter& GetListValueMenuPresenter() noexcept
{
    static ValueMenuPresenter presenter;
    return presenter;
}
