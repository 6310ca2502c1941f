#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/values/YContent.h"

class YControl;

// Where value controls show the plain menu of a value's items: the menu
// widget shows it as a pop-up menu at its owner; tests give one that
// records the rows and chooses one. The window manager's widget services
// hold it; without a presenter no menu is shown.
// GUI thread only.
class YValueMenuPresenter
{
public:
    // One row: what it shows (the current item bold and red already) and
    // the item index handed back when it is chosen.
    struct Row
    {
        YContent content;
        int32_t index = 0;
    };
    // The chosen index, or -1 when the menu closed without a choice.
    using ChoiceHandler = std::function<void(int32_t index)>;

    // A menu on the screen; deleting it closes the menu, and its choice
    // handler is not called any more.
    class OpenMenu
    {
    public:
        virtual ~OpenMenu() = default;
    };

    virtual ~YValueMenuPresenter() = default;
    // Shows the rows in the given number of columns (1 or more) without
    // blocking; the handler runs at most once, when the menu closes. May
    // answer null when nothing was shown.
    virtual std::unique_ptr<OpenMenu> Show(YControl& owner, const std::vector<Row>& rows, int32_t columns,
                                           ChoiceHandler onClosed) = 0;
};
