#pragma once

#include "gui/control/layout/YLayout.h"

// Stacked controls of which one is shown at a time, all in the same
// rectangle; it is as large as its largest control, shown or hidden, so
// switching never changes the size. With measure-all off it takes the size
// of the shown control only. GUI thread only.
class YLayoutSwitch final : public YLayout
{
public:
    explicit YLayoutSwitch(YControl* owner) : YLayout(owner) {}

    bool GetMeasureAll() const noexcept { return measureAll_; }
    void SetMeasureAll(bool on) noexcept { measureAll_ = on; }

    // Shows the control and hides the others (all of them for null); with
    // update, the parent is updated once afterwards.
    void Select(YControl* control, bool update);

    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    YGrowFlag GetLayoutFlags() override;

private:
    // Whether a hidden control counts in the size and the growth flags.
    bool Measures(const YControl& control) const noexcept;

    bool measureAll_ = true;
};
