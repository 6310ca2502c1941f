#pragma once

#include <vector>

#include "gui/control/YControl.h"

class YPopupMenuPresenter;
class YValueMenuPresenter;

// What the widget libraries give the controls, filled by the product where
// it assembles the editor and held by the window manager (YWindowsCore), so
// the control core neither links them nor keeps a process-wide registry:
// the GUI description rows of each widget library, registered after the
// layouts' in this order, and the presenters of the widgets' pop-up and
// value menus (not owned). Without rows a description knows the layouts and
// the value types only; without a presenter no such menu is shown. GUI
// thread.
struct YWidgetServices
{
    using XmlRowSet = void (*)(YControl::YXmlLoader& loader);

    std::vector<XmlRowSet> xmlRows;
    YPopupMenuPresenter* popupMenus = nullptr;
    YValueMenuPresenter* valueMenus = nullptr;
};

// The widget services of the library's window manager; empty without one.
const YWidgetServices& CurrentWidgetServices() noexcept;
// The GUI description loader of the library's window manager; without one,
// a loader of the layouts and the value types only.
YControl::YXmlLoader& CurrentXmlLoader();
