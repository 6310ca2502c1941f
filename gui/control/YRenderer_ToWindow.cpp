/*
 * Records stale rectangles on the controls and paints each control straight through the window's
 * drawer, offset by its window origin and clipped to the rectangle. The full-repaint setting is
 * kept in the window's own flag, not in the renderer.
 */
#include "gui/control/YRenderer_ToWindow.h"

#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindowSystem.h"

bool YRenderer_ToWindow::NeedsPaint(YControl& control, const YRect& rect)
{
    if (!control.ExtendPendingPaintRect(rect))
        return false;
    if (!forwardOption_)
        return true;
    YControl& window = *control.GetRoot();
    const YPoint origin = control.GetWindowOrigin();
    // A rectangle spanning 10 to 19 in a control at window position 100 becomes 110 to 119, then
    // is cut to the window's visible part.
    const YRect moved = IntersectRects(OffsetRect(rect, origin.x, origin.y), window.GetVisibleRect());
    if (!moved.IsEmpty())
        window.ExtendPendingPaintRect(moved);
    return true;
}

void YRenderer_ToWindow::Paint(YControl& control, const YRect& rect)
{
    if (control.GetControlType() == YControlType::Empty)
        return;
    YWindowSystem* system = YControl::GetWindowSystem();
    YControl& window = *control.GetRoot();
    // Without a window system, or when the root is no window, there is no drawer and the paint is
    // skipped.
    YDrawer* target = system && window.Flags().window ? system->GetDrawer(window) : nullptr;
    if (!target)
        return;
    YDrawerUsingStyle<YDrawer> drawer(control, control.GetStyle(), target, control.GetWindowOrigin(),
                                      control.GetDisplayedSize());
    drawer.SetClipRect(rect);
    control.PaintSelf(drawer, rect);
}

bool YRenderer_ToWindow::GetFullRepaint() const noexcept
{
    return window_.Flags().wholeWindow;
}

void YRenderer_ToWindow::SetFullRepaint(bool fullRepaint) noexcept
{
    window_.EditFlags().wholeWindow = fullRepaint;
}
