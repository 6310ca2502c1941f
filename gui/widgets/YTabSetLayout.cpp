// The tab set's geometry: tab rectangles, scrolling, the arrows, the header
// buttons, the minimal size and painting.
#include <algorithm>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YTabSet.h"

YTabSet::Metrics YTabSet::GetMetrics() const
{
    YStyle& style = GetStyle();
    return Metrics{style.GetMetric(YStdSize::TabSetLeftSize), style.GetMetric(YStdSize::TabSetRightSize),
                   style.GetMetric(YStdSize::TabSetOverlapSize)};
}

// Takes no lock and does not check the index against the tab count, so callers hold the lock and
// pass a valid index. An empty tab set yields the whole client area.
YRect YTabSet::TabRect(int32_t index, const Metrics& metrics) const
{
    const YRect& area = GetClientRect();
    const int64_t count = GetTabCount();
    if (count == 0)
        return area;
    const int64_t n = index;
    const int64_t step = metrics.Step();
    YRect rect{0, area.top, 0, area.bottom};
    if (fitAllButtons_)
    {
        // The tabs share the area exactly; the last one ends at its right edge.
        const int64_t room = int64_t(area.right) - area.left - metrics.left - metrics.right - (count - 1) * step;
        // Multiplying before dividing spreads the remainder without gaps: a room of 100 for three
        // tabs gives the bounds 0, 33, 66 and 100. The end of one share is the start of the next,
        // and 64 bits keep the product from overflowing.
        const int64_t start = room * n / count;
        const int64_t end = room * (n + 1) / count;
        rect.left = Saturate32(area.left + n * step + start);
        rect.right = Saturate32(area.left + metrics.left + n * step + end + metrics.right);
        return rect;
    }
    // A larger scrollOffset_ moves the tabs to the left. The tabs before this one are then added
    // up from the widths MeasureTabs stored.
    int64_t left = int64_t(area.left) - scrollOffset_;
    for (int32_t i = 0; i < index; ++i)
        left += step + tabs_[size_t(i)]->width_;
    rect.left = Saturate32(left);
    // The right edge belongs to the rectangle, hence the - 1: from 0, with margins of 10 and 10
    // and a width of 50, the tab covers 0 to 69.
    rect.right = Saturate32(left + metrics.left + tabs_[size_t(index)]->width_ + metrics.right - 1);
    return rect;
}

// The locked entry for callers outside the layout code; the index is clamped before TabRect uses
// it.
YRect YTabSet::GetTabRect(int32_t index) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return TabRect(ClampIndex(index), GetMetrics());
}

YRect YTabSet::GetTabInnerRect(const YRect& tabRect) const
{
    const Metrics metrics = GetMetrics();
    return YRect{tabRect.left + metrics.left, tabRect.top, tabRect.right - metrics.right, tabRect.bottom};
}

// Searches in index order, so where neighbouring tabs overlap the lower index wins. Returns -1
// when no tab holds the point.
int32_t YTabSet::TabAtPoint(YPoint point) const
{
    // UpdateArrows calls this while holding the write lock, so the lock has to be reentrant.
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const Metrics metrics = GetMetrics();
    for (int32_t i = 0; i < GetTabCount(); ++i)
        if (RectContainsPoint(TabRect(i, metrics), point))
            return i;
    return -1;
}

// Works in three steps: close a gap after the last tab, shift until the wanted tab is inside the
// area, then limit the offset at zero. Fitted tabs never scroll, and with one tab or none the
// offset is simply reset.
void YTabSet::ScrollTabIntoView(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (GetTabCount() <= 1)
    {
        scrollOffset_ = 0;
        return;
    }
    if (fitAllButtons_)
        return;
    const int32_t before = scrollOffset_;
    const YRect& area = GetClientRect();
    const Metrics metrics = GetMetrics();
    // No room is left empty after the last tab.
    const YRect last = TabRect(GetTabCount() - 1, metrics);
    // If the last tab ends at 250 in an area ending at 300, an offset of 80 drops by 50 to 30 and
    // the tabs move right.
    if (last.right < area.right)
        scrollOffset_ = Saturate32(int64_t(scrollOffset_) - (int64_t(area.right) - last.right));
    // Measured after the gap step, since that may have changed the offset TabRect uses.
    const YRect tab = TabRect(ClampIndex(index), metrics);
    if (tab.left < area.left || tab.right > area.right)
    {
        // A tab at least as wide as the area cannot fit, so its left edge is aligned and its
        // beginning shows. Otherwise the shift is the smallest that helps: in an area of 0 to 299,
        // a tab at 280 to 349 needs 50 and lands at 230 to 299.
        const bool wide = int64_t(tab.right) - tab.left >= int64_t(area.right) - area.left;
        const int64_t shift =
            (wide || tab.left < area.left) ? int64_t(tab.left) - area.left : int64_t(tab.right) - area.right;
        scrollOffset_ = Saturate32(scrollOffset_ + shift);
    }
    // When the tabs take less room than the area, the gap step leaves a negative offset; zero puts
    // the first tab back at the left edge.
    scrollOffset_ = std::max(scrollOffset_, 0);
    if (scrollOffset_ != before)
    {
        Invalidate();
        UpdateArrows();
    }
}

