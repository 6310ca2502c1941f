/*
 * Reports the whole displayed area as both rectangles; edges are inclusive, so 100 by 20 gives 0,
 * 0, 99, 19.
 */
#include "gui/control/YPlainStyle.h"

#include "gui/control/YControl.h"

void YPlainStyle::GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect)
{
    const YSize size = control.GetDisplayedSize();
    controlRect = YRect{0, 0, size.width - 1, size.height - 1};
    clientRect = controlRect;
}

YPlainStyle& YPlainStyle::Get() noexcept
{
    static YPlainStyle style;
    return style;
}
