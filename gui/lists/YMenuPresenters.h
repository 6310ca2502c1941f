#pragma once

// The widgets' pop-up menus shown as real pop-up menus: the edit's context
// menu, the tab set's tab menu and the value controls' plain value menus
// become a YMenu, the combo edit's drop-down a YComboEditMenu, each shown
// without blocking at the mouse pointer with the widget as owner. The
// handle a widget keeps owns the menu: dropping it closes the menu without
// a report.

class YPopupMenuPresenter;
class YValueMenuPresenter;

// The presenters (stateless), for the widget services.
YPopupMenuPresenter& GetListPopupMenuPresenter() noexcept;
YValueMenuPresenter& GetListValueMenuPresenter() noexcept;