void YTabSet::ScrollLeft()
{
    if (tabs_.empty())
        return;
    const YRect& area = GetClientRect();
    // If no tab lies at the edge this is -1, and the limit below turns the request into tab 0.
    const int32_t first = TabAtPoint(YPoint{area.left, area.top});
    ScrollTabIntoView(std::max(first - 1, 0));
}

void YTabSet::ScrollRight()
{
    if (tabs_.empty())
        return;
    const YRect& area = GetClientRect();
    const int32_t last = TabAtPoint(YPoint{area.right, area.bottom});
    ScrollTabIntoView(ClampIndex(last + 1));
}

void YTabSet::OnLeftArrow(const YOnClickParams& /*params*/)
{
    ScrollLeft();
}

void YTabSet::OnRightArrow(const YOnClickParams& /*params*/)
{
    ScrollRight();
}

// Besides the arrows, this places the header containers, whose positions depend on the same tab
// rectangles. It therefore has to run after scrolling, even though fitted tabs show no arrows.
void YTabSet::UpdateArrows()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const bool shown = !fitAllButtons_ && !tabs_.empty();
    leftArrow_->SetVisible(shown);
    rightArrow_->SetVisible(shown);
    const YRect& area = GetClientRect();
    const Metrics metrics = GetMetrics();
    if (shown)
    {
        // Probing metrics.right inside the edge means that when less than that is left of tab 0,
        // tab 1 is found and the arrow is enabled.
        leftArrow_->SetEnabled(TabAtPoint(YPoint{area.left + metrics.right, area.top}) > 0);
        // A result of -1 means the tabs end before this point, so there is nothing further to
        // scroll to.
        const int32_t last = TabAtPoint(YPoint{area.right - metrics.left, area.bottom});
        rightArrow_->SetEnabled(last >= 0 && last < GetTabCount() - 1);
    }
    const bool placed = GetRoot()->Flags().realized;
    for (int32_t i = 0; i < GetTabCount(); ++i)
    {
        YContainer* header = tabs_[size_t(i)]->headerContainer_;
        if (!header)
            continue;
        const YRect room = GetTabInnerRect(TabRect(i, metrics));
        const int32_t width = header->GetMinimalSize().width;
        // The header sits at the right end of the inner rectangle, in the room MeasureTabs added.
        // With a room of 10 to 109 and a width of 20 it starts at 89, and the 21 columns set below
        // reach 109 inclusive.
        header->SetPosition(YPoint{room.right - width, room.top});
        header->SetSizeValue(YSize{width + 1, room.bottom - room.top + 1});
        if (placed)
            header->UpdatePositions();
    }
}

// Also stores width_ in each tab, which TabRect relies on when tabs keep their own widths, so it
// has to run before those rectangles are used.
YSize YTabSet::MeasureTabs(int32_t heightFloor)
{
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    YSize largest{0, heightFloor};
    for (const auto& tab : tabs_)
    {
        YContent& caption = tab->caption_;
        YContentData& data = YContentData::Of(caption);
        int32_t width = 0;
        int32_t height = 0;
        data.GetSize(caption, measure, width, height);
        // A wrapping caption lower than the tallest so far may take fewer
        // columns at the floor height.
        if (data.IsMultiLine(caption) && height < largest.height)
        {
            // With a floor of 40, a caption measuring 120 x 20 that needs 70 columns at that
            // height becomes 70 x 40. If no columns are saved, the first measurement stands.
            const int32_t narrower = data.GetWidthForHeight(caption, measure, heightFloor);
            if (narrower < width)
            {
                width = narrower;
                height = heightFloor;
            }
        }
        if (const YContainer* header = tab->headerContainer_)
        {
            // The header stands beside the caption, so widths add up while the taller of the two
            // sets the height.
            width += header->GetMinimalSize().width;
            height = std::max(height, header->GetMinimalSize().height);
        }
        tab->width_ = width;
        largest.width = std::max(largest.width, width);
        largest.height = std::max(largest.height, height);
    }
    return largest;
}

