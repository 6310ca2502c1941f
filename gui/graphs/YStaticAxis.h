#pragma once

#include "gui/control/YControl.h"
#include "gui/graphs/YAxisRenderer.h"

class YStyledDrawer;

// Renders an axis unzoomed into a rectangle and paints its labels with tick
// marks: on the bottom edge of a horizontal axis and the right edge of a
// vertical one (the top or left with OtherSide); a vertical axis with ticks
// on the right right-aligns its labels. Tick colour: the shape colour at
// half its alpha.
void PaintAxis(YAxisRenderer& renderer, YStyledDrawer& drawer, const YRect& rect, YAxisOrientation orientation,
               const AxisParams& params);

// A small control that shows an axis renderer's labels with tick marks
// beside a meter; vertical when its client area is not wider than high.
// The renderer is borrowed and must outlive the control. GUI thread only.
class YStaticAxis : public YControl
{
public:
    YStaticAxis(YControl* parent, const YString& identifier, YAxisRenderer* renderer);

    YAxisRenderer* GetRenderer() const noexcept { return renderer_; }
    void SetRenderer(YAxisRenderer* renderer) noexcept { renderer_ = renderer; }
    AxisParams& Params() noexcept { return params_; }

    void Paint(YDrawer& drawer) override;

private:
    YAxisRenderer* renderer_;
    AxisParams params_;
};
