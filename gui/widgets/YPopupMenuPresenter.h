#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/YString.h"
#include "gui/control/content/YGuiEnumerations.h"

class YBitmap;
class YControl;

// One row of a pop-up menu as a widget asks for it: the text shown as given
// (the widget translated it), a standard icon or -1, the id handed back when
// the row is chosen, and whether it can be chosen; or a separator.
struct YPopupMenuRow
{
    YString text;
    YStdIcon icon = -1;
    int32_t id = 0;
    bool enabled = true;
    // An image of the caller's in place of the icon; it outlives the menu.
    const YBitmap* image = nullptr;
    // Shown under the text, which is then bold; empty: the text alone.
    YString description{};
    // A line between groups of rows, never chosen; the other fields are not shown.
    bool separator{};

    static YPopupMenuRow Separator() { return YPopupMenuRow{YString(), -1, -1, false, nullptr, YString(), true}; }
};

// A pop-up menu on the screen. Deleting it closes the menu, and its choice
// handler is not called any more.
class YOpenPopupMenu
{
public:
    virtual ~YOpenPopupMenu() = default;
};

// Where the widgets' pop-up menus go (the edit's context menu, the combo
// edit's drop-down): the menu widget shows them as pop-up windows placed at
// their owner; tests give one that records the rows and picks one. The
// window manager's widget services hold it. The
// widgets keep the handle as the menu they own. Without a presenter no menu
// is shown. GUI thread only.
class YPopupMenuPresenter
{
public:
    // The chosen row's id, or -1 when the menu closed without a choice.
    using ChoiceHandler = std::function<void(int32_t id)>;

    virtual ~YPopupMenuPresenter() = default;
    // Shows the rows without blocking; the handler runs at most once, when
    // the menu closes. May answer null when nothing was shown.
    virtual std::unique_ptr<YOpenPopupMenu> Show(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                                 ChoiceHandler onClosed) = 0;
    // The same, the rows laid out across that many columns (row after row);
    // a presenter without columns shows them in one.
    virtual std::unique_ptr<YOpenPopupMenu> ShowInColumns(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                                          int32_t /*columns*/, ChoiceHandler onClosed)
    {
        return Show(owner, rows, std::move(onClosed));
    }
};

// Shows the rows through the window manager's presenter (in columns, when
// given); null without one.
std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                              YPopupMenuPresenter::ChoiceHandler onClosed);
std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows, int32_t columns,
                                              YPopupMenuPresenter::ChoiceHandler onClosed);
