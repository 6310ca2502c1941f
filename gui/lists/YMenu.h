#pragma once

#include <cstdint>

#include "gui/lists/YMenuItem.h"
#include "gui/lists/YMenuT.h"

class YXMLItem;

// The menu used throughout the editor (settings, context and value menus,
// the menus of the menu bar). A caller creates it without owner, appends
// rows with AddItem and groups them with AddSeparator, adds a handler to
// the window-closed notify event (GetCloseEvent()) and shows it with
// ShowModalNoWait, the opening control as owner; the handler reads
// GetChosenId() (-1: closed without a choice) and GetChosenRow().
//
// GUI thread only.
class YMenu : public YMenuT<YMenuItem>
{
public:
    // Sub-menus nested deeper than this in a description fail it.
    static constexpr int32_t kMaxXmlNesting = 32;

    explicit YMenu(YControl* owner = nullptr, const YString& identifier = YString());

    // A disabled line between groups of rows; nothing on an empty menu.
    void AddSeparator();
    // The list-box options, then one row per "item" child ("text", "icon"
    // as a standard icon name, "id"); an "item" with "item" children opens
    // an owned sub-menu read from that element the same way.
    void LoadFromXML(YXMLItem& element) override;

private:
    void LoadFromXMLAtDepth(YXMLItem& element, int32_t depth);
};

// The combo edit's drop-down: plain-text rows whose texts the edit takes back.
using YComboEditMenu = YMenuT<YComboEditMenuItem>;
