// Sizes, screen positions and the interactive move and resize of windows.
#include <algorithm>

#include "gui/control/YControl.h"
#include "gui/control/YNativeWindowRecipe.h"
#include "gui/control/YWindowSystem.h"

namespace
{
// The work area assumed while no window system exists.
constexpr YRect kDefaultScreenArea{0, 0, 1919, 1079};

// Both edges belong to the rectangle, hence the added one: left 0 and right 1919 make a width of
// 1920.
int32_t Width(const YRect& r) noexcept
{
    return r.right - r.left + 1;
}

int32_t Height(const YRect& r) noexcept
{
    return r.bottom - r.top + 1;
}

// The screen rectangle of a resize's track (x, y, width, height).
YRect TrackedRect(const int32_t* track) noexcept
{
    // The inverse of Width and Height: a track of 100, 50, 300, 200 becomes the edges 100, 50,
    // 399, 249.
    return YRect{track[0], track[1], track[0] + track[2] - 1, track[1] + track[3] - 1};
}
} // namespace

YRect GetScreenArea(const YControl* control)
{
    YWindowSystem* system = YControl::GetWindowSystem();
    return system ? system->GetScreenWorkArea(control) : kDefaultScreenArea;
}

YPoint GetScreenMousePosition()
{
    YWindowSystem* system = YControl::GetWindowSystem();
    return system ? system->GetMousePosition() : YPoint{};
}

YRect YControl::GetWindowScreenArea() const
{
    return GetScreenArea(root_);
}

// Stores the size as given, without applying minimalSize_; SetSizeFromRect and RefreshWindowRect
// raise it to the minimum themselves. A root may then be cut down to the work area, while a child
// only triggers layout or painting, and only once the root is realized.
void YControl::SetSize(YSize size)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // An unchanged size ends here without any Update, which is why RefreshWindowRect calls Update
    // itself after SetSize.
    if (size == size_)
        return;
    size_ = size;
    const bool realized = root_->flags_.realized;
    if (IsRoot())
    {
        if (realized)
            Update();
        if (flags_.window && IsKeptWithinScreen(*this))
        {
            const YRect area = GetScreenArea(this);
            size_.width = std::min(size_.width, Width(area));
            size_.height = std::min(size_.height, Height(area));
            if (root_->flags_.realized)
                FitWindowToScreen();
        }
        return;
    }
    if (!realized)
        return;
    // The parent places its client control, so it has to recompute positions and repaint; any
    // other child just repaints itself.
    if (parent_ && parent_->clientControl_ == this)
    {
        parent_->UpdatePositions();
        parent_->Invalidate();
    }
    else
        Invalidate();
}

// One extent that is not positive is enough to select the whole minimal size: 0 by 300 gives
// minimalSize_ in both directions. A collapsed control keeps its size_, which is the expanded
// size, and is only updated.
void YControl::SetSizeFromRect(YSize size)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (size.width <= 0 || size.height <= 0)
        size_ = minimalSize_;
    else if (size == size_)
        return;
    else if (!IsCollapsed())
    {
        YRealizedSuspension suspension(*this);
        size_ = YSize{std::max(size.width, minimalSize_.width), std::max(size.height, minimalSize_.height)};
    }
    if (root_->flags_.realized)
        Update();
}

void YControl::SetRect(const YRect& rect)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    position_ = YPoint{rect.left, rect.top};
    SetSizeFromRect(YSize{Width(rect), Height(rect)});
    // Needed even when the size is the same: SetSizeFromRect then returns early, and a pure move
    // would not reach the native window.
    if (IsRoot() && flags_.window)
        FitWindowToScreen();
}

// Reads the native rectangle back into the control. The position is always taken; with takeSize
// false the size stays, as the start of a move or resize needs only a current position_.
void YControl::RefreshWindowRect(bool takeSize)
{
    YWindowSystem* system = GetWindowSystem();
    if (!root_->flags_.window || !system)
        return;
    const YRect rect = system->GetWindowRect(*root_);
    position_ = YPoint{rect.left, rect.top};
    if (!takeSize)
        return;
    const YSize native{Width(rect), Height(rect)};
    // The native size of a collapsed window goes to collapsedSize_, so that size_ still holds the
    // extent to expand to.
    if (IsCollapsed())
    {
        if (collapsedSize_ != native)
        {
            collapsedSize_ = native;
            Update();
        }
        return;
    }
    SetSize(YSize{std::max(native.width, minimalSize_.width), std::max(native.height, minimalSize_.height)});
    Update();
}

YRect YControl::GetContentRect() const
{
    YRect rect = innerRect_;
    GetStyle().OffsetPressedContent(*this, rect);
    return rect;
}

