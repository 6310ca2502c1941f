/*
 * Copies pixels through the window's drawer, and does nothing when there is none.
 */
#include "gui/control/YWindowSystem.h"

#include "gui/drawing/YDrawer.h"

void YWindowSystem::ShowPixels(YControl& window, const YRect& rect, const YBitmap& bitmap, YPoint source)
{
    if (YDrawer* target = GetDrawer(window))
        target->BitBlt(rect, bitmap, source, 255, YColorOp::Copy);
}
