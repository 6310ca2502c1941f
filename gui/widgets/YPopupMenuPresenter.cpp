/*
 * Hands a widget's menu request on to the presenter registered in the current widget services, so
 * that the widget need not know how a menu gets on the screen.
 */
#include "gui/widgets/YPopupMenuPresenter.h"

#include <utility>

#include "gui/control/YWidgetServices.h"

std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                              YPopupMenuPresenter::ChoiceHandler onClosed)
{
    YPopupMenuPresenter* presenter = CurrentWidgetServices().popupMenus;
    // The handler is dropped uncalled here, so a caller must take null as no menu and not wait for
    // a choice.
    if (!presenter)
        return nullptr;
    return presenter->Show(owner, rows, std::move(onClosed));
}

std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows, int32_t columns,
                                              YPopupMenuPresenter::ChoiceHandler onClosed)
{
    YPopupMenuPresenter* presenter = CurrentWidgetServices().popupMenus;
    if (!presenter)
        return nullptr;
    return presenter->ShowInColumns(owner, rows, columns, std::move(onClosed));
}