// Shifts the point so that the displayed window lies inside the work area. With an area of 0 to
// 1919 and a width of 400, x = 1700 would end at 2099 and becomes 1520.
void YControl::MoveIntoScreen(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YRect area = GetScreenArea(this);
    const YSize size = GetDisplayedSize();
    if (area.right < point.x + size.width - 1)
        point.x = area.right - size.width + 1;
    if (area.bottom < point.y + size.height - 1)
        point.y = area.bottom - size.height + 1;
    // The left and top limits come last so that they win for a window larger than the area: a
    // width of 2000 first gives x = -80, then 0, which keeps the top left corner reachable.
    point.x = std::max(point.x, area.left);
    point.y = std::max(point.y, area.top);
    SetWindowScreenPosition(point);
}

void YControl::SetWindowScreenPosition(YPoint point)
{
    YWindowSystem* system = GetWindowSystem();
    if (root_->flags_.window && system)
        system->SetWindowPosition(*root_, point);
}

YPoint YControl::GetMousePositionInControl() const
{
    YWindowSystem* system = GetWindowSystem();
    if (!root_->flags_.window || !system)
        return YPoint{};
    return ToLocal(system->GetMousePositionInControl(*root_));
}

YPoint YControl::GetScreenPosition() const
{
    const YPoint screen = GetScreenMousePosition();
    const YPoint inWindow = GetMousePosition();
    return YPoint{screen.x + windowOrigin_.x - inWindow.x, screen.y + windowOrigin_.y - inWindow.y};
}

// Returns the position read back from the window system rather than the requested one, so in
// tablet mode, where the pointer is not moved, the caller gets where it really is.
YPoint YControl::SetMousePosition(YPoint point)
{
    YWindowSystem* system = GetWindowSystem();
    if (!IsTabletMode() && root_->flags_.window && system)
        system->SetMousePosition(*root_, YPoint{windowOrigin_.x + point.x, windowOrigin_.y + point.y});
    return GetMousePositionInControl();
}

// Finds the edges a point would resize. The grip is four times as deep near a corner: with
// gripWidth 5 and a window of 400 by 300, (390, 290) gives Right and Bottom, while (390, 150) uses
// the plain depth of 5 and gives None.
YWindowEdge YControl::HitTestBorder(YPoint p)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (IsCollapsed() || (!flags_.resizableX && !flags_.resizableY) || IsMaximized())
        return YWindowEdge::None;
    const YSize size = GetDisplayedSize();
    const int32_t grip = Role().gripWidth;
    const bool nearCorner = std::min(p.x, size.width - p.x) <= 4 * grip && std::min(p.y, size.height - p.y) <= 4 * grip;
    const int32_t depth = nearCorner ? 4 * grip : grip;
    YWindowEdge code = YWindowEdge::None;
    if (flags_.resizableX)
    {
        // An embedded window offers only its right and bottom edges, matching ApplyTrackedResize,
        // which changes its size and not its position.
        if (p.x > size.width - depth)
            code = YWindowEdge::Right;
        else if (p.x < depth && !flags_.embedded)
            code = YWindowEdge::Left;
    }
    if (flags_.resizableY)
    {
        if (p.y > size.height - depth)
            code |= YWindowEdge::Bottom;
        else if (p.y < depth && !flags_.embedded)
            code |= YWindowEdge::Top;
    }
    // A visible child under the point takes precedence over the border, so controls placed at the
    // edge still receive the mouse.
    if (Any(code))
        for (const auto& child : children_)
            if (child->flags_.visible && child->ContainsPoint(p))
                return YWindowEdge::None;
    return code;
}

void YControl::BeginWindowResize(YPoint p, YWindowEdge edges)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (IsMaximized())
        return;
    // The order matters: ComputeResizeRect starts from position_ and reads resizeEdge, so both
    // must be current before it runs.
    RefreshWindowRect(false);
    RoleToWrite().resizeEdge = edges;
    ComputeResizeRect(p);
    YWindowSystem* system = GetWindowSystem();
    if (system && !(system->GetCapabilities() & YWindowSystemCapability::LiveResize))
        ShowResizeFrame();
    flags_.windowTracking = true;
    CaptureMouse();
}

void YControl::BeginWindowMove(YPoint p)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (IsMaximized())
        return;
    // When the window system takes over the move, no tracking flag is set and the mouse is not
    // captured here.
    if (YWindowSystem* system = GetWindowSystem(); system && root_->flags_.window && system->BeginSystemMove(*root_, p))
        return;
    RefreshWindowRect(false);
    // During a move the first two track entries hold the grabbed point, not a rectangle's origin
    // as during a resize.
    int32_t* track = RoleToWrite().track;
    track[0] = p.x;
    track[1] = p.y;
    flags_.windowMoving = true;
    flags_.windowTracking = true;
    CaptureMouse();
}

