/*
 * Measures and places a stack of controls in one direction, with StackAxis swapping width and
 * height so that the same code serves columns and rows. MeasureAcross finds the cross size,
 * SumStack uses it to split the stack into fixed lengths and ratios, and those sums feed either
 * LengthNeeded for a size request or PlaceStack for the actual placement. Hidden controls are left
 * out throughout.
 */
#include "gui/control/layout/YLayoutSideBase.h"

#include <algorithm>

#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutMath.h"

namespace
{
// A stack seen along its direction: a column stacks heights by ratio y, a
// row widths by ratio x. In a column a collapsed control keeps its collapsed
// height; in a row it still takes a share.
struct StackAxis
{
    bool column;

    int32_t Ratio(const YControl& c) const noexcept { return column ? c.GetLayoutRatio().y : c.GetLayoutRatio().x; }
    int32_t Along(const YLayout::SizeComputer& k, const YControl& c) const { return column ? k.Height(c) : k.Width(c); }
    int32_t Across(const YLayout::SizeComputer& k, const YControl& c) const
    {
        return column ? k.Width(c) : k.Height(c);
    }
    int32_t BorderAlong(const YControl& c) const noexcept
    {
        return column ? c.GetLayoutBorder().y : c.GetLayoutBorder().x;
    }
    int32_t BorderAcross(const YControl& c) const noexcept
    {
        return column ? c.GetLayoutBorder().x : c.GetLayoutBorder().y;
    }
    int32_t DisplayedAlong(const YControl& c) const noexcept
    {
        return column ? c.GetDisplayedSize().height : c.GetDisplayedSize().width;
    }
    // A control of the stack that takes a share of the free length.
    bool Shares(const YControl& c) const noexcept { return Ratio(c) != 0 && !(column && c.IsCollapsed()); }
    // A plastic control's length for the stack's cross size, stored as its
    // current size.
    int64_t StorePlasticLength(YControl& c, int32_t cross) const
    {
        // The cross size includes the border on both sides: 100 with a border of 5 leaves 90 for
        // the control.
        const int32_t inner = Saturate32(int64_t(cross) - 2 * BorderAcross(c));
        const int32_t length = c.GetOuterExtentFor(column ? 0 : 1, inner);
        const YSize size = c.GetSize();
        c.SetSizeValue(column ? YSize{size.width, length} : YSize{length, size.height});
        return length;
    }
};
} // namespace

void YLayoutSideBase::LoadControlPlacement(YControl& control, YXMLItem& element)
{
    int32_t space = 0;
    // The layout span serves here as an extra gap after the control; without the attribute it
    // stays as it was.
    if (ReadInteger(element, "space", space))
        control.SetLayoutSpan(space);
}

int32_t YLayoutSideBase::MeasureAcross(const SizeComputer& computer, bool column, int32_t& extent) const
{
    const StackAxis axis{column};
    extent = 0;
    int32_t visible = 0;
    for (YControl* control : controls_)
        if (control->Flags().visible)
        {
            extent = std::max(extent, axis.Across(computer, *control));
            ++visible;
        }
    // The count lets callers tell a stack with nothing visible from one whose extent is 0.
    return visible;
}

YLayoutSideBase::StackSums YLayoutSideBase::SumStack(int32_t cross, const SizeComputer& computer, bool column)
{
    const StackAxis axis{column};
    const int64_t spacing = GetSpacing();
    StackSums sums;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        ++sums.visible;
        const int32_t ratio = axis.Ratio(*control);
        if (control->Flags().plastic)
        {
            // Has a side effect: the length becomes the control's current size, so the sums belong
            // to this cross size only.
            const int64_t length = axis.StorePlasticLength(*control, cross);
            (ratio != 0 ? sums.plasticWithRatio : sums.plasticFixed) += length;
            sums.ratioSum += ratio;
        }
        else if (axis.Shares(*control))
            sums.ratioSum += ratio;
        else
            sums.fixedTotal += axis.Along(computer, *control);
        // A spacing is added after the last control as well; LengthNeeded takes that one off again
        // and PlaceStack adds it to the free length.
        sums.fixedTotal += spacing + control->GetLayoutSpan();
    }
    return sums;
}

int32_t YLayoutSideBase::LengthNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer,
                                      bool column) const
{
    const StackAxis axis{column};
    int64_t extra = 0;
    if (ratioSum > 0)
        for (YControl* control : controls_)
            if (control->Flags().visible && !control->Flags().plastic && axis.Shares(*control))
                extra = std::max(extra, ShareOf(axis.Along(computer, *control), ratioSum, axis.Ratio(*control)));
    return Saturate32(std::max<int64_t>(0, baseTotal + extra - GetSpacing()));
}

void YLayoutSideBase::PlaceStack(const YRect& rect, int64_t fixedTotal, int64_t ratioSum, bool column)
{
    const StackAxis axis{column};
    const int64_t spacing = GetSpacing();
    const int64_t start = column ? rect.top : rect.left;
    const int64_t end = column ? rect.bottom : rect.right;
    // Both edges are inclusive, hence the + 1. For 0 to 99, spacing 5 and two sharing controls,
    // fixedTotal is 10 and 95 is free. When the fixed lengths exceed the area nothing is free, and
    // the stack may run past the end.
    int64_t free = std::max<int64_t>(0, end - start + 1 + spacing - fixedTotal);
    int64_t remaining = ratioSum;
    int64_t position = start;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        int64_t last;
        if (axis.Shares(*control))
        {
            // Each share comes from what is still free and the ratios still to serve, so rounding
            // losses pass on to later controls and no unit is lost. Three ratios of 1 over 100 get
            // 33, 33 and 34.
            const int64_t share = ShareOf(axis.Ratio(*control), free, remaining);
            last = position + share - 1;
            free -= share;
            remaining -= axis.Ratio(*control);
        }
        else
            last = position + axis.DisplayedAlong(*control) + 2 * int64_t(axis.BorderAlong(*control)) - 1;
        const int32_t from = Saturate32(position);
        const int32_t to = Saturate32(last);
        control->PlaceInArea(column ? YRect{rect.left, from, rect.right, to} : YRect{from, rect.top, to, rect.bottom});
        // This step must match what SumStack adds per control, or the stack would not end at the
        // edge of the rectangle.
        position = last + spacing + control->GetLayoutSpan() + 1;
    }
}
