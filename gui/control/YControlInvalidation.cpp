// Recording stale areas: on the control, through the renderer, and in the
// window's dirty region that the GUI tick hands to the window system.
#include "framework/platform/LockGuard.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlPaintLock.h"
#include "gui/control/YWindowSystem.h"

// One lock serves all windows; as a function-local static it is created on first use, and that
// creation is thread-safe.
YLock& GetPaintLock() noexcept
{
    static YLock lock;
    return lock;
}

void YControl::Invalidate()
{
    InvalidateRect(visibleRect_);
}

void YControl::InvalidateRect(const YRect& rect)
{
    YControl& window = *root_;
    if (!window.flags_.window || !window.flags_.realized || !IsShown())
        return;
    // Such a window is repainted in full, so only the flag is needed; FlushDirtyRegion works out
    // the area from the displayed size.
    if (window.flags_.wholeWindow)
    {
        LockGuard guard(GetPaintLock());
        window.invalidation_.windowDirty = true;
        return;
    }
    const YRect clipped = IntersectRects(rect, visibleRect_);
    // The control (or the layer it paints in) learns what to repaint.
    MarkDirty(clipped);
    // The clipped rectangle has inclusive corners relative to the control, the region has window
    // coordinates with exclusive ones: origin (10, 20) and a clip of 0..4 both ways give 10, 20,
    // 15, 25.
    const YRect converted{windowOrigin_.x + clipped.left, windowOrigin_.y + clipped.top,
                          windowOrigin_.x + clipped.right + 1, windowOrigin_.y + clipped.bottom + 1};
    LockGuard guard(GetPaintLock());
    YInvalidationState& state = window.invalidation_;
    YRect& region = state.windowDirtyRegion;
    // The first mark after a flush replaces the region instead of joining it, so an old rectangle
    // cannot widen the new one.
    if (!state.windowDirty)
    {
        state.windowDirty = true;
        region = converted;
    }
    else if (region.IsEmpty())
        region = converted;
    else if (!converted.IsEmpty())
        region = BoundingRect(region, converted);
}

void YControl::FlushDirtyRegion()
{
    YControl& window = *root_;
    YWindowSystem* system = GetWindowSystem();
    LockGuard guard(GetPaintLock());
    YInvalidationState& state = window.invalidation_;
    if (!state.windowDirty)
        return;
    // The mark is taken before the checks below, so it is also dropped when there is no window
    // system or the root is no window.
    state.windowDirty = false;
    if (!system || !window.flags_.window)
        return;
    if (window.flags_.wholeWindow)
    {
        const YSize size = window.GetDisplayedSize();
        system->InvalidateRect(window, YRect{0, 0, size.width - 1, size.height - 1});
        return;
    }
    system->InvalidateRect(window, state.windowDirtyRegion);
    state.windowDirtyRegion = kEmptyRect;
}

void YControl::ForgetDirtyRegionWithin(const YRect& rect)
{
    YControl& window = *root_;
    LockGuard guard(GetPaintLock());
    YInvalidationState& state = window.invalidation_;
    if (!state.windowDirty || window.flags_.wholeWindow)
        return;
    // The region's right and bottom lie one past its last pixel.
    const YRect& region = state.windowDirtyRegion;
    // It is all or nothing: a region only partly covered stays whole. The added 1 bridges
    // inclusive and exclusive corners, so a region ending at 100 lies within a rectangle whose
    // last pixel is 99.
    const bool within = region.IsEmpty() || (region.left >= rect.left && region.top >= rect.top &&
                                             region.right <= rect.right + 1 && region.bottom <= rect.bottom + 1);
    if (!within)
        return;
    state.windowDirty = false;
    state.windowDirtyRegion = kEmptyRect;
}