// Computes the track from position_ and size_, each axis on its own. Dragging the left edge of a
// window at 100 with width 400 to point 50 gives origin 150 and width 350.
void YControl::ComputeResizeRect(YPoint p)
{
    struct Axis
    {
        int32_t origin, extent, point, minimal, maximal;
        bool lowEdge, highEdge, resizable;
    };
    auto resize = [](const Axis& a, int32_t& origin, int32_t& extent)
    {
        origin = a.origin;
        extent = a.extent;
        if (a.lowEdge)
        {
            origin = a.origin + a.point;
            extent = a.extent - a.point;
            if (extent < a.minimal)
            {
                // At the minimum the opposite edge stays put: origin 100, extent 400, minimum 300
                // and point 150 give origin 200 and extent 300, still ending at 499.
                origin = a.origin + a.extent - a.minimal;
                extent = a.minimal;
            }
        }
        else if (a.highEdge)
            extent = a.point;
        // An axis that is not resizable is held at its minimal extent, whatever size it had.
        extent = std::min(std::max(extent, a.minimal), a.resizable ? a.maximal : a.minimal);
    };
    YWindowRole& window = RoleToWrite();
    const YWindowEdge edge = window.resizeEdge;
    resize(Axis{position_.x, size_.width, p.x, minimalSize_.width, maximalSize_.width,
                HasAnyFlag(edge, YWindowEdge::Left), HasAnyFlag(edge, YWindowEdge::Right), flags_.resizableX},
           window.track[0], window.track[2]);
    resize(Axis{position_.y, size_.height, p.y, minimalSize_.height, maximalSize_.height,
                HasAnyFlag(edge, YWindowEdge::Top), HasAnyFlag(edge, YWindowEdge::Bottom), flags_.resizableY},
           window.track[1], window.track[3]);
}

void YControl::ApplyTrackedResize()
{
    const int32_t* track = Role().track;
    if (flags_.embedded)
        SetSize(YSize{track[2], track[3]});
    else
        SetRect(TrackedRect(track));
}

void YControl::ContinueWindowTracking(YPoint p)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.windowMoving)
    {
        const int32_t* track = Role().track;
        // Moves by the distance from the grabbed point: grabbed at x = 30 and now at 45, a window
        // at 200 goes to 215.
        SetWindowScreenPosition(YPoint{position_.x + p.x - track[0], position_.y + p.y - track[1]});
        return;
    }
    if (!Any(Role().resizeEdge))
        return;
    YWindowSystem* system = GetWindowSystem();
    if (system && (system->GetCapabilities() & YWindowSystemCapability::LiveResize))
    {
        ComputeResizeRect(p);
        ApplyTrackedResize();
        return;
    }
    // The old frame is removed before the track is recomputed, because HideResizeFrame takes its
    // rectangle from the track.
    HideResizeFrame();
    ComputeResizeRect(p);
    ShowResizeFrame();
}

// Finishes a move or a resize. A move ignores the point, since ContinueWindowTracking has already
// placed the window; a resize is computed once more for the final point and applied, also where
// only a frame was shown until now.
void YControl::EndWindowTracking(YPoint p)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.windowMoving)
    {
        flags_.windowMoving = false;
        flags_.windowTracking = false;
        ReleaseMouse();
        return;
    }
    if (!Any(Role().resizeEdge))
        return;
    YWindowSystem* system = GetWindowSystem();
    if (system && !(system->GetCapabilities() & YWindowSystemCapability::LiveResize))
        HideResizeFrame();
    ComputeResizeRect(p);
    ApplyTrackedResize();
    Invalidate();
    if (system && root_->flags_.window)
        system->UpdateWindow(*root_);
    // Cleared only after the last ComputeResizeRect, which still needs the edges; from here on
    // ContinueWindowTracking does nothing.
    windowRole_->resizeEdge = YWindowEdge::None;
    flags_.windowTracking = false;
    ReleaseMouse();
}

void YControl::ShowResizeFrame()
{
    if (YWindowSystem* system = GetWindowSystem(); system && root_->flags_.window)
        system->DrawDragFrame(*root_, TrackedRect(Role().track), true);
}

void YControl::HideResizeFrame()
{
    if (YWindowSystem* system = GetWindowSystem(); system && root_->flags_.window)
        system->DrawDragFrame(*root_, TrackedRect(Role().track), false);
}
