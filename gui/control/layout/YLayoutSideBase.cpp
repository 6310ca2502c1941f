#include "gui/control/layout/YLayoutSideBase.h"

#include <algorithm>

#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutMath.h"

int32_t YLayoutSideBase::MeasureColumnWidth(const SizeComputer& computer, int32_t& width) const
{
    width = 0;
    int32_t visible = 0;
    for (YControl* control : controls_)
        if (control->Flags().visible)
        {
            width = std::max(width, computer.Width(*control));
            ++visible;
        }
    return visible;
}

int32_t YLayoutSideBase::MeasureRowHeight(const SizeComputer& computer, int32_t& height) const
{
    height = 0;
    int32_t visible = 0;
    for (YControl* control : controls_)
        if (control->Flags().visible)
        {
            height = std::max(height, computer.Height(*control));
            ++visible;
        }
    return visible;
}

YLayoutSideBase::StackSums YLayoutSideBase::SumColumn(int32_t columnWidth, const SizeComputer& computer)
{
    const int64_t spacing = GetSpacing();
    StackSums sums;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        ++sums.visible;
        const int32_t ratio = control->GetLayoutRatio().y;
        if (control->Flags().plastic)
        {
            const int32_t height =
                control->GetOuterExtentFor(0, Saturate32(int64_t(columnWidth) - 2 * control->GetLayoutBorder().x));
            control->SetSizeValue(YSize{control->GetSize().width, height});
            (ratio != 0 ? sums.plasticWithRatio : sums.plasticFixed) += height;
            sums.ratioSum += ratio;
        }
        else if (ratio != 0 && !control->IsCollapsed())
            sums.ratioSum += ratio;
        else
            sums.fixedTotal += computer.Height(*control);
        sums.fixedTotal += spacing + control->GetLayoutSpan();
    }
    return sums;
}

YLayoutSideBase::StackSums YLayoutSideBase::SumRow(int32_t rowHeight, const SizeComputer& computer)
{
    const int64_t spacing = GetSpacing();
    StackSums sums;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        ++sums.visible;
        const int32_t ratio = control->GetLayoutRatio().x;
        if (control->Flags().plastic)
        {
            const int32_t width =
                control->GetOuterExtentFor(1, Saturate32(int64_t(rowHeight) - 2 * control->GetLayoutBorder().y));
            control->SetSizeValue(YSize{width, control->GetSize().height});
            (ratio != 0 ? sums.plasticWithRatio : sums.plasticFixed) += width;
            sums.ratioSum += ratio;
        }
        else if (ratio != 0)
            sums.ratioSum += ratio;
        else
            sums.fixedTotal += computer.Width(*control);
        sums.fixedTotal += spacing + control->GetLayoutSpan();
    }
    return sums;
}

int32_t YLayoutSideBase::ColumnHeightNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer) const
{
    int64_t extra = 0;
    if (ratioSum > 0)
        for (YControl* control : controls_)
        {
            const int32_t ratio = control->GetLayoutRatio().y;
            if (control->Flags().visible && ratio != 0 && !control->Flags().plastic && !control->IsCollapsed())
                extra = std::max(extra, ShareOf(computer.Height(*control), ratioSum, ratio));
        }
    return Saturate32(std::max<int64_t>(0, baseTotal + extra - GetSpacing()));
}

int32_t YLayoutSideBase::RowWidthNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer) const
{
    int64_t extra = 0;
    if (ratioSum > 0)
        for (YControl* control : controls_)
        {
            const int32_t ratio = control->GetLayoutRatio().x;
            if (control->Flags().visible && ratio != 0 && !control->Flags().plastic)
                extra = std::max(extra, ShareOf(computer.Width(*control), ratioSum, ratio));
        }
    return Saturate32(std::max<int64_t>(0, baseTotal + extra - GetSpacing()));
}

void YLayoutSideBase::PlaceColumn(const YRect& rect, int64_t fixedTotal, int64_t ratioSum)
{
    const int64_t spacing = GetSpacing();
    int64_t free = std::max<int64_t>(0, int64_t(rect.bottom) - rect.top + 1 + spacing - fixedTotal);
    int64_t remaining = ratioSum;
    int64_t y = rect.top;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        const int32_t ratio = control->GetLayoutRatio().y;
        int64_t bottom;
        if (ratio == 0 || control->IsCollapsed())
            bottom = y + control->GetDisplayedSize().height + 2 * int64_t(control->GetLayoutBorder().y) - 1;
        else
        {
            const int64_t share = ShareOf(ratio, free, remaining);
            bottom = y + share - 1;
            free -= share;
            remaining -= ratio;
        }
        control->PlaceInArea(YRect{rect.left, Saturate32(y), rect.right, Saturate32(bottom)});
        y = bottom + spacing + control->GetLayoutSpan() + 1;
    }
}

void YLayoutSideBase::PlaceRow(const YRect& rect, int64_t fixedTotal, int64_t ratioSum)
{
    const int64_t spacing = GetSpacing();
    int64_t free = std::max<int64_t>(0, int64_t(rect.right) - rect.left + 1 + spacing - fixedTotal);
    int64_t remaining = ratioSum;
    int64_t x = rect.left;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        const int32_t ratio = control->GetLayoutRatio().x;
        int64_t right;
        if (ratio == 0)
            right = x + control->GetDisplayedSize().width + 2 * int64_t(control->GetLayoutBorder().x) - 1;
        else
        {
            const int64_t share = ShareOf(ratio, free, remaining);
            right = x + share - 1;
            free -= share;
            remaining -= ratio;
        }
        control->PlaceInArea(YRect{Saturate32(x), rect.top, Saturate32(right), rect.bottom});
        x = right + spacing + control->GetLayoutSpan() + 1;
    }
}
