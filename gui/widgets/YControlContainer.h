#pragma once

#include "gui/control/YControl.h"

// A plain control that only holds children and layouts, with the style's
// default size and layout borders for its type ("control").
//
// Threads: GUI thread only.
class YControlContainer : public YControl
{
public:
    YControlContainer(YControl* parent, const YString& identifier);
};
