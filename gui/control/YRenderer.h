#pragma once

#include "framework/core/YObject.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YRect.h"

class YControl;

// A window's painting strategy, owned by the window's root control: it
// records what a control must repaint, paints a control through a drawer
// when the paint dispatch asks, and hands out drawers for measuring outside
// painting. Renderers are deleted through this base. Rectangles are in the
// control's own coordinates, inclusive. GUI thread only; NeedsPaint runs
// under the paint lock.
class YRenderer : public YObject
{
public:
    ~YRenderer() override = default;

    // Stores a pointer the renderer keeps for its owner; neither renderer reads it.
    virtual void SetTarget(void* target) { target_ = target; }
    // The control was placed anew.
    virtual void OnControlMoved(YControl& /*control*/) {}
    // Records an invalid rectangle; true when it added something that was
    // not invalid yet.
    virtual bool NeedsPaint(YControl& control, const YRect& rect) = 0;
    // Paints the part of the control inside the rectangle.
    virtual void Paint(YControl& control, const YRect& rect) = 0;
    // A new drawer that answers the style's queries for the control; give it
    // back with DeleteDrawer.
    virtual YDrawer* CreateDrawer(YControl& control) = 0;
    // Deletes a drawer made by CreateDrawer; null is allowed.
    virtual void DeleteDrawer(YDrawer* drawer) { delete drawer; }
    // Forgets the control's cached pixels (its look is to be rebuilt).
    virtual void InvalidateCache(YControl& /*control*/) {}
    // Frees the control's cached pixels.
    virtual void ReleaseCache(YControl& /*control*/) {}

protected:
    void* GetTarget() const noexcept { return target_; }

private:
    void* target_ = nullptr;
};
