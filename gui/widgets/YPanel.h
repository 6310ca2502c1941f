#pragma once

#include "gui/control/YControl.h"

// A control that holds other controls: as a panel it has the style's panel
// look (type "panel"); otherwise it is an invisible group (type "empty")
// that takes its help from its parent and counts as a plain container for
// the help display. Neither takes the focus; both show their parent's
// cursor and are not repainted for focus, press or hover.
//
// Threads: GUI thread only.
class YPanel : public YControl
{
public:
    YPanel(YControl* parent, const YString& identifier, bool asPanel);
    // A change inside the group is the group's change notification.
    void NotifyHook() override { FireNotify(); }
};

// An invisible group of controls: a panel built without the panel look.
class YContainer : public YPanel
{
public:
    YContainer(YControl* parent, const YString& identifier) : YPanel(parent, identifier, false) {}
};
