#pragma once

#include "gui/control/YWindow.h"
#include "gui/meters/YMeters.h"

// The window that arranges the time graphs: time scale and its detection,
// the two level axes, static mode, the processing of hidden graphs, and per
// graph its visibility, colour and opacity, with group buttons. It edits
// the block's settings directly. GUI thread; histories are cleared or
// restarted under the processing lock.
class YMetersTimeGraphSettings : public YWindow
{
public:
    YMetersTimeGraphSettings(YControl* parent, YMeters& meters);

private:
    YMeters& meters_;
};
