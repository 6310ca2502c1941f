#pragma once

#include "framework/core/YObject.h"
#include "gui/drawing/YRect.h"

class YControl;

// A window's painting strategy, owned by the window's root control. The
// control core tells it when a control moved and when a control's data is to
// be dropped; the painting itself belongs to the paint dispatch. GUI thread.
class YRenderer : public YObject
{
public:
    // The control was placed anew; the rectangle is the area it paints, in
    // its own coordinates.
    virtual void OnControlMoved(YControl& /*control*/, const YRect& /*paintRect*/) {}
    // Forget whatever is kept for the control (a cache, a surface).
    virtual void ReleaseControl(YControl& /*control*/) {}
};
