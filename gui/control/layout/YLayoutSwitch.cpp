/*
 * Shows one of several stacked controls at a time. Select changes the visible flags, Arrange gives
 * the whole rectangle to the first visible control, and the size and growth flags are gathered
 * over the controls that Measures accepts.
 */
#include "gui/control/layout/YLayoutSwitch.h"

#include <algorithm>

#include "gui/control/YControl.h"

void YLayoutSwitch::Select(YControl* control, bool update)
{
    if (controls_.Count() == 0)
        return;
    // With null there is no control to ask, so the first one supplies the parent; an empty list
    // has returned by now.
    YControl* parent = (control ? control : controls_[0])->GetParent();
    if (!parent)
        return;
    {
        YRealizedSuspension suspension(*parent);
        for (YControl* item : controls_)
            item->SetVisible(item == control);
    }
    if (update)
        parent->Update();
}

YRect YLayoutSwitch::Arrange(YControl& /*owner*/, const YRect& rect)
{
    for (YControl* control : controls_)
        if (control->Flags().visible)
        {
            control->PlaceInArea(rect);
            return kEmptyRect;
        }
    return rect;
}

bool YLayoutSwitch::Measures(const YControl& control) const noexcept
{
    return measureAll_ || control.Flags().visible;
}

void YLayoutSwitch::ComputeSize(YControl& /*owner*/, YSizeAccumulators& sizes, const SizeComputer& computer)
{
    int32_t height = 0;
    for (YControl* control : controls_)
        if (Measures(*control))
            height = std::max(height, computer.Height(*control));
    // The height comes first because a plastic control's width is asked for that common height:
    // with controls 20 and 30 high, both are taken at 30.
    int32_t width = 0;
    for (YControl* control : controls_)
        if (Measures(*control))
            width = std::max(width, control->Flags().plastic ? control->GetOuterExtentFor(1, height)
                                                             : computer.Width(*control));
    sizes.innerWidth = std::max(sizes.innerWidth, width);
    sizes.innerHeight = std::max(sizes.innerHeight, height);
    sizes.ClearSpares();
}

YGrowFlag YLayoutSwitch::GetLayoutFlags()
{
    YGrowFlag flags = YGrowFlag::None;
    for (YControl* control : controls_)
        if (Measures(*control))
            flags |= control->GetLayoutFlags();
    return flags;
}
