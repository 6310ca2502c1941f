/*
 * Shows choices in a row or a grid with one of them selected. The index is reached through a
 * pointer, to the selector's own variable or to one linked by the caller. Mouse and keys go
 * through SetSelected, which limits the index, writes it to the bound value, repaints and
 * notifies; Repaint goes the other way and takes the index from the value. GetItemRect is the
 * common geometry of painting and hit testing, so the cell that is drawn is the cell that is hit.
 */
#include "gui/widgets/YSelector.h"

#include <algorithm>
#include <climits>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YValueIndex.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"

namespace
{
// The alpha of the control colour scaled by a factor.
YColor Faded(YColor color, int32_t factor) noexcept
{
    // The added 1 makes a full alpha of 255 yield exactly the factor: 256 * 90 >> 8 = 90. An alpha
    // of 127 gives 45.
    color.a = uint8_t(((color.a + 1) * factor) >> 8);
    return color;
}

// The middle colour of the selection's gradient: the brightest channel
// moves 40 towards the middle, the others in proportion.
YColor GradientMiddle(YColor color) noexcept
{
    const int32_t brightest = std::max({color.r, color.g, color.b});
    // Black has no proportions to keep and would divide by 0 below, so it becomes a dark grey.
    if (brightest == 0)
        return YColor(40, 40, 40, color.a);
    // (200, 100, 50) darkens to (160, 80, 40), and (80, 40, 20) brightens to (120, 60, 30).
    const int32_t target = brightest >= 128 ? brightest - 40 : std::min(brightest + 40, 255);
    auto scale = [&](uint8_t channel) { return uint8_t(channel * target / brightest); };
    return YColor(scale(color.r), scale(color.g), scale(color.b), color.a);
}
} // namespace

YSelector::YSelector(YControl* parent, const YString& identifier, YValueBinding value)
    : YControlValue(parent, identifier, std::move(value), YValueBinding())
{
    SetControlType(YControlType::Switcher);
    // The pressed bit joins the draw state while the mouse is held on it.
    EditFlags().pressedLook = true;
    if (YValue* bound = GetValue())
        LoadChoicesFromValue(*bound);
    SetDefaultSizeByStyle();
}

YSelector::~YSelector() = default;

int32_t YSelector::ColumnCount() const noexcept
{
    // A row is treated as a grid with a single line. Both results are at least 1, because callers
    // divide by the column count.
    if (!HasAnyFlag(options_, YSelectorOption::Grid))
        return std::max(GetChoiceCount(), 1);
    return std::max(columns_, 1);
}

int32_t YSelector::ClampIndex(int32_t index) const noexcept
{
    // Without choices the inner maximum keeps the bounds of std::clamp in order, and the index is
    // 0.
    return std::clamp(index, 0, std::max(GetChoiceCount() - 1, 0));
}

void YSelector::AddItem(const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YContent copy = content;
    YContentData::ForChange(copy).alignment = YPlacement::CenterCenter;
    choices_.push_back(copy);
}

void YSelector::ClearItems()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The index goes back to 0 together with the list, in a linked variable too.
    choices_.clear();
    *selected_ = 0;
}

void YSelector::LoadChoicesFromValue(YValue& value)
{
    // Appends to the list, so SetValue has to clear it first. The index is then set directly,
    // without notification.
    const int32_t count = value.GetItemCount();
    for (int32_t i = 0; i < count; ++i)
        AddItem(value.GetItemContent(i));
    *selected_ = NormalizedValueToIndex(value);
}

void YSelector::SetValue(YValueBinding value)
{
    ClearItems();
    // The choices come first, so that the repaint finds the value's item among them.
    if (value)
        LoadChoicesFromValue(*value);
    YControlValue::SetValue(std::move(value));
    Update();
}

void YSelector::Repaint()
{
    YControlValue::Repaint();
    // An index that has not changed makes SetSelected return at once, so an ordinary repaint
    // neither writes the value back nor invalidates again.
    if (YValue* value = GetValue())
        SetSelected(YIntLink::Value(NormalizedValueToIndex(*value)), false);
}

