#pragma once

#include "gui/control/YControl.h"

// An empty control that only takes room: its minimal client size is the
// size it was given, and it does not stretch in a layout.
//
// Threads: GUI thread only.
class YSpacer : public YControl
{
public:
    YSpacer(YControl* parent, const YString& identifier, YSize size);
};
