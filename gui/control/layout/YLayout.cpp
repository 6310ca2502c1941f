/*
 * Keeps the ordered control list that the concrete layouts work on, and supplies their neutral
 * defaults: no size needed, nothing placed, the rectangle passed on whole. Adding and removing
 * keep the list, the control's layout-placed flag and its owning layout in step. GetMinimalSize
 * and GetCurrentSize both run the virtual ComputeSize and differ in the size computer they hand
 * it.
 */
#include "gui/control/layout/YLayout.h"

#include <algorithm>

#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/xml/YXmlIntegers.h"

namespace
{
// A collapsed size of 0 on this axis means that the current size counts. Collapsed to 0 by 20 from
// 100 by 80, a control is 100 wide and 20 high.
int32_t CollapsedOrCurrentWidth(const YControl& control) noexcept
{
    return control.IsCollapsed() && control.GetCollapsedSize().width != 0 ? control.GetCollapsedSize().width
                                                                          : control.GetSize().width;
}

int32_t CollapsedOrCurrentHeight(const YControl& control) noexcept
{
    return control.IsCollapsed() && control.GetCollapsedSize().height != 0 ? control.GetCollapsedSize().height
                                                                           : control.GetSize().height;
}
} // namespace

int32_t YLayout::CurrentSizeComputer::Width(const YControl& control) const
{
    // The border lies on both sides: a plastic control with minimal width 50 and border 3 counts
    // as 56.
    const int32_t width = control.Flags().plastic ? control.GetMinimalSize().width : CollapsedOrCurrentWidth(control);
    return width + 2 * control.GetLayoutBorder().x;
}

int32_t YLayout::CurrentSizeComputer::Height(const YControl& control) const
{
    const int32_t height =
        control.Flags().plastic ? control.GetMinimalSize().height : CollapsedOrCurrentHeight(control);
    return height + 2 * control.GetLayoutBorder().y;
}

int32_t YLayout::MinimalSizeComputer::Width(const YControl& control) const
{
    int32_t width = control.GetMinimalSize().width;
    // With a ratio of 0 the control is not stretched on this axis, so its present width is room it
    // needs.
    if (control.GetLayoutRatio().x == 0 && !control.Flags().plastic)
        width = std::max(width, CollapsedOrCurrentWidth(control));
    return width + 2 * control.GetLayoutBorder().x;
}

int32_t YLayout::MinimalSizeComputer::Height(const YControl& control) const
{
    // The collapsed height stands alone here: neither the minimal height nor the ratio is looked
    // at.
    if (control.IsCollapsed())
        return control.GetCollapsedSize().height + 2 * control.GetLayoutBorder().y;
    int32_t height = control.GetMinimalSize().height;
    if (control.GetLayoutRatio().y == 0 && !control.Flags().plastic)
        height = std::max(height, control.GetSize().height);
    return height + 2 * control.GetLayoutBorder().y;
}

YLayout::YLayout(YControl* owner)
{
    // A null owner registers nothing; this serves layouts held as members of another layout.
    if (owner)
        owner->layouts_.emplace_back(this);
}

YLayout::~YLayout()
{
    // Removing index 0 shifts the rest down, so the loop ends when the list is empty. Overrides
    // belong to derived parts that are already destroyed here.
    while (controls_.Count() > 0)
        YLayout::RemoveControl(*controls_[0]);
    controls_.Clear(true);
}

void YLayout::LoadFromXML(YXMLItem& element)
{
    ReadInteger(element, "layoutspace", layoutSpace_);
    ReadInteger(element, "deflayoutborderx", defaultBorder_.x);
    ReadInteger(element, "deflayoutbordery", defaultBorder_.y);
}

void YLayout::LoadControlPlacement(YControl& /*control*/, YXMLItem& /*element*/) {}

int32_t YLayout::AddControl(YControl& control)
{
    control.EditFlags().layoutPlaced = true;
    YPoint border = control.GetLayoutBorder();
    // A negative default keeps the control's own border on that axis: default (4, -1) over border
    // (1, 2) gives (4, 2).
    if (defaultBorder_.x >= 0)
        border.x = defaultBorder_.x;
    if (defaultBorder_.y >= 0)
        border.y = defaultBorder_.y;
    control.SetLayoutBorder(border);
    control.SetOwningLayout(this);
    return controls_.Add(&control);
}

void YLayout::RemoveControl(YControl& control)
{
    // For a control outside the list, IndexOf gives -1 and this throws, before the control's flag
    // and owning layout are touched.
    controls_.RemoveAt(IndexOf(&control), true);
    control.EditFlags().layoutPlaced = false;
    control.SetOwningLayout(nullptr);
}

void YLayout::Add(YControl& control)
{
    AddControl(control);
    control.SetLayoutSpan(0);
}

void YLayout::Remove(YControl& control)
{
    RemoveControl(control);
}

void YLayout::SetSpan(YControl& /*control*/, int32_t /*columnSpan*/, bool /*skipCells*/) {}

YRect YLayout::Arrange(YControl& /*owner*/, const YRect& rect)
{
    return rect;
}

void YLayout::ComputeSize(YControl& /*owner*/, YSizeAccumulators& /*sizes*/, const SizeComputer& /*computer*/) {}

void YLayout::GetMinimalSize(YControl& owner, YSizeAccumulators& sizes)
{
    ComputeSize(owner, sizes, MinimalSizeComputer());
}

void YLayout::GetCurrentSize(YControl& owner, YSizeAccumulators& sizes)
{
    ComputeSize(owner, sizes, CurrentSizeComputer());
}

YGrowFlag YLayout::GetLayoutFlags()
{
    return YGrowFlag::None;
}

void YLayout::MoveControl(int32_t from, int32_t to)
{
    const int32_t count = controls_.Count();
    // An empty list would give std::clamp an upper bound below its lower one.
    if (count == 0)
        return;
    from = std::clamp(from, 0, count - 1);
    to = std::clamp(to, 0, count - 1);
    YControl* control = controls_[from];
    controls_.RemoveAt(from);
    // The target index counts after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    controls_.InsertAt(to, control);
}

int32_t YLayout::IndexOf(const YControl* control) const noexcept
{
    for (int32_t i = 0; i < controls_.Count(); ++i)
        if (controls_[i] == control)
            return i;
    return -1;
}

YStyle* YLayout::GetFirstControlStyle() const
{
    return controls_.Count() > 0 ? &controls_[0]->GetStyle() : nullptr;
}

int32_t YLayout::GetSpacing() const
{
    YStyle* style = GetFirstControlStyle();
    return style ? style->GetMetric(YStdSize::DefLayoutSpace) + layoutSpace_ : 0;
}

bool YLayout::ReadInteger(YXMLItem& element, const char* name, int32_t& value)
{
    // An absent attribute leaves the value as it was, so callers keep their defaults.
    if (!element.HasAttribute(name))
        return false;
    value = ParseXmlInteger(element.GetAttribute(), -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude);
    return true;
}