YRect YSelector::GetItemRect(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t count = GetChoiceCount();
    if (index < 0 || index >= count)
        return kEmptyRect;
    const YSize size = GetDisplayedSize();
    const int64_t width = size.width;
    const int64_t height = size.height;
    const int64_t columns = ColumnCount();
    // Rounded up, so a partly filled last row counts: 7 choices in 3 columns take 3 rows.
    const int64_t rows = (count + columns - 1) / columns;
    const int64_t column = index % columns;
    const int64_t row = index / columns;
    // Each edge is computed from the full size, so rounding leaves no gaps between cells: a width
    // of 100 in 3 columns gives 0 to 32, 33 to 65 and 66 to 99. The products are formed in 64
    // bits.
    return YRect{int32_t(column * width / columns), int32_t(row * height / rows),
                 int32_t((column + 1) * width / columns - 1), int32_t((row + 1) * height / rows - 1)};
}

int32_t YSelector::GetItemAt(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    for (int32_t i = 0; i < GetChoiceCount(); ++i)
        if (RectContainsPoint(GetItemRect(i), point))
            return i;
    // Also the result for the unused cells at the end of a grid's last row.
    return -1;
}

void YSelector::SetSelected(const YIntLink& link, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A link has three forms: a target ties the index to the caller's variable, a set value
    // changes the index where it is, and neither returns to the own variable with the index last
    // held there. A linked variable must outlive the link, as reads and writes go straight to it.
    if (link.target)
    {
        if (selected_ == link.target)
            return;
        selected_ = link.target;
    }
    else if (link.set)
    {
        if (*selected_ == link.value)
            return;
        *selected_ = link.value;
    }
    else
    {
        if (selected_ == &ownSelected_)
            return;
        selected_ = &ownSelected_;
    }
    // Applied after the switch, so a linked variable is corrected as well: 7 with 3 choices
    // becomes 2.
    if (!HasAnyFlag(options_, YSelectorOption::Unclamped))
        *selected_ = ClampIndex(*selected_);
    if (YValue* value = GetValue())
    {
        // The scope covers only the write to the value and ends before the handlers are notified.
        ChangeScope change(*this);
        value->SetItemIndex(*selected_);
    }
    Invalidate();
    if (notify)
        FireNotify();
}

void YSelector::GetMinimalSize(int32_t& width, int32_t& height)
{
    const int32_t count = GetChoiceCount();
    // Stands in when there are no choices; a row then asks for width 0 and height 2.
    YSize cell{2, 2};
    if (count > 0)
    {
        YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
        YSize largest;
        for (YContent& choice : choices_)
        {
            int32_t w = 0;
            int32_t h = 0;
            YContentData::Of(choice).GetSize(choice, measure, w, h);
            largest = YSize{std::max(largest.width, w), std::max(largest.height, h)};
        }
        // Every cell gets the size of the largest choice plus 2. If that choice is 30 x 12, seven
        // choices need 224 x 14 in a row, or 96 x 42 in a grid of 3 columns.
        cell = YSize{largest.width + 2, largest.height + 2};
    }
    auto limited = [](int64_t value) { return int32_t(std::min<int64_t>(value, kNoSizeLimit)); };
    if (HasAnyFlag(options_, YSelectorOption::Grid))
    {
        const int64_t columns = ColumnCount();
        width = limited(int64_t(cell.width) * columns);
        height = limited(int64_t(cell.height) * ((count + columns - 1) / columns));
        return;
    }
    width = limited(int64_t(cell.width) * count);
    height = cell.height;
}

YGrowFlag YSelector::GetLayoutFlags()
{
    return HasAnyFlag(options_, YSelectorOption::Grid) ? YGrowFlag::Both : YControlValue::GetLayoutFlags();
}

void YSelector::UpdatePosition()
{
    Repaint();
    YControlValue::UpdatePosition();
    Repaint();
}

