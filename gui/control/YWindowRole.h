#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/YERWLock.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YRenderer.h"
#include "gui/control/content/YGuiEnumerations.h"

class YControl;
class YStyle;

// What only a top-level window keeps. Its root control owns the record from
// the first time it needs one (it becomes a window, or is given a style, a
// renderer, the focus, an owner...); the controls inside a window carry none
// of it. GUI thread only, under the window's lock like its control.
struct YWindowRole
{
    YStyle* style = nullptr; // not owned
    std::unique_ptr<YRenderer> renderer;
    YControl* focusedControl = nullptr;
    std::vector<std::unique_ptr<YControlLink>> defaultReceivers;
    YModalValue modalResult = YModalValue::None;
    // Owned windows are closed, not deleted, with their owner.
    YControlLink ownerWindow;
    std::vector<YControl*> ownedWindows;
    // Window move and resize by the mouse.
    int8_t gripWidth = 6;
    YWindowEdge resizeEdge = YWindowEdge::None;
    int32_t track[4] = {0, 0, 0, 0};
    std::unique_ptr<YERWLock> windowLock;
};
