/*
 * Stacks controls as one column or one row over the room it is given. Both passes first settle the
 * extent across the stack, then sum along it, because the sums are taken for a given cross extent.
 * ComputeSize reports that need through the shared accumulators, while Arrange places the controls
 * and leaves an empty rectangle for later layouts.
 */
#include "gui/control/layout/YLayoutClient.h"

#include <algorithm>

#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutMath.h"

YRect YLayoutClient::Arrange(YControl& /*owner*/, const YRect& rect)
{
    // Even without controls the remaining room is used up.
    if (controls_.Count() == 0)
        return kEmptyRect;
    const CurrentSizeComputer computer;
    if (IsColumn())
    {
        // Edges are inclusive, so 0..99 is 100 wide; the 64-bit difference cannot overflow.
        const StackSums sums = SumColumn(Saturate32(int64_t(rect.right) - rect.left + 1), computer);
        if (sums.visible > 0)
            PlaceColumn(rect, sums.fixedTotal + sums.plasticFixed, sums.ratioSum);
    }
    else
    {
        const StackSums sums = SumRow(Saturate32(int64_t(rect.bottom) - rect.top + 1), computer);
        if (sums.visible > 0)
            PlaceRow(rect, sums.fixedTotal + sums.plasticFixed, sums.ratioSum);
    }
    return kEmptyRect;
}

void YLayoutClient::ComputeSize(YControl& /*owner*/, YSizeAccumulators& sizes, const SizeComputer& computer)
{
    if (controls_.Count() == 0)
        return;
    const int64_t spacing = GetSpacing();
    if (IsColumn())
    {
        int32_t width = 0;
        if (MeasureColumnWidth(computer, width) > 0)
        {
            const StackSums sums = SumColumn(width, computer);
            const int32_t need = ColumnHeightNeeded(sums.plasticWithRatio + sums.fixedTotal + sums.plasticFixed,
                                                    sums.ratioSum, computer);
            // The strip moves from inner to consumed. With spacing 4, width 60 and an incoming
            // inner width of 100, consumed grows by 64 and inner falls to 36, never below 0.
            // Height is not consumed; the inner height is just raised to the need.
            sizes.consumedWidth = Saturate32(sizes.consumedWidth + spacing + width);
            sizes.innerWidth = Saturate32(std::max<int64_t>(0, sizes.innerWidth - (spacing + width)));
            sizes.innerHeight = std::max(sizes.innerHeight, need);
        }
    }
    else
    {
        int32_t height = 0;
        if (MeasureRowHeight(computer, height) > 0)
        {
            const StackSums sums = SumRow(height, computer);
            const int32_t need =
                RowWidthNeeded(sums.plasticWithRatio + sums.fixedTotal + sums.plasticFixed, sums.ratioSum, computer);
            sizes.consumedHeight = Saturate32(sizes.consumedHeight + spacing + height);
            sizes.innerHeight = Saturate32(std::max<int64_t>(0, sizes.innerHeight - (spacing + height)));
            sizes.innerWidth = std::max(sizes.innerWidth, need);
        }
    }
    sizes.ClearSpares();
}

YGrowFlag YLayoutClient::GetLayoutFlags()
{
    YGrowFlag flags = YGrowFlag::None;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        const YPoint ratio = control->GetLayoutRatio();
        if (ratio.x <= 0 && ratio.y <= 0)
            continue;
        const YGrowFlag grows = control->GetLayoutFlags();
        // An axis grows when a visible control has a positive ratio on it and its own flags allow
        // that axis.
        if (ratio.x > 0)
            flags |= grows & YGrowFlag::Horizontal;
        if (ratio.y > 0)
            flags |= grows & YGrowFlag::Vertical;
    }
    return flags;
}