void YSelector::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YColor color = GetStyleColor(YStdColor::Shape);
    const YSize size = GetDisplayedSize();
    if (IsFocused() || HasAnyFlag(options_, YSelectorOption::BackgroundAlways))
        drawer.FillRectangle(YRect{0, 0, size.width - 1, size.height - 1}, Faded(color, 15), YColorOp::Alphablend);
    const int32_t selected = *selected_;
    for (int32_t i = 0; i < GetChoiceCount(); ++i)
    {
        const YRect cell = GetItemRect(i);
        // Selection comes before hovering, so the selected cell never shows the hover tint; with
        // the gradient option no cell does.
        if (i == selected && HasAnyFlag(options_, YSelectorOption::GradientHighlight))
        {
            const YColor edge = Faded(color, 180);
            drawer.FillRectangleGradientMirrored(cell, edge, GradientMiddle(edge), 2, YColorOp::Alphablend);
        }
        else if (i == selected)
            drawer.FillRectangle(cell, Faded(color, 90), YColorOp::Alphablend);
        else if (i == hot_ && !HasAnyFlag(options_, YSelectorOption::GradientHighlight))
            drawer.FillRectangle(cell, Faded(color, 30), YColorOp::Alphablend);
        // Drawn after the fill, which would otherwise tint the content.
        PaintContent(drawer, choices_[size_t(i)], cell);
    }
}

void YSelector::SetHotChoice(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Moves within one cell end here and cause no repaint.
    if (hot_ == index)
        return;
    hot_ = index;
    Invalidate();
}

int32_t YSelector::ProcessMessage(const YControlMessage& message)
{
    const YPoint point = GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    {
        const YSize size = GetDisplayedSize();
        const int32_t choice = GetItemAt(point);
        if (choice >= 0 && RectContainsPoint(YRect{0, 0, size.width - 1, size.height - 1}, point))
            SetSelected(YIntLink::Value(choice), true);
        // Looked up again, because the handlers notified by SetSelected can have changed the
        // choices.
        SetHotChoice(GetItemAt(point));
        return 1;
    }
    case YMessageKind::MouseMove:
        SetHotChoice(GetItemAt(point));
        return 1;
    case YMessageKind::MouseLeave:
        SetHotChoice(-1);
        return 1;
    case YMessageKind::KeyDown:
        if (message.key == YKeyCode::Left)
        {
            // The selection stops at the ends and does not wrap around; the key is consumed there
            // all the same.
            if (*selected_ > 0)
                SetSelected(YIntLink::Value(*selected_ - 1), true);
            return 1;
        }
        if (message.key == YKeyCode::Right)
        {
            if (*selected_ < GetChoiceCount() - 1)
                SetSelected(YIntLink::Value(*selected_ + 1), true);
            return 1;
        }
        break;
    case YMessageKind::KeyUp:
        if (message.key == YKeyCode::Left || message.key == YKeyCode::Right)
            return 1;
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

YStdCursor YSelector::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    return YStdCursor::Link;
}

bool YSelector::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Calls YControl directly and passes over YControlValue, because the index is saved here in
    // place of the value's state. LoadState makes the same choice when it finds "selected", and
    // otherwise leaves the element to YControlValue.
    YControl::SaveState(element);
    SetAttributeInteger(element, "selected", *selected_);
    return true;
}

void YSelector::LoadState(YXMLItem& element)
{
    if (!element.HasAttribute("selected"))
    {
        YControlValue::LoadState(element);
        return;
    }
    // Reads the attribute that HasAttribute has just found, so it comes before
    // YControl::LoadState, which works on the same element.
    const int32_t index = ParseXmlInteger(element.GetAttribute(), INT32_MIN, INT32_MAX);
    YControl::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Limited here even with the Unclamped option, since the list may be shorter than when the
    // state was saved.
    SetSelected(YIntLink::Value(ClampIndex(index)), false);
}
