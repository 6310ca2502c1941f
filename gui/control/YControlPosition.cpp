// Placing one control: its rectangles, its window origin and the placement of
// its children by its layouts.
#include <algorithm>
#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/control/layout/YLayout.h"

namespace
{
constexpr uint8_t kHelpButtonBit = 8;
} // namespace

// The offset in the parent on one axis: an overlay control sits at its
// position, a placed one is also scrolled (unless unscrolled), a free one is
// also moved by the parent's client edge.
int32_t YControl::OffsetInParent(int32_t position, int32_t scroll, int32_t parentClientEdge) const noexcept
{
    // With position 10, scroll -5 and a client edge of 3, an overlay control gives 10, a placed
    // one 5 (10 if unscrolled) and a free one 8.
    if (flags_.overlayControl)
        return position;
    if (flags_.layoutPlaced)
        return position + (flags_.unscrolled ? 0 : scroll);
    return position + scroll + (parent_ ? parentClientEdge : 0);
}

int32_t YControl::GetWindowX() const noexcept
{
    return OffsetInParent(position_.x, scrollOffset_.x, parent_ ? parent_->clientRect_.left : 0);
}

int32_t YControl::GetWindowY() const noexcept
{
    return OffsetInParent(position_.y, scrollOffset_.y, parent_ ? parent_->clientRect_.top : 0);
}

YPoint YControl::GetPositionInParent() const noexcept
{
    return YPoint{GetWindowX(), GetWindowY()};
}

void YControl::UpdateWindowPosition()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The origin builds on the parent's stored origin, so the parent must be up to date first. A
    // root is its own origin at (0, 0).
    windowOrigin_ =
        parent_ ? YPoint{parent_->windowOrigin_.x + GetWindowX(), parent_->windowOrigin_.y + GetWindowY()} : YPoint{};
}

void YControl::UpdateClientRect()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    GetStyle().GetClientRect(*this, innerRect_, clientRect_);
    OnClientRectComputed(innerRect_, clientRect_);
    // Keeps the client area as it was before the layouts take their shares, since
    // ComputeClientRects later shrinks clientRect_ to what is left.
    fullClientRect_ = clientRect_;
}

void YControl::UpdatePosition()
{
    if (captionType_ != YCaptionType::None && (captionButtonSet_ & kHelpButtonBit) && !flags_.useParentHelp)
        UpdateHelpButtonFlag();
    PrepareLayout();
    if (YRenderer* renderer = GetRenderer())
        renderer->OnControlMoved(*this);
    flags_.styleData = true;
    ComputeClientRects();
    const YSize size = GetDisplayedSize();
    if (!parent_)
    {
        visibleRect_ = YRect{0, 0, size.width - 1, size.height - 1};
        return;
    }
    const YPoint offset = GetPositionInParent();
    YRect visible = MakeRect(offset.x, offset.y, size);
    // A placed child may lie in a strip that a layout has already taken from clientRect_, so it is
    // clipped to the full area. An overlay control skips this step and is clipped only by the
    // parent's visible part.
    if (!flags_.overlayControl)
        visible = IntersectRects(visible, flags_.layoutPlaced ? parent_->fullClientRect_ : parent_->clientRect_);
    visible = IntersectRects(visible, parent_->visibleRect_);
    // visibleRect_ is kept in the control's own coordinates: a control 50 wide at x = 10, cut off
    // by a parent area ending at x = 39, keeps 10..39 and stores 0..29.
    visibleRect_ = OffsetRect(visible, -offset.x, -offset.y);
}

void YControl::ComputeClientRects()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // This resets clientRect_ to the full area, so repeated runs do not shrink it further. The
    // window origin follows before any child is placed, because a child's origin is added to it.
    UpdateClientRect();
    UpdateWindowPosition();
    YStyle& style = GetStyle();
    for (auto& child : children_)
        if (child->IsCollapsed())
            child->collapsedSize_ = style.GetCollapsedSize(*child);
    // Each layout gets what the one before it left, so their order decides who takes which edge.
    // The client control gets the rest.
    YRect remaining = clientRect_;
    for (auto& layout : layouts_)
        remaining = layout->Arrange(*this, remaining);
    clientRect_ = remaining;
    innerRect_ = IntersectRects(innerRect_, clientRect_);
    if (clientControl_)
        clientControl_->PlaceInArea(clientRect_);
}

void YControl::UpdateHelpButtonFlag()
{
    // This method only ever clears the help bit. The bit stays when the control has help itself,
    // or when it is not a help panel and a caption button with its lowest flag bit set has a tool
    // tip, or a visible child is a help panel or has help.
    if (!help_.IsEmpty() || HasCustomHelp())
        return;
    bool keep = false;
    if (!flags_.helpPanel)
    {
        for (const auto& button : CaptionButtons())
            keep = keep || ((button->flags & 1) && !button->toolTip.IsEmpty());
        for (const auto& child : children_)
            keep = keep || (child->flags_.visible && (child->flags_.helpPanel || !child->help_.IsEmpty()));
    }
    if (!keep)
        captionButtonSet_ = uint8_t(captionButtonSet_ & ~kHelpButtonBit);
}

int32_t YControl::PlaceOnAxis(int32_t ratio, int32_t border, int32_t low, int32_t high, bool lowBit, bool highBit,
                              int32_t& extent) const noexcept
{
    // In an area of 0..99 with border 5, stretching starts at 5 with extent 90. An extent of 20
    // starts at 5 on the low side, at 75 on the high side (filling 75..94) and at 40 when centred,
    // where the border plays no part. The low bit wins if both are set, and only stretching
    // changes the extent.
    if (ratio != 0 || flags_.plastic)
    {
        // An area narrower than the borders leaves no room, never a negative size.
        extent = int32_t(std::clamp<int64_t>(int64_t(high) - low - 2 * int64_t(border) + 1, 0, INT32_MAX));
        return low + border;
    }
    if (lowBit)
        return low + border;
    if (highBit)
        return high - border - extent + 1;
    return low + (high - low + 1 - extent) / 2;
}

void YControl::PlaceInArea(const YRect& area)
{
    const YSize displayed = GetDisplayedSize();
    int32_t width = displayed.width;
    int32_t height = displayed.height;
    position_.x = PlaceOnAxis(layoutRatio_.x, layoutBorder_.x, area.left, area.right,
                              layoutPlacement_ & YPlacement::Left, layoutPlacement_ & YPlacement::Right, width);
    position_.y = PlaceOnAxis(layoutRatio_.y, layoutBorder_.y, area.top, area.bottom,
                              layoutPlacement_ & YPlacement::Top, layoutPlacement_ & YPlacement::Bottom, height);
    size_.width = width;
    // The height worked out for a collapsed control serves only to position it; size_.height keeps
    // its earlier value for when it is expanded.
    if (!IsCollapsed())
        size_.height = height;
    UpdateWindowPosition();
}

bool YControl::ContainsPoint(YPoint windowPoint) const noexcept
{
    // The point is made local because visibleRect_ is, so a part clipped away by the parent does
    // not count as inside.
    return RectContainsPoint(visibleRect_, ToLocal(windowPoint));
}
