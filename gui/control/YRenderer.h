#pragma once

#include "framework/core/YObject.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YRect.h"

class YControl;

// A window's painting strategy, owned by the window's root control: it
// records what a control must repaint and paints a control through a drawer
// when the paint dispatch asks. Renderers are deleted through this base. Rectangles are in the
// control's own coordinates, inclusive. GUI thread only; NeedsPaint runs
// under the paint lock.
class YRenderer : public YObject
{
public:
    ~YRenderer() override = default;

    // The control was placed anew.
    virtual void OnControlMoved(YControl& /*control*/) {}
    // Records an invalid rectangle; true when it added something that was
    // not invalid yet.
    virtual bool NeedsPaint(YControl& control, const YRect& rect) = 0;
    // Paints the part of the control inside the rectangle.
    virtual void Paint(YControl& control, const YRect& rect) = 0;
    // Forgets the control's cached pixels (its look is to be rebuilt).
    virtual void InvalidateCache(YControl& /*control*/) {}
    // Frees the control's cached pixels.
    virtual void ReleaseCache(YControl& /*control*/) {}
};
