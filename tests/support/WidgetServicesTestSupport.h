#pragma once

// The widget services of the live window manager, changed the way a test
// needs them: the rows of a widget library added, a menu presenter swapped.
#include <stdexcept>
#include <utility>
#include <vector>

#include "gui/control/YWindowsCore.h"

inline YWindowsCore& LiveWindowManager()
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (!manager)
        throw std::logic_error("the test has no window manager for its widget services");
    return *manager;
}

// Adds the rows to the descriptions the live window manager loads (once).
inline void AddXmlRows(YWidgetServices::XmlRowSet rows)
{
    YWindowsCore& manager = LiveWindowManager();
    YWidgetServices services = manager.GetWidgetServices();
    for (const YWidgetServices::XmlRowSet added : services.xmlRows)
        if (added == rows)
            return;
    services.xmlRows.push_back(rows);
    manager.SetWidgetServices(services);
}

// Gives the live window manager the presenter and answers the one it had;
// without a window manager (it went first) nothing is given.
template <class Presenter>
Presenter* SwapMenuPresenter(Presenter* YWidgetServices::*which, Presenter* presenter)
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    if (!manager)
        return nullptr;
    YWidgetServices services = manager->GetWidgetServices();
    Presenter* previous = std::exchange(services.*which, presenter);
    manager->SetWidgetServices(services);
    return previous;
}
inline YPopupMenuPresenter* SwapPopupMenus(YPopupMenuPresenter* presenter)
{
    LiveWindowManager();
    return SwapMenuPresenter(&YWidgetServices::popupMenus, presenter);
}
inline YValueMenuPresenter* SwapValueMenus(YValueMenuPresenter* presenter)
{
    LiveWindowManager();
    return SwapMenuPresenter(&YWidgetServices::valueMenus, presenter);
}
// Gives the previous presenter back at the end of a test, when the window
// manager is still there.
inline void RestorePopupMenus(YPopupMenuPresenter* previous)
{
    SwapMenuPresenter(&YWidgetServices::popupMenus, previous);
}
inline void RestoreValueMenus(YValueMenuPresenter* previous)
{
    SwapMenuPresenter(&YWidgetServices::valueMenus, previous);
}

// A window manager without a window system, live for one test or one
// suite, whose descriptions load with the rows; the previous one comes back
// at its end.
class DescriptionManager
{
public:
    explicit DescriptionManager(std::vector<YWidgetServices::XmlRowSet> rows) : previous_(YWindowsCore::GetInstance())
    {
        YWidgetServices services;
        services.xmlRows = std::move(rows);
        manager_.SetWidgetServices(services);
        YWindowsCore::SetInstance(&manager_);
    }
    ~DescriptionManager() { YWindowsCore::SetInstance(previous_); }
    DescriptionManager(const DescriptionManager&) = delete;
    DescriptionManager& operator=(const DescriptionManager&) = delete;

private:
    YWindowsCore* previous_;
    YWindowsCore manager_;
};
