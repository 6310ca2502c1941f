#pragma once

#include "gui/control/YControl.h"

// A pop-up window of menu rows: the side layouts added to it are its rows,
// and a button with a modal value in it closes it with that value. Shown
// without a loop of its own, it opens at the mouse (YControl::PlaceAtMouse). The least the
// value controls need of the graph library's menu window. Threads: GUI
// thread only.
class YWindowMenu : public YControl
{
public:
    // A hidden free window without a caption, owned by the owner's window.
    YWindowMenu(YControl* owner, const YString& identifier);

    void ShowModalNoWait(YControl* owner) override;
};