// The height handed in serves as the floor for measuring. Without tabs both results are zero.
void YTabSet::GetMinimalSize(int32_t& width, int32_t& height)
{
    if (tabs_.empty())
    {
        width = 0;
        height = 0;
        return;
    }
    UpdateArrows();
    const Metrics metrics = GetMetrics();
    const YSize largest = MeasureTabs(height);
    const int64_t count = GetTabCount();
    const int64_t one = int64_t(metrics.left) + metrics.right + largest.width;
    // Fitted tabs all need the widest tab's room, less the overlaps: three tabs of 80 overlapping
    // by 5 need 230. Scrolling tabs ask for the room of one, as the others can be scrolled to.
    width = Saturate32(fitAllButtons_ ? one * count - (count - 1) * metrics.overlap : one);
    height = largest.height;
}

void YTabSet::PaintTabButton(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t drawState)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled || index < 0 || index >= GetTabCount())
        return;
    const uint8_t saved = drawer.GetPaintState();
    drawer.SetPaintState(drawState);
    YContent& caption = tabs_[size_t(index)]->caption_;
    YContentData::Of(caption).Paint(caption, *styled, rect);
    drawer.SetPaintState(saved);
}

void YTabSet::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const std::optional<YColor> standard = drawer.FindStdColor(YStdColor::Shape);
    if (!standard || tabs_.empty())
        return;
    YColor shape = *standard;
    // Highlighting is taken out of the control's state here and given back to the hovered tab
    // alone.
    const uint8_t state = uint8_t(drawer.GetPaintState() & ~YDrawState::Highlighted);
    const bool styledTabs = GetControlType() == YControlType::TabSet;
    const YRect clip = drawer.GetClipRect();
    if (!styledTabs)
    {
        YColor back = shape;
        // Scales the opacity to roughly an eighth: 255 gives 7680 / 256 = 30.
        back.a = uint8_t((shape.a * 30 + 30) / 256);
        drawer.FillRectangle(clip, back, YColorOp::Alphablend);
    }
    const YRect& area = GetClientRect();
    const int32_t height = GetDisplayedSize().height;
    const int32_t selected = GetSelected();
    const Metrics metrics = GetMetrics();
    auto paintTab = [&](int32_t i)
    {
        const YRect tab = TabRect(i, metrics);
        // The visible part decides whether the tab is painted and clips it; tabs scrolled out of
        // the area leave it empty and are skipped.
        const YRect part{std::max({tab.left, area.left, clip.left}), std::max(clip.top, 0),
                         std::min({tab.right, area.right, clip.right}), std::min(clip.bottom, height - 1)};
        if (part.IsEmpty())
            return;
        YDrawer::ClipRectGuard guard(drawer);
        guard.IntersectClipRect(part);
        if (guard.IsEmpty())
            return;
        // Painting gets the uncut rectangle, so a partly visible tab keeps its shape and caption
        // position.
        const YRect whole{tab.left, 0, tab.right, height - 1};
        bool inverted = false;
        if (styledTabs)
            inverted = GetStyle().PaintTabButton(*this, drawer, whole, i == selected);
        else if (i == selected)
        {
            drawer.FillRectangle(whole, shape, YColorOp::Alphablend);
            inverted = true;
        }
        // The flag belongs to the whole control, so it is put back after each tab; otherwise the
        // selected tab's inversion would carry over to later painting.
        const bool savedInversion = Flags().textInverted;
        if (inverted)
            EditFlags().textInverted = true;
        PaintTabButton(drawer, i, GetTabInnerRect(whole),
                       uint8_t(state | (i == hoveredTab_ ? YDrawState::Highlighted : 0)));
        EditFlags().textInverted = savedInversion;
    };
    // The selected tab is left for last, so that it lies over its neighbours where they overlap.
    for (int32_t i = 0; i < GetTabCount(); ++i)
        if (i != selected)
            paintTab(i);
    paintTab(selected);
}
